#pragma once
// Help files for tests: plain text turned into the scrambled bytes the
// loader reads, and pages written the way the help file lays them out.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "help/help_file.h"

namespace help_files {

inline std::vector<std::uint8_t> scrambled(std::string_view plain) {
  std::vector<std::uint8_t> bytes(plain.begin(), plain.end());
  help::scramble_help(bytes);
  return bytes;
}

// A page: header, column line, row line and its text lines.
inline std::string page(std::string_view header, std::string_view column, std::string_view row,
                        std::initializer_list<std::string_view> lines) {
  std::string text =
      std::string(header) + "\n" + std::string(column) + "\n" + std::string(row) + "\n";
  for (const std::string_view line : lines) text += std::string(line) + "\n";
  return text;
}

inline std::string help_file(std::string_view pages) {
  return "QXHELP40\n" + std::string(pages) + "{end}\n";
}

}  // namespace help_files
