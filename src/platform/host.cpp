/*
 * Answers each question with a direct system call and keeps no state between calls; failures come
 * back as return values, and both print functions share one write loop.
 */
#include "platform/host.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

bool write_whole(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = write(fd, text.data(), text.size());
    // A signal that arrives before any byte was written is no failure, so the same text is tried
    // again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    // A pipe or terminal may take only part: if 4 of 10 bytes went out, the last 6 go round again.
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

std::optional<std::string> host_env(std::string_view name) {
  // getenv() needs a terminated string, which a string_view does not promise, hence the copy.
  const char* value = std::getenv(std::string(name).c_str());
  if (value == nullptr) return std::nullopt;
  // A variable that is set but empty gives an empty string, not nullopt.
  return std::string(value);
}

bool has_terminal() {
  return isatty(STDIN_FILENO) != 0 && isatty(STDOUT_FILENO) != 0;
}

bool print_out(std::string_view text) {
  return write_whole(STDOUT_FILENO, text);
}

bool print_err(std::string_view text) {
  return write_whole(STDERR_FILENO, text);
}

bool names_this_program(const std::string& host_path) {
  struct stat named {
  }, self{};
  // Device and inode together identify a file, so a symbolic or hard link to the program matches
  // too; a path that stat() cannot reach gives false.
  return stat(host_path.c_str(), &named) == 0 && stat("/proc/self/exe", &self) == 0 &&
         named.st_dev == self.st_dev && named.st_ino == self.st_ino;
}

std::string enter_dir(const std::string& dir) {
  if (chdir(dir.c_str()) == 0) return {};
  return std::strerror(errno);
}

}  // namespace platform
