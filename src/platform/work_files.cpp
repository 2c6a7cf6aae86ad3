/*
 * Holds one process-wide directory string and joins file names to it, adding a backslash only
 * where the converted directory does not already end in a separator.
 */
#include "platform/work_files.h"

#include <utility>

#include "platform/drives.h"

namespace platform {

namespace {

std::string dir;

}  // namespace

void set_work_dir(std::string host_dir) {
  dir = std::move(host_dir);
}

const std::string& work_dir() {
  return dir;
}

std::string work_file(std::string_view name) {
  if (dir.empty()) return std::string(name);
  std::string path = dos_form_or_host(dir);
  if (path.back() != '\\' && path.back() != '/') path += '\\';
  path += name;
  return path;
}

}  // namespace platform
