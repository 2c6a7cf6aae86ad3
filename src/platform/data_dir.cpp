// The installed data directory and reading its files.
#include "platform/data_dir.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <utility>

#include "platform/platform.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

constexpr int FILE_NOT_FOUND = 2;

// Built on first use, so it is ready even for a caller that runs during static initialisation.
std::string& override_dir() {
  static std::string dir;
  return dir;
}

// Compares whole path components, so /src/build2 is not below /src/build; a path equal to dir
// counts as below.
bool is_below(const fs::path& path, fs::path dir) {
  dir = dir.lexically_normal();
  // A trailing slash leaves an empty last component that would match nothing in path.
  if (!dir.has_filename()) dir = dir.parent_path();
  const fs::path normal = path.lexically_normal();
  return std::mismatch(dir.begin(), dir.end(), normal.begin(), normal.end()).first == dir.end();
}

std::vector<std::string> candidates() {
  if (!override_dir().empty()) return {override_dir()};
  std::error_code ignored;
  // On failure this is empty, hence not absolute, and data_dir_candidates drops both places that
  // depend on the binary.
  const std::string binary = fs::read_symlink("/proc/self/exe", ignored).string();
  const std::string build_tree = fs::weakly_canonical(QUANDEL_BUILD_TREE, ignored).string();
  return data_dir_candidates({binary, QUANDEL_DATA_DIR, build_tree, QUANDEL_BUILD_DATA});
}

bool holds_file(const std::string& dir, std::string_view name) {
  struct stat st {};
  return stat((dir + "/" + std::string(name)).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::vector<std::string> data_dir_candidates(const DataDirSources& sources) {
  std::vector<std::string> dirs;
  const auto add = [&dirs](const fs::path& dir) {
    const std::string text = dir.lexically_normal().string();
    // Comparing normalised text catches repeats: /usr/bin/../share/quandel and a configured
    // /usr/share/quandel give one entry.
    if (!text.empty() && std::find(dirs.begin(), dirs.end(), text) == dirs.end()) {
      dirs.push_back(text);
    }
  };
  const fs::path binary(sources.binary);
  if (binary.is_absolute()) add(binary.parent_path() / ".." / "share" / "quandel");
  if (!sources.configured.empty()) add(sources.configured);
  if (binary.is_absolute() && !sources.build_tree.empty() &&
      is_below(binary, fs::path(sources.build_tree))) {
    add(sources.build_data);
  }
  return dirs;
}

// Searches afresh on each call, so set_data_dir takes effect at once, and two names may come from
// different directories.
std::string data_dir_holding(std::string_view name) {
  for (const std::string& dir : candidates()) {
    if (holds_file(dir, name)) return dir;
  }
  return {};
}

const std::string& data_dir() {
  return override_dir();
}

void set_data_dir(std::string host_dir) {
  override_dir() = std::move(host_dir);
}

FileData read_data_file(std::string_view name, std::size_t limit) {
  const std::string dir = data_dir_holding(name);
  if (dir.empty()) {
    // No read is attempted here, so the last error must be set by hand to agree with the returned
    // code.
    set_last_error(FILE_NOT_FOUND);
    return FileData{FILE_NOT_FOUND, {}};
  }
  return read_host_file(dir + "/" + std::string(name), limit);
}

}  // namespace platform
