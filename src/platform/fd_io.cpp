// The write and read loops.
#include "platform/fd_io.h"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace platform {

// Moves whole buffers through system calls that may transfer only part of what is asked. Both
// directions loop until the work is done, try again after a signal, and leave errno to explain a
// false result. The span overload only recasts its bytes for the string_view one.
bool write_fully(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // The result of poll is ignored: writable, timed out or interrupted, the loop simply tries
      // the write again.
      pollfd p{fd, POLLOUT, 0};
      ::poll(&p, 1, 1000);
    } else {
      // A write of 0 bytes sets no errno, so one is supplied.
      if (n == 0) errno = EIO;
      return false;
    }
  }
  return true;
}

bool write_fully(int fd, std::span<const std::uint8_t> bytes) {
  return write_fully(fd,
                     std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool read_fully(int fd, std::size_t limit, std::vector<std::uint8_t>& bytes) {
  constexpr std::size_t CHUNK = 65536;
  // A regular file gets room for its size and one byte more (which finds
  // its end), so that a small file costs what it holds, not a whole chunk.
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 0)
    bytes.reserve(std::min(limit, bytes.size() + static_cast<std::size_t>(st.st_size) + 1));
  while (bytes.size() < limit) {
    const std::size_t old_size = bytes.size();
    const std::size_t room = bytes.capacity() - old_size;
    const std::size_t want = std::min(room > 0 ? room : CHUNK, limit - old_size);
    bytes.resize(old_size + want);
    const ssize_t n = ::read(fd, bytes.data() + old_size, want);
    bytes.resize(old_size + static_cast<std::size_t>(n > 0 ? n : 0));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
  }
  return true;
}

}  // namespace platform
