// Atomic saving: a new file beside the old one, then renames.
#include "platform/save_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/dos_error.h"
#include "platform/dos_path.h"
#include "platform/fd_io.h"

namespace platform {

namespace {

// A new file beside host, created exclusively with the umask's permissions.
int create_temp_beside(const std::string& host, std::string& temp) {
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = host_join(host_parent(host), ".quandel-" + std::to_string(getpid()) + "-" +
                                            std::to_string(counter++) + ".tmp");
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

  std::string temp;
  const int fd = create_temp_beside(target.host, temp);
  if (fd < 0) return fail_with(dir_dos_error(errno));
  bool ok = write_fully(fd, bytes) && (!had_old || fchmod(fd, old.st_mode & 07777) == 0) &&
            fsync(fd) == 0;
  int saved_errno = errno;
  if (close(fd) != 0 && ok) {
    ok = false;
    saved_errno = errno;
  }
  if (!ok) {
    unlink(temp.c_str());
    return fail_with(dir_dos_error(saved_errno));
  }

  const bool keep_backup = had_old && !backup_path.empty();
  if (keep_backup && rename(target.host.c_str(), backup.host.c_str()) != 0) {
    saved_errno = errno;
    unlink(temp.c_str());
    return fail_with(dir_dos_error(saved_errno));
  }
  if (rename(temp.c_str(), target.host.c_str()) != 0) {
    saved_errno = errno;
    if (keep_backup) rename(backup.host.c_str(), target.host.c_str());
    unlink(temp.c_str());
    return fail_with(dir_dos_error(saved_errno));
  }
  sync_dir(host_parent(target.host));
  return 0;
}

}  // namespace platform
