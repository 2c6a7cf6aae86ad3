// Resolving DOS paths against the drive table, without regard to case.
#include "platform/dos_path.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "platform/dos_error.h"
#include "platform/drives.h"

namespace platform {

namespace {

bool is_separator(char c) {
  return c == '\\' || c == '/';
}

char ascii_lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

bool same_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
  }
  return true;
}

// The name of the entry of dir that matches name: the exact one, else the
// first in byte order that differs only in case.
std::optional<std::string> find_entry(const std::string& dir, std::string_view name) {
  struct stat st {};
  if (lstat(host_join(dir, name).c_str(), &st) == 0) return std::string(name);
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return std::nullopt;
  std::optional<std::string> best;
  while (const dirent* entry = readdir(d)) {
    const std::string_view entry_name = entry->d_name;
    if (same_ignoring_case(entry_name, name) && (!best || entry_name < *best)) {
      best = std::string(entry_name);
    }
  }
  closedir(d);
  return best;
}

}  // namespace

ResolvedPath resolve_path(std::string_view dos_path) {
  ResolvedPath r;
  if (dos_path.size() >= 2 && dos_path[1] == ':') {
    const char letter = static_cast<char>(ascii_lower(dos_path[0]));
    if (letter < 'a' || letter > 'z' || !drive_valid(letter - 'a')) {
      r.error = DOS_PATH_NOT_FOUND;
      return r;
    }
    r.drive = letter - 'a';
    dos_path.remove_prefix(2);
  }
  const int current = current_drive();
  const int drive = r.drive >= 0 ? r.drive : current;
  const std::string floor = drive >= 0 ? drive_root(drive) : std::string("/");
  std::string path;
  if (!dos_path.empty() && is_separator(dos_path[0])) {
    path = floor;
  } else if (drive != current) {
    path = drive_dir(drive).empty() ? floor : drive_dir(drive);
  } else {
    path = host_cwd();
  }

  bool missing = false;
  std::size_t pos = 0;
  while (pos <= dos_path.size()) {
    std::size_t end = pos;
    while (end < dos_path.size() && !is_separator(dos_path[end])) ++end;
    const std::string_view part = dos_path.substr(pos, end - pos);
    pos = end + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (path.size() > floor.size()) {
        path.erase(path.find_last_of('/'));
        if (path.size() < floor.size() || path.empty()) path = floor;
      }
      continue;
    }
    const auto found = missing ? std::nullopt : find_entry(path, part);
    missing = !found;
    path = host_join(path, found ? *found : std::string(part));
  }
  r.host = path;
  return r;
}

std::string to_host(std::string_view dos_path) {
  return resolve_path(dos_path).host;
}

int change_dir(std::string_view dos_path) {
  const ResolvedPath r = resolve_path(dos_path);
  if (r.error != 0) return fail_with(r.error);
  struct stat st {};
  if (stat(r.host.c_str(), &st) != 0) return fail_with(dir_dos_error(errno));
  if (!S_ISDIR(st.st_mode)) return fail_with(DOS_PATH_NOT_FOUND);
  if (r.drive >= 0 && r.drive != current_drive()) {
    set_drive_dir(r.drive, r.host);
    return 0;
  }
  if (chdir(r.host.c_str()) != 0) return fail_with(dir_dos_error(errno));
  return 0;
}

std::string host_parent(const std::string& host_path) {
  const auto slash = host_path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return host_path.substr(0, slash);
}

std::string host_join(const std::string& dir, std::string_view name) {
  std::string path = dir;
  if (path.empty() || path.back() != '/') path += '/';
  path += name;
  return path;
}

}  // namespace platform
