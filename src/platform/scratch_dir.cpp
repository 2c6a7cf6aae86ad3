// Scratch directories on the host.
#include "platform/scratch_dir.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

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
  // Whatever a program made in it, directories too; links are removed, not
  // followed.
  std::error_code ignored;
  std::filesystem::remove_all(host_dir, ignored);
}

}  // namespace platform
