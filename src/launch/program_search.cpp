#include "launch/program_search.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "launch/path_parts.h"
#include "platform/dos_path.h"
#include "platform/drives.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/platform.h"
#include "platform/work_files.h"

namespace launch {

namespace {

// A name with an extension is taken only as written.
bool test_name(std::string& name) {
  if (!split_path(name).extension.empty()) return platform::file_exists(name);
  return try_com_exe(name);
}

bool ends_with_separator(std::string_view dir) {
  return !dir.empty() && (dir.back() == '\\' || dir.back() == '/');
}

}  // namespace

std::string command_processor() {
  for (const char* name : {"COMSPEC", "SHELL"}) {
    // The launcher as the login shell cannot run a batch file for itself.
    if (auto value = platform::get_env(name);
        value && !value->empty() && !platform::names_this_program(platform::to_host(*value)))
      return *value;
  }
  return "/bin/sh";
}

bool try_com_exe(std::string& name) {
  // The order decides which file wins: GO.COM before GO.EXE before plain GO. The index found
  // selects the suffix to append.
  static constexpr std::string_view EXTENSIONS[] = {".COM", ".EXE", ""};
  const int found = platform::first_file_of(name, EXTENSIONS);
  if (found < 0) return false;
  name += EXTENSIONS[found];
  return true;
}

bool has_place(std::string_view path) {
  const PathParts parts = split_path(path);
  return !parts.drive.empty() || !parts.directory.empty();
}

bool find_program(std::string& name, FirstPlace first) {
  if (name.empty()) name = command_processor();
  const PathParts parts = split_path(name);
  const bool bare = parts.drive.empty() && parts.directory.empty();
  // A bare name never runs a file that happens to lie where the user started.
  std::string candidate = bare && first == FirstPlace::WorkDir ? platform::work_file(name) : name;
  if (test_name(candidate)) {
    name = std::move(candidate);
    return true;
  }
  if (!bare) return false;
  const auto path = platform::get_env("PATH");
  if (!path) return false;
  std::string_view rest = *path;
  std::vector<std::string_view> searched;
  while (!rest.empty()) {
    const auto end = rest.find_first_of(":;");
    const std::string_view element = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    // A directory named twice cannot hold the program the second time.
    if (element.empty() || std::find(searched.begin(), searched.end(), element) != searched.end()) {
      continue;
    }
    searched.push_back(element);
    // PATH holds Linux directories: one that starts with "/" is that host
    // directory, on whichever drive holds it.
    candidate =
        element[0] == '/' ? platform::dos_form_or_host(std::string(element)) : std::string(element);
    if (!ends_with_separator(element)) candidate += '\\';
    candidate += parts.base + parts.extension;
    if (test_name(candidate)) {
      name = std::move(candidate);
      return true;
    }
  }
  return false;
}

}  // namespace launch
