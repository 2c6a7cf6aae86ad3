// Helper commands on the host's PATH.
#include "platform/host_command.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/dos_path.h"
#include "platform/platform.h"

namespace platform {

namespace {

bool executable_file(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::string find_host_command(std::string_view command) {
  if (command.empty()) return {};
  if (command.find('/') != std::string_view::npos) {
    std::string path(command);
    return executable_file(path) ? path : std::string();
  }
  const std::string path = get_env("PATH").value_or("");
  std::string_view rest = path;
  while (!rest.empty()) {
    const auto end = rest.find(':');
    const std::string_view dir = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    // An empty element would be the current directory, which is an entry's
    // and may hold anything: skipped.
    if (dir.empty()) continue;
    std::string candidate = host_join(std::string(dir), command);
    if (executable_file(candidate)) return candidate;
  }
  return {};
}

}  // namespace platform
