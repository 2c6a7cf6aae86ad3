// Scratch directories on the host.
#include "platform/scratch_dir.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "platform/dos_path.h"
#include "platform/platform.h"

namespace platform {

std::string make_scratch_dir() {
  std::string parent = get_env("TMPDIR").value_or("");
  if (parent.empty() || parent[0] != '/') parent = "/tmp";
  std::string dir = host_join(parent, "quandel-XXXXXX");
  if (mkdtemp(dir.data()) == nullptr) return {};
  return dir;
}

void remove_scratch_dir(const std::string& host_dir) {
  if (host_dir.empty()) return;
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(host_dir.c_str()), closedir);
  if (dir) {
    while (const dirent* entry = readdir(dir.get())) {
      const std::string_view name = entry->d_name;
      if (name != "." && name != "..") unlink(host_join(host_dir, name).c_str());
    }
  }
  rmdir(host_dir.c_str());
}

}  // namespace platform
