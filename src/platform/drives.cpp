// The drive table on the host file system.
#include "platform/drives.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <utility>

#include "platform/dos_error.h"
#include "platform/platform.h"

namespace platform {

namespace {

// Holds the whole drive table in two arrays indexed by drive number: the root each letter is
// mapped to, and the directory it was last left in, with an empty string for none. The current
// drive is not stored; it is worked out from the process's directory at each call, so a plain
// chdir can change it. Roots are stored in canonical form because paths are matched to drives by
// comparing text with what getcwd returns.
std::array<std::string, DRIVE_COUNT> roots;
std::array<std::string, DRIVE_COUNT> left_in;

bool is_below(const std::string& root, const std::string& path) {
  // "/" already ends in the separator that the general test looks for after the root.
  if (root == "/") return !path.empty() && path[0] == '/';
  // The character after the prefix must be a slash or the end: with root "/srv/dos", "/srv/dos/a"
  // is below it but "/srv/dosbox" is not.
  return path.compare(0, root.size(), root) == 0 &&
         (path.size() == root.size() || path[root.size()] == '/');
}

// A drive's directory in canonical form, so that it is a prefix of getcwd().
std::string canonical_dir(const std::string& dir) {
  std::array<char, PATH_MAX> buf{};
  // When realpath fails, for example on a directory that does not exist, the path is kept as
  // given, less its trailing slashes.
  std::string path = realpath(dir.c_str(), buf.data()) != nullptr ? buf.data() : dir;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// The mapped drive whose root is the longest prefix of the path; -1 for none.
int drive_holding(const std::string& host_path) {
  int best = -1;
  for (int drive = 0; drive < DRIVE_COUNT; ++drive) {
    if (roots[drive].empty() || !is_below(roots[drive], host_path)) continue;
    // With C: at "/" and D: at "/srv/dos", "/srv/dos/a" belongs to D:. Between equal roots the
    // lower letter wins.
    if (best < 0 || roots[drive].size() > roots[best].size()) best = drive;
  }
  return best;
}

bool in_range(int drive) {
  return drive >= 0 && drive < DRIVE_COUNT;
}

}  // namespace

void clear_drives() {
  roots = {};
  left_in = {};
}

void set_drive_root(int drive, const std::string& host_dir) {
  if (!in_range(drive) || host_dir.empty()) return;
  roots[drive] = canonical_dir(host_dir);
  // The remembered directory belonged to the old root.
  left_in[drive].clear();
}

void load_drives_from_env() {
  clear_drives();
  // Set before the loop, so that a variable for C: can replace it.
  set_drive_root(2, "/");
  for (int drive = 0; drive < DRIVE_COUNT; ++drive) {
    const std::string name = std::string("QUANDEL_DRIVE_") + static_cast<char>('A' + drive);
    const auto value = get_env(name);
    // A relative directory would move with the current directory: ignored.
    if (value && !value->empty() && (*value)[0] == '/') set_drive_root(drive, *value);
  }
}

bool drive_valid(int drive) {
  return in_range(drive) && !roots[drive].empty();
}

const std::string& drive_root(int drive) {
  static const std::string none;
  return in_range(drive) ? roots[drive] : none;
}

const std::string& drive_dir(int drive) {
  static const std::string none;
  return in_range(drive) ? left_in[drive] : none;
}

void set_drive_dir(int drive, std::string host_dir) {
  if (in_range(drive)) left_in[drive] = std::move(host_dir);
}

std::string host_cwd() {
  std::array<char, PATH_MAX> buf{};
  if (getcwd(buf.data(), buf.size()) == nullptr) return "/";
  return buf.data();
}

int current_drive() {
  return drive_holding(host_cwd());
}

bool select_drive(int drive) {
  if (!drive_valid(drive)) {
    set_last_error(DOS_INVALID_DRIVE);
    return false;
  }
  const int current = current_drive();
  if (current == drive) return true;
  // Must come before the chdir, after which the old directory can no longer be asked for.
  if (current >= 0) left_in[current] = host_cwd();
  const std::string& remembered = left_in[drive];
  // A remembered directory that is outside the root or cannot be entered falls through to the
  // root.
  if (!remembered.empty() && is_below(roots[drive], remembered) && chdir(remembered.c_str()) == 0) {
    return true;
  }
  if (chdir(roots[drive].c_str()) == 0) return true;
  fail_with(dos_error(errno));
  return false;
}

std::string current_dir() {
  return dos_form_or_host(host_cwd());
}

std::string dos_form_or_host(const std::string& host_path) {
  std::string dos = dos_form(host_path);
  return dos.empty() ? host_path : dos;
}

std::string dos_form(const std::string& host_path) {
  const int drive = drive_holding(host_path);
  if (drive < 0) return {};
  const std::string& root = roots[drive];
  std::string below;
  if (root == "/") {
    below = host_path.substr(1);
  } else if (host_path.size() > root.size()) {
    // Skips the root and its slash: "/srv/dos/a/b" under "/srv/dos" leaves "a/b", hence "D:\a\b"
    // for D:. The root itself leaves nothing and gives "D:\".
    below = host_path.substr(root.size() + 1);
  }
  std::string dos = std::string(1, static_cast<char>('A' + drive)) + ":\\";
  for (const char c : below) dos += c == '/' ? '\\' : c;
  return dos;
}

}  // namespace platform
