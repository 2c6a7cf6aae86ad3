// Atomic saving: the new file beside the old one, the old one linked to its
// backup, one rename.
#include "platform/save_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/dos_error.h"
#include "platform/dos_path.h"
#include "platform/fd_io.h"
#include "platform/files.h"

namespace platform {

namespace {

SaveProbe save_probe;

// Whether the call may be made; false, with the probe's errno, when a test
// fails it.
bool proceed(SaveCall call) {
  if (!save_probe) return true;
  const int injected = save_probe(call);
  if (injected == 0) return true;
  errno = injected;
  return false;
}

constexpr std::string_view TEMP_PREFIX = ".quandel-";
constexpr std::string_view TEMP_SUFFIX = ".tmp";
constexpr int NAME_ATTEMPTS = 100;
constexpr int NO_MODE = -1;

bool all_digits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The process that named a temporary file ".quandel-PID-N.tmp"; 0 for any
// other name.
pid_t temp_owner(std::string_view name) {
  if (!name.starts_with(TEMP_PREFIX) || !name.ends_with(TEMP_SUFFIX)) return 0;
  name = name.substr(TEMP_PREFIX.size(), name.size() - TEMP_PREFIX.size() - TEMP_SUFFIX.size());
  const std::size_t dash = name.find('-');
  if (dash == std::string_view::npos || dash > 9 || !all_digits(name.substr(0, dash)) ||
      !all_digits(name.substr(dash + 1)))
    return 0;
  return static_cast<pid_t>(std::stol(std::string(name.substr(0, dash))));
}

// A save that will never finish its file: its process has ended, or it is
// this one, which saves one file at a time. Another launcher's save in the
// same directory may be running.
bool is_stale(pid_t owner) {
  return owner == getpid() || (kill(owner, 0) != 0 && errno == ESRCH);
}

void remove_stale_temps(const std::string& dir) {
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return;
  std::vector<std::string> stale;
  while (const dirent* entry = readdir(d)) {
    const pid_t owner = temp_owner(entry->d_name);
    if (owner > 0 && is_stale(owner)) stale.emplace_back(entry->d_name);
  }
  for (const std::string& name : stale)
    if (proceed(SaveCall::RemoveStale)) unlinkat(dirfd(d), name.c_str(), 0);
  closedir(d);
}

std::string next_temp_name(const std::string& dir) {
  static unsigned counter = 0;
  return host_join(dir, std::string(TEMP_PREFIX) + std::to_string(getpid()) + "-" +
                            std::to_string(counter++) + std::string(TEMP_SUFFIX));
}

// close, whose failure (a delayed write error) fails the save; the
// descriptor is released either way.
bool close_checked(int fd) {
  if (!proceed(SaveCall::Close)) {
    const int injected = errno;
    close(fd);
    errno = injected;
    return false;
  }
  return close(fd) == 0;
}

// A new temporary file in dir holding bytes, with permissions mode (the
// umask's with NO_MODE), flushed to disk; its name goes to temp. A DOS error
// code when a step fails, and then nothing is left behind.
int write_temp(const std::string& dir, std::span<const std::uint8_t> bytes, int mode,
               std::string& temp) {
  int fd = -1;
  for (int attempt = 0; attempt < NAME_ATTEMPTS && fd < 0; ++attempt) {
    temp = next_temp_name(dir);
    if (!proceed(SaveCall::CreateTemp)) return dir_dos_error(errno);
    fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return dir_dos_error(errno);
  }
  if (fd < 0) return dir_dos_error(errno);
  bool ok = proceed(SaveCall::Write) && write_fully(fd, bytes) &&
            (mode == NO_MODE ||
             (proceed(SaveCall::Chmod) && fchmod(fd, static_cast<mode_t>(mode)) == 0)) &&
            proceed(SaveCall::Sync) && fsync(fd) == 0;
  int saved_errno = errno;
  if (!close_checked(fd) && ok) {
    ok = false;
    saved_errno = errno;
  }
  if (ok) return DOS_OK;
  unlink(temp.c_str());
  return dir_dos_error(saved_errno);
}

// The old file under a new temporary name beside the backup: a hard link,
// or a copy where links fail (file systems without them). A DOS error code
// when neither can be made.
int backup_beside(const std::string& old_host, const std::string& dir, int mode,
                  std::string& temp) {
  for (int attempt = 0; attempt < NAME_ATTEMPTS; ++attempt) {
    temp = next_temp_name(dir);
    if (!proceed(SaveCall::LinkBackup)) break;
    if (linkat(AT_FDCWD, old_host.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) == 0)
      return DOS_OK;
    if (errno != EEXIST) break;
  }
  if (!proceed(SaveCall::ReadOld)) return dos_error(errno);
  const FileData old = read_host_file(old_host, std::numeric_limits<std::size_t>::max());
  if (old.error != 0) return old.error;
  return write_temp(dir, old.bytes, mode, temp);
}

bool same_file(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The old file becomes the backup, an older backup replaced in one rename,
// so that some backup exists at every moment.
int make_backup(const std::string& old_host, const struct stat& old, const std::string& backup_host,
                int mode) {
  // A save stopped after its backup was made left the old file linked
  // there already; a rename between two links of one file does nothing.
  struct stat backup {};
  if (stat(backup_host.c_str(), &backup) == 0 && same_file(backup, old)) return DOS_OK;
  std::string temp;
  if (const int error = backup_beside(old_host, host_parent(backup_host), mode, temp)) return error;
  if (proceed(SaveCall::RenameBackup) && rename(temp.c_str(), backup_host.c_str()) == 0)
    return DOS_OK;
  const int error = dir_dos_error(errno);
  unlink(temp.c_str());
  return error;
}

void sync_dir(const std::string& dir) {
  if (!proceed(SaveCall::SyncDir)) return;
  const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

void set_save_probe(SaveProbe probe) {
  save_probe = std::move(probe);
}

int save_file(std::string_view dos_path, std::span<const std::uint8_t> bytes,
              std::string_view backup_path) {
  const ResolvedPath target = resolve_path(dos_path);
  if (target.error != 0) return fail_with(target.error);
  ResolvedPath backup;
  if (!backup_path.empty()) {
    backup = resolve_path(backup_path);
    if (backup.error != 0) return fail_with(backup.error);
  }
  struct stat old {};
  const bool had_old = stat(target.host.c_str(), &old) == 0;
  if (had_old && !S_ISREG(old.st_mode)) return fail_with(DOS_ACCESS_DENIED);
  const int mode = had_old ? static_cast<int>(old.st_mode & 07777) : NO_MODE;

  const std::string dir = host_parent(target.host);
  remove_stale_temps(dir);
  const bool keep_backup = had_old && !backup_path.empty();
  if (keep_backup && host_parent(backup.host) != dir) remove_stale_temps(host_parent(backup.host));

  std::string temp;
  if (const int error = write_temp(dir, bytes, mode, temp)) return fail_with(error);
  if (keep_backup) {
    if (const int error = make_backup(target.host, old, backup.host, mode)) {
      unlink(temp.c_str());
      return fail_with(error);
    }
  }
  if (!proceed(SaveCall::RenameFile) || rename(temp.c_str(), target.host.c_str()) != 0) {
    const int error = dir_dos_error(errno);
    unlink(temp.c_str());
    return fail_with(error);
  }
  sync_dir(dir);
  return DOS_OK;
}

}  // namespace platform
