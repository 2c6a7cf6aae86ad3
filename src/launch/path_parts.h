#pragma once
// A program path taken apart the DOS way: drive, directory, base name and
// extension, for the program search and for running a menu entry.
#include <string>
#include <string_view>

namespace launch {

struct PathParts {
  std::string drive;      // "D:" or empty
  std::string directory;  // up to and with the last separator ('\' or '/'), or empty
  std::string base;       // the file name without its extension
  std::string extension;  // from the last '.' of the file name on, or empty
};

PathParts split_path(std::string_view path);

// Whether the extension is `upper` (".BAT") in any case: case is part of a
// Linux name, but ".bat" and ".BAT" both say what the file is.
bool extension_is(const PathParts& parts, std::string_view upper);

}  // namespace launch
