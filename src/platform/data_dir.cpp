// The installed data directory and reading its files.
#include "platform/data_dir.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "platform/platform.h"

#ifndef QUANDEL_DATA_DIR
#define QUANDEL_DATA_DIR "/usr/local/share/quandel"
#endif

namespace platform {

namespace {

std::string& directory() {
  static std::string dir = QUANDEL_DATA_DIR;
  return dir;
}

void failed(FileData& data, int dos_code) {
  data.bytes.clear();
  data.error = dos_code;
  set_last_error(dos_code);
}

}  // namespace

const std::string& data_dir() {
  return directory();
}

void set_data_dir(std::string host_dir) {
  directory() = std::move(host_dir);
}

FileData read_data_file(std::string_view name, std::size_t limit) {
  FileData data;
  const std::string host = directory() + "/" + std::string(name);
  // Non-blocking, so that a FIFO under the name cannot hang the open.
  const int fd = open(host.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    failed(data, dos_error(errno));
    return data;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    constexpr int ACCESS_DENIED = 5;
    failed(data, ACCESS_DENIED);
  } else {
    std::size_t size = 0;
    data.bytes.resize(std::min(limit, static_cast<std::size_t>(st.st_size)));
    while (size < data.bytes.size()) {
      const ssize_t n = read(fd, data.bytes.data() + size, data.bytes.size() - size);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        failed(data, dos_error(errno));
        break;
      }
      if (n == 0) break;
      size += static_cast<std::size_t>(n);
    }
    if (data.error == 0) data.bytes.resize(size);
  }
  close(fd);
  return data;
}

}  // namespace platform
