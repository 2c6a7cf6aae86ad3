#include "platform/user_dir.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <vector>

namespace platform {

namespace {

constexpr mode_t USER_DIR_MODE = 0700;

std::string reason(const std::string& name) {
  return name + ": " + std::strerror(errno);
}

// The names of the regular files in dir, in byte order; false when it cannot be read.
bool regular_files(const std::string& dir, std::vector<std::string>& names) {
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return false;
  while (const dirent* entry = readdir(d)) {
    struct stat st {};
    const std::string name = entry->d_name;
    if (stat((dir + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode)) names.push_back(name);
  }
  closedir(d);
  std::sort(names.begin(), names.end());
  return true;
}

bool copy_bytes(int from, int to) {
  std::array<char, 16384> buf{};
  for (;;) {
    const ssize_t n = read(from, buf.data(), buf.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = write(to, buf.data() + done, static_cast<std::size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        if (w == 0) errno = EIO;
        return false;
      }
      done += w;
    }
  }
}

// Copies source to name through a temporary file that is linked into place,
// so that a file of that name is never half written and never replaced.
std::string copy_file(const std::string& source, const std::string& name) {
  const int from = open(source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (from < 0) return reason(source);
  struct stat st {};
  if (fstat(from, &st) != 0) {
    std::string why = reason(source);
    close(from);
    return why;
  }
  const std::string temp = "." + name + ".quandel-new";
  unlink(temp.c_str());
  const int to =
      open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, st.st_mode & 0777);
  if (to < 0) {
    std::string why = reason(name);
    close(from);
    return why;
  }
  const bool copied = copy_bytes(from, to) && fsync(to) == 0;
  std::string why = copied ? std::string() : reason(name);
  close(from);
  if (close(to) != 0 && why.empty()) why = reason(name);
  // A file that appeared meanwhile is the user's: it is kept.
  if (why.empty() && link(temp.c_str(), name.c_str()) != 0 && errno != EEXIST) why = reason(name);
  unlink(temp.c_str());
  return why;
}

}  // namespace

std::string make_user_dir(const std::string& dir) {
  std::string path;
  std::size_t pos = 0;
  while (pos != std::string::npos) {
    pos = dir.find('/', pos + 1);
    path = dir.substr(0, pos);
    if (!path.empty() && mkdir(path.c_str(), USER_DIR_MODE) != 0 && errno != EEXIST) {
      return reason(path);
    }
  }
  struct stat st {};
  if (stat(dir.c_str(), &st) != 0) return reason(dir);
  if (!S_ISDIR(st.st_mode)) {
    errno = ENOTDIR;
    return reason(dir);
  }
  return {};
}

std::string first_dir_holding(const std::vector<std::string>& dirs, std::string_view name) {
  for (const std::string& dir : dirs) {
    struct stat st {};
    if (stat((dir + "/" + std::string(name)).c_str(), &st) == 0 && S_ISREG(st.st_mode)) return dir;
  }
  return {};
}

std::string copy_demo(const std::string& demo_dir, std::string_view last_name) {
  std::vector<std::string> names;
  if (!regular_files(demo_dir, names)) return reason(demo_dir);
  // The last name goes to the end; the sort keeps the others in order.
  std::stable_partition(names.begin(), names.end(),
                        [last_name](const std::string& n) { return n != last_name; });
  for (const std::string& name : names) {
    struct stat st {};
    if (lstat(name.c_str(), &st) == 0) continue;
    if (std::string why = copy_file(demo_dir + "/" + name, name); !why.empty()) return why;
  }
  return {};
}

}  // namespace platform
