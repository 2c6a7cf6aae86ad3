// Files under DOS paths on the host file system.
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/dir_listing.h"
#include "platform/dos_path.h"
#include "platform/fd_io.h"

namespace platform {

namespace {

// A missing file is "file not found" when its directory is there, else
// "path not found", as DOS tells them apart.
int open_error(const std::string& host, int errno_value) {
  struct stat st {};
  if (errno_value == ENOENT && stat(host_parent(host).c_str(), &st) != 0) {
    return DOS_PATH_NOT_FOUND;
  }
  return dos_error(errno_value);
}

// Writes the bytes to a file just created and closes it, readable and
// writable by its owner only; a file that could not be written is removed.
int fill_new_file(int fd, const std::string& host, std::span<const std::uint8_t> bytes) {
  bool ok = fchmod(fd, 0600) == 0 && write_fully(fd, bytes);
  int saved_errno = errno;
  if (close(fd) != 0 && ok) {
    ok = false;
    saved_errno = errno;
  }
  if (!ok) {
    unlink(host.c_str());
    return fail_with(dir_dos_error(saved_errno));
  }
  return 0;
}

}  // namespace

// Returns the index of the first suffix whose path is a regular file, or -1. Directories and
// devices do not count, though symbolic links to regular files do, since stat follows them.
int first_file_of(std::string_view dos_path, std::span<const std::string_view> suffixes) {
  const std::vector<ResolvedPath> paths = resolve_variants(dos_path, suffixes);
  for (std::size_t i = 0; i < paths.size(); ++i) {
    struct stat st {};
    if (paths[i].error == 0 && !paths[i].missing && stat(paths[i].host.c_str(), &st) == 0 &&
        S_ISREG(st.st_mode)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

bool file_exists(std::string_view dos_path) {
  const std::string_view as_written[] = {""};
  // With a single suffix the answer can only be 0 or -1.
  return first_file_of(dos_path, as_written) == 0;
}

DirNames dir_names(std::string_view dos_dir) {
  DirNames names;
  const ResolvedPath r = resolve_path(dos_dir);
  // Leaves host_dir empty, which name_taken() reads as no name being taken.
  if (r.error != 0) return names;
  names.host_dir = r.host;
  names.listing = list_dir(r.host);
  return names;
}

bool name_taken(const DirNames& names, std::string_view name) {
  if (!names.listing) {
    // Without a listing only the name as written can be asked about.
    struct stat st {};
    // lstat also finds a symbolic link whose target is gone, since that name is occupied as well.
    return !names.host_dir.empty() && lstat(host_join(names.host_dir, name).c_str(), &st) == 0;
  }
  // DOS names ignore case, so README blocks readme although the host could hold both.
  return match_ignoring_case(*names.listing, name).has_value();
}

FileData read_host_file(const std::string& host_path, std::size_t limit) {
  FileData data;
  // Non-blocking, so that a FIFO under the name cannot hang the open.
  const int fd = open(host_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    data.error = fail_with(open_error(host_path, errno));
    return data;
  }
  struct stat st {};
  // Asked of the open descriptor, so the answer is about the very file that will be read.
  // Directories, FIFOs and devices end here as access denied.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    data.error = fail_with(DOS_ACCESS_DENIED);
  } else if (!read_fully(fd, limit, data.bytes)) {
    data.error = fail_with(dos_error(errno));
    // A failed read may have left some bytes; the caller gets an error or data, never both.
    data.bytes.clear();
  }
  close(fd);
  return data;
}

FileData read_file(std::string_view dos_path, std::size_t limit) {
  const ResolvedPath r = resolve_path(dos_path);
  if (r.error != 0) return FileData{fail_with(r.error), {}};
  return read_host_file(r.host, limit);
}

int write_new_private_file(std::string_view dos_path, std::span<const std::uint8_t> bytes) {
  const ResolvedPath r = resolve_path(dos_path);
  if (r.error != 0) return fail_with(r.error);
  return write_new_private_host_file(r.host, bytes);
}

int write_new_private_host_file(const std::string& host_path, std::span<const std::uint8_t> bytes) {
  const int fd =
      open(host_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return fail_with(dir_dos_error(errno));
  return fill_new_file(fd, host_path, bytes);
}

std::string write_unique_private_file(std::string_view dos_dir, std::string_view prefix,
                                      std::span<const std::uint8_t> bytes) {
  const ResolvedPath r = resolve_path(dos_dir.empty() ? std::string_view(".") : dos_dir);
  if (r.error != 0) {
    fail_with(r.error);
    return {};
  }
  std::string name = host_join(r.host, std::string(prefix) + "XXXXXX");
  // mkostemp creates it exclusively, readable and writable by the owner only.
  const int fd = mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) {
    fail_with(dir_dos_error(errno));
    return {};
  }
  if (fill_new_file(fd, name, bytes) != 0) return {};
  return std::string(dos_dir) + host_base_name(name);
}

int remove_file(std::string_view dos_path) {
  const ResolvedPath r = resolve_path(dos_path);
  if (r.error != 0) return fail_with(r.error);
  if (unlink(r.host.c_str()) != 0) return fail_with(open_error(r.host, errno));
  return 0;
}

// Finds out by creating a file and removing it, which also catches read-only mounts that
// permission bits do not show.
bool dir_writable(std::string_view dos_dir) {
  const ResolvedPath r = resolve_path(dos_dir);
  if (r.error != 0) {
    fail_with(r.error);
    return false;
  }
  // mkostemp replaces the six X characters in place, so name afterwards holds the path to unlink.
  std::string name = host_join(r.host, ".quandel-XXXXXX");
  const int fd = mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) {
    fail_with(dir_dos_error(errno));
    return false;
  }
  close(fd);
  unlink(name.c_str());
  return true;
}

}  // namespace platform
