#include "launch/path_start.h"

#include <vector>

#include "platform/platform.h"

namespace launch {

namespace {

bool name_char(char c, bool first) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' ||
         (!first && c >= '0' && c <= '9');
}

bool variable_name(std::string_view name) {
  if (name.empty() || !name_char(name[0], true)) return false;
  for (const char c : name) {
    if (!name_char(c, false)) return false;
  }
  return true;
}

// "~" or "~NAME" with a user name of letters, digits, "_", "-" and ".";
// "$NAME" or "${NAME}". Nothing else is expanded in a path.
bool expandable(std::string_view start) {
  if (start[0] == '~') {
    return start.find_first_not_of(
               "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
               "0123456789_-.",
               1) == std::string_view::npos;
  }
  if (start.size() >= 3 && start[1] == '{' && start.back() == '}') {
    return variable_name(start.substr(2, start.size() - 3));
  }
  return variable_name(start.substr(1));
}

}  // namespace

std::string expand_path_start(std::string_view path) {
  if (path.empty() || (path[0] != '~' && path[0] != '$')) return std::string(path);
  const auto end = path.find_first_of("\\/");
  const std::string_view start = path.substr(0, end);
  if (!expandable(start)) return std::string(path);
  // A variable's value is one word, however many blanks it holds.
  const std::string text = start[0] == '~' ? std::string(start) : '"' + std::string(start) + '"';
  std::vector<std::string> words;
  if (platform::split_command_tail(text, words) != 0 || words.size() != 1 || words[0].empty()) {
    return std::string(path);
  }
  return words[0] + std::string(path.substr(start.size()));
}

}  // namespace launch
