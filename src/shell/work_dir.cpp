/*
 * Works out directory paths as text from an option, a flag and the environment, which is read
 * through the env callable; no directory is opened or created. An empty variable counts as unset
 * throughout.
 */
#include "shell/work_dir.h"

#include <algorithm>

namespace shell {

namespace {

std::optional<std::string> non_empty(const EnvLookup& env, std::string_view name) {
  std::optional<std::string> value = env(name);
  if (value && value->empty()) value.reset();
  return value;
}

// Trailing slashes go first: "/home/u//" and "quandel" give "/home/u/quandel", while "/" gives
// "/quandel".
std::string below(std::string dir, std::string_view name) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  if (dir != "/") dir += '/';
  return dir + std::string(name);
}

}  // namespace

WorkDirChoice choose_work_dir(std::string_view option_dir, const EnvLookup& env,
                              bool current_holds_config) {
  using Source = WorkDirChoice::Source;
  if (!option_dir.empty()) return {Source::Option, std::string(option_dir)};
  if (auto dir = non_empty(env, "QUANDEL_WORKDIR")) return {Source::Environment, *dir};
  if (current_holds_config) return {Source::Current, {}};
  // A relative value falls through to HOME; non_empty guarantees front() a character.
  if (auto config = non_empty(env, "XDG_CONFIG_HOME"); config && config->front() == '/') {
    return {Source::Default, below(*config, "quandel")};
  }
  if (auto home = non_empty(env, "HOME")) {
    return {Source::Default, below(below(*home, ".config"), "quandel")};
  }
  return {Source::NoHome, {}};
}

std::vector<std::string> system_menu_dirs(const EnvLookup& env) {
  const std::string list = non_empty(env, "XDG_CONFIG_DIRS").value_or("/etc/xdg");
  std::vector<std::string> dirs;
  std::size_t start = 0;
  while (start <= list.size()) {
    // After the last ':' find gives npos, which min turns into the list's end; start then passes
    // size() and the loop stops.
    const std::size_t end = std::min(list.find(':', start), list.size());
    const std::string dir = list.substr(start, end - start);
    if (!dir.empty() && dir.front() == '/') dirs.push_back(below(dir, "quandel"));
    start = end + 1;
  }
  return dirs;
}

}  // namespace shell
