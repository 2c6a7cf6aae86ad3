#pragma once
// Which directory the launcher works in: where its configuration and menu
// files are, and the start directory every program run returns to.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

struct WorkDirChoice {
  // Option: -d DIR. Environment: QUANDEL_WORKDIR. Current: the current
  // directory holds a configuration. Default: the user's configuration
  // directory, the only one filled from the demo menus. NoHome: the default
  // was wanted but neither XDG_CONFIG_HOME nor HOME gives one.
  enum class Source { Option, Environment, Current, Default, NoHome };
  Source source = Source::Current;
  std::string path;  // a host path; empty for Current and NoHome
};

using EnvLookup = std::function<std::optional<std::string>(std::string_view name)>;

// The first of: option_dir (when not empty), QUANDEL_WORKDIR (when not
// empty), the current directory (when current_holds_config), and
// ${XDG_CONFIG_HOME:-$HOME/.config}/quandel; an XDG_CONFIG_HOME that is not
// an absolute path is ignored, as the XDG rules say.
WorkDirChoice choose_work_dir(std::string_view option_dir, const EnvLookup& env,
                              bool current_holds_config);

// Where an administrator's menus may be: quandel under each absolute
// directory of XDG_CONFIG_DIRS (in order; /etc/xdg when it is unset or
// empty).
std::vector<std::string> system_menu_dirs(const EnvLookup& env);

}  // namespace shell
