/*
 * Splits a path by cutting the drive, then the directory, off its front and dividing what is left
 * at its last dot. The parts joined in order give the path again: "D:\GAMES\GO.BAT" becomes "D:",
 * "\GAMES\", "GO" and ".BAT".
 */
#include "launch/path_parts.h"

#include <algorithm>
#include <cctype>

#include "platform/ascii_case.h"

namespace launch {

PathParts split_path(std::string_view path) {
  PathParts parts;
  if (path.size() >= 2 && path[1] == ':' &&
      std::isalpha(static_cast<unsigned char>(path[0])) != 0) {
    parts.drive = std::string(path.substr(0, 2));
    path.remove_prefix(2);
  }
  const auto slash = path.find_last_of("\\/");
  if (slash != std::string_view::npos) {
    parts.directory = std::string(path.substr(0, slash + 1));
    path.remove_prefix(slash + 1);
  }
  // A leading dot starts a hidden Linux name ("." and ".." too), not an extension.
  const auto dot = path.find_last_of('.');
  const bool all_dots = path.find_first_not_of('.') == std::string_view::npos;
  // ".profile" stays whole as the base, while "a.b.c" gives "a.b" and ".c".
  if (dot != std::string_view::npos && dot > 0 && !all_dots) {
    parts.base = std::string(path.substr(0, dot));
    parts.extension = std::string(path.substr(dot));
  } else {
    parts.base = std::string(path);
  }
  return parts;
}

bool extension_is(const PathParts& parts, std::string_view upper) {
  // The sizes must match first, since std::equal reads as many characters from the extension as
  // upper has.
  return parts.extension.size() == upper.size() &&
         std::equal(upper.begin(), upper.end(), parts.extension.begin(),
                    [](char u, char c) { return u == platform::ascii_upper(c); });
}

}  // namespace launch
