#pragma once
// Helpers for the file tests: bytes from text, a file's permission bits, and
// the names in a directory.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace file_checks {

inline std::vector<std::uint8_t> bytes_of(std::string_view text) {
  return {text.begin(), text.end()};
}

inline mode_t mode_of(const std::string& host) {
  struct stat st {};
  EXPECT_EQ(stat(host.c_str(), &st), 0) << host;
  return st.st_mode & 07777;
}

// Sorted.
inline std::vector<std::string> names_in(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace file_checks
