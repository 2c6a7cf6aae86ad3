// Atomic saving: the new file beside the old one, the old one linked to its
// backup, one rename; under a lock, after a check that the file is still
// the one the launcher knows.
#include "platform/save_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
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
std::vector<std::string> beside_notes;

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
// Links followed from the data file's name before giving up, as the kernel does.
constexpr int MAX_LINKS = 40;
// A file compared with the expected version is read up to here: the
// launcher's own files are far smaller, so a longer one differs anyway.
constexpr std::size_t COMPARE_LIMIT = std::size_t{16} << 20;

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

// A file name's stem and its extension (from the last dot on); a name that
// starts with its only dot is all stem.
struct NameParts {
  std::string stem, extension;
};
NameParts split_name(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  if (dot == 0 || dot == std::string::npos) return {name, ""};
  return {name.substr(0, dot), name.substr(dot)};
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

// The file under a new temporary name in dir: a hard link of the entry
// itself, or a copy of what it holds where links fail (file systems
// without them). A DOS error code when neither can be made.
int link_beside(const std::string& host, const std::string& dir, int mode, std::string& temp) {
  for (int attempt = 0; attempt < NAME_ATTEMPTS; ++attempt) {
    temp = next_temp_name(dir);
    if (!proceed(SaveCall::LinkBackup)) break;
    if (linkat(AT_FDCWD, host.c_str(), AT_FDCWD, temp.c_str(), 0) == 0) return DOS_OK;
    if (errno != EEXIST) break;
  }
  temp.clear();
  if (!proceed(SaveCall::ReadOld)) return dos_error(errno);
  const FileData old = read_host_file(host, std::numeric_limits<std::size_t>::max());
  if (old.error != 0) return old.error;
  return write_temp(dir, old.bytes, mode, temp);
}

bool same_file(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool restore_rename(const std::string& from, const std::string& to) {
  return proceed(SaveCall::Restore) && rename(from.c_str(), to.c_str()) == 0;
}

// The name a save writes: the data file's own, or, for a symbolic link,
// its target. Every link on the way must belong to the user and the target
// be a regular file of the user's, so that a link planted in a directory
// others can write never makes the launcher overwrite another of the
// user's files. A new file keeps its name.
struct Target {
  int error = 0;
  std::string host;
  bool through_link = false;
};

Target save_target(const std::string& host) {
  Target t{0, host, false};
  const uid_t user = geteuid();
  for (int hops = 0; hops <= MAX_LINKS; ++hops) {
    struct stat st {};
    if (lstat(t.host.c_str(), &st) != 0) {
      if (errno == ENOENT && !t.through_link) return t;
      t.error = errno == ENOENT ? DOS_ACCESS_DENIED : dos_error(errno);
      return t;
    }
    if (!S_ISLNK(st.st_mode)) {
      if (t.through_link && (!S_ISREG(st.st_mode) || st.st_uid != user))
        t.error = DOS_ACCESS_DENIED;
      return t;
    }
    if (st.st_uid != user) {
      t.error = DOS_ACCESS_DENIED;
      return t;
    }
    std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    const ssize_t n = readlink(t.host.c_str(), link.data(), link.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= link.size()) {
      t.error = DOS_ACCESS_DENIED;
      return t;
    }
    link.resize(static_cast<std::size_t>(n));
    t.host = link.front() == '/' ? link : host_join(host_parent(t.host), link);
    t.through_link = true;
  }
  t.error = DOS_PATH_NOT_FOUND;
  return t;
}

// The backup of a file saved through a link: beside the target, the
// target's name with the backup's extension.
std::string backup_beside_target(const std::string& target, const std::string& backup) {
  const std::string backup_name = host_base_name(backup);
  const std::size_t ext = backup_name.rfind('.');
  return host_join(host_parent(target),
                   split_name(host_base_name(target)).stem +
                       (ext == std::string::npos ? std::string(".BAK") : backup_name.substr(ext)));
}

// No write permission: refused, for root too, who could write it anyway.
bool may_write(const std::string& host, const struct stat& st) {
  if ((st.st_mode & 0222) == 0) return false;
  return faccessat(AT_FDCWD, host.c_str(), W_OK, AT_EACCESS) == 0;
}

// The advisory lock that keeps two saves of one file apart, on a file of
// its own beside the data file (the data file itself is replaced by the
// rename). The holder removes the lock file before it lets go, so a lock
// taken on a file that is no longer under the name is taken again.
struct Lock {
  std::string path;
  int fd = -1;
};

// false, with errno, when it cannot be had.
bool take_lock(const std::string& host, Lock& lock) {
  lock.path = host_join(host_parent(host), "." + host_base_name(host) + ".lock");
  if (!proceed(SaveCall::Lock)) return false;
  for (;;) {
    lock.fd = open(lock.path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (lock.fd < 0) return false;
    struct stat held {
    }, named{};
    const bool locked = flock(lock.fd, LOCK_EX) == 0;
    const int error = errno;
    if (locked && fstat(lock.fd, &held) == 0 && stat(lock.path.c_str(), &named) == 0 &&
        held.st_dev == named.st_dev && held.st_ino == named.st_ino)
      return true;
    close(lock.fd);
    lock.fd = -1;
    if (!locked && error != EINTR) {
      errno = error;
      return false;
    }
  }
}

void release_lock(const Lock& lock) {
  unlink(lock.path.c_str());
  close(lock.fd);
}

// What the file holds now, compared with what the launcher expects: DOS_OK
// when it is that, SAVE_CHANGED when it holds something else (now says
// what), or the DOS error that kept it from being read.
int compare_with_expected(const std::string& host, bool exists, const FileVersion& expected,
                          FileVersion& now) {
  now = {};
  if (exists) {
    if (!proceed(SaveCall::ReadCurrent)) return dos_error(errno);
    FileData data = read_host_file(host, COMPARE_LIMIT);
    if (data.error != 0) return data.error;
    now = {true, std::move(data.bytes)};
  }
  return now == expected ? DOS_OK : SAVE_CHANGED;
}

// The steps of one save once the lock is held and the file checked.
struct Save {
  std::string file;    // host path written
  std::string backup;  // host path of the backup; empty for none
  bool had_old = false;
  int mode = NO_MODE;
  struct stat old {};
  std::string temp;   // the new contents
  std::string older;  // a link of the backup there was, to put back
  bool made_backup = false;

  // Undoes what made_backup did: the older backup back, or none.
  void restore_backup() const {
    if (!older.empty()) {
      restore_rename(older, backup);
    } else if (made_backup) {
      unlink(backup.c_str());
    }
  }

  int make_backup() {
    struct stat existing {};
    const bool had_backup = lstat(backup.c_str(), &existing) == 0;
    if (had_backup && !S_ISREG(existing.st_mode) && !S_ISLNK(existing.st_mode))
      return DOS_ACCESS_DENIED;
    const std::string dir = host_parent(backup);
    if (had_backup) {
      if (const int error =
              link_beside(backup, dir, static_cast<int>(existing.st_mode & 07777), older))
        return error;
      // A save stopped after its backup was made left the old file linked
      // there already; a rename between two links of one file does nothing.
      if (S_ISREG(existing.st_mode) && same_file(existing, old)) return DOS_OK;
    }
    std::string link;
    if (const int error = link_beside(file, dir, mode, link)) return error;
    if (proceed(SaveCall::RenameBackup) && rename(link.c_str(), backup.c_str()) == 0) {
      made_backup = true;
      return DOS_OK;
    }
    const int error = dir_dos_error(errno);
    unlink(link.c_str());
    return error;
  }

  int run(std::span<const std::uint8_t> bytes) {
    const std::string dir = host_parent(file);
    remove_stale_temps(dir);
    if (!backup.empty() && host_parent(backup) != dir) remove_stale_temps(host_parent(backup));
    const int dir_fd =
        proceed(SaveCall::OpenDir) ? open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
    if (dir_fd < 0) return dir_dos_error(errno);
    const int error = write_and_rename(bytes, dir_fd);
    close(dir_fd);
    if (!older.empty()) unlink(older.c_str());
    return error;
  }

  int write_and_rename(std::span<const std::uint8_t> bytes, int dir_fd) {
    if (const int error = write_temp(host_parent(file), bytes, mode, temp)) return error;
    if (!backup.empty() && had_old) {
      if (const int error = make_backup()) {
        unlink(temp.c_str());
        return error;
      }
    }
    if (!proceed(SaveCall::RenameFile) || rename(temp.c_str(), file.c_str()) != 0) {
      const int error = dir_dos_error(errno);
      unlink(temp.c_str());
      restore_backup();
      return error;
    }
    if (proceed(SaveCall::SyncDir) && fsync(dir_fd) == 0) return DOS_OK;
    // The new name may not be on the disk: the previous file goes back,
    // from its backup, and the backup before it back to its place.
    const int error = dos_error(errno);
    if (!had_old) {
      unlink(file.c_str());
    } else if (made_backup || !older.empty()) {
      if (restore_rename(backup, file)) restore_backup();
    }
    return error;
  }
};

}  // namespace

void set_save_probe(SaveProbe probe) {
  save_probe = std::move(probe);
}

int save_file(std::string_view dos_path, std::span<const std::uint8_t> bytes,
              std::string_view backup_path, const FileVersion* expected, FileVersion* found) {
  const ResolvedPath named = resolve_path(dos_path);
  if (named.error != 0) return fail_with(named.error);
  ResolvedPath backup;
  if (!backup_path.empty()) {
    backup = resolve_path(backup_path);
    if (backup.error != 0) return fail_with(backup.error);
  }
  const Target target = save_target(named.host);
  if (target.error != 0) return fail_with(target.error);
  Save save;
  save.file = target.host;
  if (!backup_path.empty())
    save.backup =
        target.through_link ? backup_beside_target(target.host, backup.host) : backup.host;

  Lock lock;
  if (!take_lock(save.file, lock)) return fail_with(dir_dos_error(errno));
  int result = DOS_OK;
  save.had_old = proceed(SaveCall::StatOld) && lstat(save.file.c_str(), &save.old) == 0;
  if (!save.had_old && errno != ENOENT) {
    result = fail_with(dos_error(errno));
  } else if (save.had_old && (!S_ISREG(save.old.st_mode) || !may_write(save.file, save.old))) {
    result = fail_with(DOS_ACCESS_DENIED);
  } else {
    FileVersion now;
    const int check = expected == nullptr
                          ? DOS_OK
                          : compare_with_expected(save.file, save.had_old, *expected, now);
    if (check == SAVE_CHANGED) {
      if (found != nullptr) *found = std::move(now);
      result = SAVE_CHANGED;
    } else if (check != DOS_OK) {
      result = fail_with(check);
    } else {
      save.mode = save.had_old ? static_cast<int>(save.old.st_mode & 07777) : NO_MODE;
      if (const int error = save.run(bytes)) result = fail_with(error);
    }
  }
  release_lock(lock);
  return result;
}

std::string save_beside(std::string_view dos_path, std::span<const std::uint8_t> bytes) {
  const ResolvedPath named = resolve_path(dos_path);
  if (named.error != 0) return {};
  const Target target = save_target(named.host);
  if (target.error != 0) return {};
  const std::string dir = host_parent(target.host);
  const auto [stem, ext] = split_name(host_base_name(target.host));
  struct stat st {};
  const int mode =
      stat(target.host.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : NO_MODE;
  std::string temp;
  if (write_temp(dir, bytes, mode, temp) != DOS_OK) return {};
  for (int n = 1; n <= NAME_ATTEMPTS; ++n) {
    std::string beside = host_join(dir, stem + "-" + std::to_string(n) + ext);
    // A link never replaces a name that is taken.
    if (link(temp.c_str(), beside.c_str()) == 0) {
      unlink(temp.c_str());
      beside_notes.push_back("quandel: " + target.host +
                             " changed while Quandel ran; its version is in " + beside + "\n");
      return beside;
    }
    if (errno != EEXIST) break;
  }
  unlink(temp.c_str());
  return {};
}

const std::vector<std::string>& saved_beside() {
  return beside_notes;
}

}  // namespace platform
