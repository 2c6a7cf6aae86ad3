// Resolving DOS paths against the drive table, without regard to case.
#include "platform/dos_path.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/ascii_case.h"
#include "platform/dir_listing.h"
#include "platform/dos_error.h"
#include "platform/drives.h"

namespace platform {

namespace {

bool is_separator(char c) {
  return c == '\\' || c == '/';
}

// The entry of dir that each name stands for: its exact name, else the one
// name that differs only in case; none when nothing, or more than one name,
// matches.
// The directory's listing is read only when a name has no exact match.
// dir_status, when given, is the directory's status, just read.
std::vector<std::optional<std::string>> find_entries(const std::string& dir,
                                                     std::span<const std::string> names,
                                                     const struct stat* dir_status = nullptr) {
  std::vector<std::optional<std::string>> found(names.size());
  // A listing kept from before answers every name with no more calls: a
  // search along a long PATH costs a status call a directory.
  std::shared_ptr<const DirListing> listing =
      dir_status != nullptr ? kept_listing(*dir_status) : kept_listing(dir);
  if (listing) {
    for (std::size_t i = 0; i < names.size(); ++i) found[i] = name_in_listing(*listing, names[i]);
    return found;
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    struct stat st {};
    if (lstat(host_join(dir, names[i]).c_str(), &st) == 0) {
      found[i] = names[i];
      continue;
    }
    if (!listing) listing = list_dir(dir);
    if (!listing) continue;
    found[i] = name_in_listing(*listing, names[i]);
  }
  return found;
}

bool is_plain_name(std::string_view part) {
  return !part.empty() && part != "." && part != "..";
}

// The host directory that the components of path (after its drive) lead
// to from where they start; missing when one of them was not found, so
// that later names keep the case they were given.
struct Walk {
  std::string path;
  bool missing = false;
  std::optional<struct stat> status;  // of the path, when it was read on the way
};
// The components of path, each as given (exact) or as found; ".." never
// goes above floor.
template <typename Find>
Walk walk_parts(std::string start, const std::string& floor, std::string_view path, Find find) {
  Walk w;
  w.path = std::move(start);
  std::size_t pos = 0;
  while (pos <= path.size()) {
    std::size_t end = pos;
    while (end < path.size() && !is_separator(path[end])) ++end;
    const std::string part(path.substr(pos, end - pos));
    pos = end + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (w.path.size() > floor.size()) {
        w.path.erase(w.path.find_last_of('/'));
        if (w.path.size() < floor.size() || w.path.empty()) w.path = floor;
      }
      continue;
    }
    const auto found = w.missing ? std::nullopt : find(w.path, part);
    w.missing = !found;
    w.path = host_join(w.path, found ? *found : part);
  }
  return w;
}

Walk walk(int named_drive, std::string_view path) {
  const bool rooted = !path.empty() && is_separator(path[0]);
  // The current drive (a getcwd) only when the path needs it.
  const int current = named_drive >= 0 && rooted ? -1 : current_drive();
  const int drive = named_drive >= 0 ? named_drive : current;
  const std::string floor = drive >= 0 ? drive_root(drive) : std::string("/");
  std::string start;
  if (rooted) {
    start = floor;
  } else if (drive != current) {
    start = drive_dir(drive).empty() ? floor : drive_dir(drive);
  } else {
    start = host_cwd();
  }
  // When the path is there as written, every name in it matched exactly:
  // one call instead of one a component.
  const Walk literal = walk_parts(
      start, floor, path,
      [](const std::string&, const std::string& part) { return std::optional<std::string>(part); });
  struct stat st {};
  if (stat(literal.path.c_str(), &st) == 0) {
    Walk found = literal;
    found.status = st;
    return found;
  }
  return walk_parts(start, floor, path, [](const std::string& dir, const std::string& part) {
    return find_entries(dir, std::span(&part, 1)).front();
  });
}

}  // namespace

std::vector<ResolvedPath> resolve_variants(std::string_view dos_path,
                                           std::span<const std::string_view> suffixes) {
  const std::string_view whole = dos_path;
  ResolvedPath r;
  if (dos_path.size() >= 2 && dos_path[1] == ':') {
    const char letter = static_cast<char>(ascii_lower(dos_path[0]));
    if (letter < 'a' || letter > 'z' || !drive_valid(letter - 'a')) {
      r.error = DOS_PATH_NOT_FOUND;
      return std::vector<ResolvedPath>(suffixes.size(), r);
    }
    r.drive = letter - 'a';
    dos_path.remove_prefix(2);
  }
  std::size_t last = dos_path.size();
  while (last > 0 && !is_separator(dos_path[last - 1])) --last;
  const std::string_view last_part = dos_path.substr(last);
  if (!is_plain_name(last_part)) {
    // No name for a suffix to join (a trailing separator, "." or ".."): each
    // variant is a path of its own.
    if (suffixes.size() == 1 && suffixes[0].empty()) {
      r.host = walk(r.drive, dos_path).path;
      return {r};
    }
    std::vector<ResolvedPath> each;
    for (const std::string_view suffix : suffixes) {
      std::string variant(whole);
      variant += suffix;
      each.push_back(resolve_path(variant));
    }
    return each;
  }

  const Walk dir = walk(r.drive, dos_path.substr(0, last));
  std::vector<std::string> names;
  for (const std::string_view suffix : suffixes) {
    names.emplace_back(last_part);
    names.back() += suffix;
  }
  std::vector<std::optional<std::string>> found(names.size());
  if (!dir.missing) found = find_entries(dir.path, names, dir.status ? &*dir.status : nullptr);
  std::vector<ResolvedPath> all;
  for (std::size_t i = 0; i < names.size(); ++i) {
    all.push_back(r);
    all.back().host = host_join(dir.path, found[i] ? *found[i] : names[i]);
    all.back().missing = dir.missing || !found[i];
  }
  return all;
}

ResolvedPath resolve_path(std::string_view dos_path) {
  const std::string_view plain[] = {""};
  return resolve_variants(dos_path, plain).front();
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

std::string host_base_name(const std::string& host_path) {
  const auto slash = host_path.find_last_of('/');
  return slash == std::string::npos ? host_path : host_path.substr(slash + 1);
}

std::string host_join(const std::string& dir, std::string_view name) {
  std::string path = dir;
  if (path.empty() || path.back() != '/') path += '/';
  path += name;
  return path;
}

}  // namespace platform
