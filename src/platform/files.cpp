// DOS drives, directories and files on the host file system.
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>

#include "platform/fd_io.h"
#include "platform/platform.h"

namespace platform {

namespace {

constexpr int DRIVES = 26;

// The host directory of each drive ("" unmapped), without a trailing slash
// except for "/", and the directory each drive was last left in.
std::array<std::string, DRIVES> roots;
std::array<std::string, DRIVES> left_in;

int fail(int dos_code) {
  set_last_error(dos_code);
  return dos_code;
}
int fail_errno() {
  return fail(dos_error(errno));
}
// Where a name is created or a directory entered, a missing entry can only
// be a directory on the way: "path not found", as DOS says.
int dir_error(int errno_value) {
  return errno_value == ENOENT ? DOS_PATH_NOT_FOUND : dos_error(errno_value);
}

std::string host_cwd() {
  std::array<char, PATH_MAX> buf{};
  if (getcwd(buf.data(), buf.size()) == nullptr) return "/";
  return buf.data();
}

bool is_below(const std::string& root, const std::string& path) {
  if (root == "/") return !path.empty() && path[0] == '/';
  return path.compare(0, root.size(), root) == 0 &&
         (path.size() == root.size() || path[root.size()] == '/');
}

std::string join(const std::string& dir, std::string_view name) {
  std::string path = dir;
  if (path.empty() || path.back() != '/') path += '/';
  path += name;
  return path;
}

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
  if (lstat(join(dir, name).c_str(), &st) == 0) return std::string(name);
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

struct Resolved {
  int error = 0;
  int drive = -1;  // the drive named by an "X:" prefix, -1 without one
  std::string host;
};

Resolved resolve(std::string_view dos_path) {
  Resolved r;
  if (dos_path.size() >= 2 && dos_path[1] == ':') {
    const char letter = static_cast<char>(ascii_lower(dos_path[0]));
    if (letter < 'a' || letter > 'z' || roots[letter - 'a'].empty()) {
      r.error = DOS_PATH_NOT_FOUND;
      return r;
    }
    r.drive = letter - 'a';
    dos_path.remove_prefix(2);
  }
  const std::string cwd = host_cwd();
  const int current = current_drive();
  const int drive = r.drive >= 0 ? r.drive : current;
  const std::string floor = drive >= 0 ? roots[drive] : std::string("/");
  std::string path;
  if (!dos_path.empty() && is_separator(dos_path[0])) {
    path = floor;
  } else if (drive != current) {
    path = left_in[drive].empty() ? floor : left_in[drive];
  } else {
    path = cwd;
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
    path = join(path, found ? *found : std::string(part));
  }
  r.host = path;
  return r;
}

// A drive's directory in canonical form, so that it is a prefix of getcwd().
std::string canonical_dir(const std::string& dir) {
  std::array<char, PATH_MAX> buf{};
  std::string path = realpath(dir.c_str(), buf.data()) != nullptr ? buf.data() : dir;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string parent_dir(const std::string& host) {
  const auto slash = host.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return host.substr(0, slash);
}

// A missing file is "file not found" when its directory is there, else
// "path not found", as DOS tells them apart.
int open_error(const std::string& host, int errno_value) {
  struct stat st {};
  if (errno_value == ENOENT && stat(parent_dir(host).c_str(), &st) != 0) return DOS_PATH_NOT_FOUND;
  return dos_error(errno_value);
}

// A new file beside host, created exclusively with the umask's permissions.
int create_temp_beside(const std::string& host, std::string& temp) {
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = join(parent_dir(host),
                ".quandel-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + ".tmp");
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

void sync_dir(const std::string& dir) {
  const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

void clear_drives() {
  roots = {};
  left_in = {};
}

void set_drive_root(int drive, std::string host_dir) {
  if (drive < 0 || drive >= DRIVES || host_dir.empty()) return;
  roots[drive] = canonical_dir(host_dir);
  left_in[drive].clear();
}

void load_drives_from_env() {
  clear_drives();
  set_drive_root(2, "/");
  for (int drive = 0; drive < DRIVES; ++drive) {
    const std::string name = std::string("QUANDEL_DRIVE_") + static_cast<char>('A' + drive);
    const auto value = get_env(name);
    // A relative directory would move with the current directory: ignored.
    if (value && !value->empty() && (*value)[0] == '/') set_drive_root(drive, *value);
  }
}

bool drive_valid(int drive) {
  return drive >= 0 && drive < DRIVES && !roots[drive].empty();
}

int current_drive() {
  const std::string cwd = host_cwd();
  int best = -1;
  for (int drive = 0; drive < DRIVES; ++drive) {
    if (roots[drive].empty() || !is_below(roots[drive], cwd)) continue;
    if (best < 0 || roots[drive].size() > roots[best].size()) best = drive;
  }
  return best;
}

bool select_drive(int drive) {
  if (!drive_valid(drive)) {
    set_last_error(DOS_INVALID_DRIVE);
    return false;
  }
  const int current = current_drive();
  if (current == drive) return true;
  if (current >= 0) left_in[current] = host_cwd();
  const std::string& remembered = left_in[drive];
  if (!remembered.empty() && is_below(roots[drive], remembered) && chdir(remembered.c_str()) == 0) {
    return true;
  }
  if (chdir(roots[drive].c_str()) == 0) return true;
  fail_errno();
  return false;
}

std::string current_dir() {
  const std::string cwd = host_cwd();
  const int drive = current_drive();
  if (drive < 0) return cwd;
  const std::string& root = roots[drive];
  std::string below;
  if (root == "/") {
    below = cwd.substr(1);
  } else if (cwd.size() > root.size()) {
    below = cwd.substr(root.size() + 1);
  }
  std::string dos = std::string(1, static_cast<char>('A' + drive)) + ":\\";
  for (const char c : below) dos += c == '/' ? '\\' : c;
  return dos;
}

int change_dir(std::string_view dos_path) {
  const Resolved r = resolve(dos_path);
  if (r.error != 0) return fail(r.error);
  struct stat st {};
  if (stat(r.host.c_str(), &st) != 0) return fail(dir_error(errno));
  if (!S_ISDIR(st.st_mode)) return fail(DOS_PATH_NOT_FOUND);
  // As in DOS, naming another drive sets that drive's directory only.
  if (r.drive >= 0 && r.drive != current_drive()) {
    left_in[r.drive] = r.host;
    return 0;
  }
  if (chdir(r.host.c_str()) != 0) return fail(dir_error(errno));
  return 0;
}

std::string to_host(std::string_view dos_path) {
  return resolve(dos_path).host;
}

bool file_exists(std::string_view dos_path) {
  const Resolved r = resolve(dos_path);
  struct stat st {};
  return r.error == 0 && stat(r.host.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool dir_exists(std::string_view dos_path) {
  const Resolved r = resolve(dos_path);
  struct stat st {};
  return r.error == 0 && stat(r.host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

FileData read_host_file(const std::string& host_path, std::size_t limit) {
  FileData data;
  // Non-blocking, so that a FIFO under the name cannot hang the open.
  const int fd = open(host_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    data.error = fail(open_error(host_path, errno));
    return data;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    data.error = fail(DOS_ACCESS_DENIED);
  } else if (!read_fully(fd, limit, data.bytes)) {
    data.error = fail_errno();
    data.bytes.clear();
  }
  close(fd);
  return data;
}

FileData read_file(std::string_view dos_path, std::size_t limit) {
  const Resolved r = resolve(dos_path);
  if (r.error != 0) return FileData{fail(r.error), {}};
  return read_host_file(r.host, limit);
}

int save_file(std::string_view dos_path, std::span<const std::uint8_t> bytes,
              std::string_view backup_path) {
  const Resolved target = resolve(dos_path);
  if (target.error != 0) return fail(target.error);
  Resolved backup;
  if (!backup_path.empty()) {
    backup = resolve(backup_path);
    if (backup.error != 0) return fail(backup.error);
  }
  struct stat old {};
  const bool had_old = stat(target.host.c_str(), &old) == 0;
  if (had_old && !S_ISREG(old.st_mode)) return fail(DOS_ACCESS_DENIED);

  std::string temp;
  const int fd = create_temp_beside(target.host, temp);
  if (fd < 0) return fail(dir_error(errno));
  bool ok =
      write_fully(fd, bytes) && (!had_old || fchmod(fd, old.st_mode & 07777) == 0) && fsync(fd) == 0;
  int saved_errno = errno;
  if (close(fd) != 0 && ok) {
    ok = false;
    saved_errno = errno;
  }
  if (!ok) {
    unlink(temp.c_str());
    return fail(dir_error(saved_errno));
  }

  const bool keep_backup = had_old && !backup_path.empty();
  if (keep_backup && rename(target.host.c_str(), backup.host.c_str()) != 0) {
    saved_errno = errno;
    unlink(temp.c_str());
    return fail(dir_error(saved_errno));
  }
  if (rename(temp.c_str(), target.host.c_str()) != 0) {
    saved_errno = errno;
    if (keep_backup) rename(backup.host.c_str(), target.host.c_str());
    unlink(temp.c_str());
    return fail(dir_error(saved_errno));
  }
  sync_dir(parent_dir(target.host));
  return 0;
}

int write_new_private_file(std::string_view dos_path, std::span<const std::uint8_t> bytes) {
  const Resolved r = resolve(dos_path);
  if (r.error != 0) return fail(r.error);
  const int fd = open(r.host.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return fail(dir_error(errno));
  bool ok = fchmod(fd, 0600) == 0 && write_fully(fd, bytes);
  int saved_errno = errno;
  if (close(fd) != 0 && ok) {
    ok = false;
    saved_errno = errno;
  }
  if (!ok) {
    unlink(r.host.c_str());
    return fail(dir_error(saved_errno));
  }
  return 0;
}

int remove_file(std::string_view dos_path) {
  const Resolved r = resolve(dos_path);
  if (r.error != 0) return fail(r.error);
  if (unlink(r.host.c_str()) != 0) return fail(open_error(r.host, errno));
  return 0;
}

bool dir_writable(std::string_view dos_dir) {
  const Resolved r = resolve(dos_dir);
  if (r.error != 0) {
    fail(r.error);
    return false;
  }
  std::string name = join(r.host, ".quandel-XXXXXX");
  const int fd = mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) {
    fail(dir_error(errno));
    return false;
  }
  close(fd);
  unlink(name.c_str());
  return true;
}

}  // namespace platform
