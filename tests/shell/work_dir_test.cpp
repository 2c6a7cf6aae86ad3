// Which directory the launcher works in, from the option, the environment
// and whether the current directory holds a configuration.
#include "shell/work_dir.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace shell {
namespace {

using Source = WorkDirChoice::Source;

// Each row gives choose_work_dir an option, an environment and the current-directory flag, and
// checks both the source and the path. An empty option counts as none given, so the second row
// falls through to the environment.
TEST(WorkDir, TheFirstPlaceThatNamesOneWins) {
  struct Case {
    const char* name;
    std::string option;
    std::map<std::string, std::string, std::less<>> env;
    bool current_holds_config;
    Source source;
    std::string path;
  };
  // Sets all three variables, so the first two rows show that the option and then QUANDEL_WORKDIR
  // win while every later place could also answer.
  const std::map<std::string, std::string, std::less<>> all = {
      {"QUANDEL_WORKDIR", "/env/menus"}, {"XDG_CONFIG_HOME", "/xdg"}, {"HOME", "/home/ann"}};
  const std::vector<Case> cases = {
      {"the option before everything", "opt", all, true, Source::Option, "opt"},
      {"then QUANDEL_WORKDIR", "", all, true, Source::Environment, "/env/menus"},
      {"then a current directory with a configuration",
       "",
       {{"QUANDEL_WORKDIR", ""}, {"HOME", "/home/ann"}},
       true,
       Source::Current,
       ""},
      {"then XDG_CONFIG_HOME",
       "",
       {{"XDG_CONFIG_HOME", "/xdg/"}},
       false,
       Source::Default,
       "/xdg/quandel"},
      {"then HOME",
       "",
       {{"HOME", "/home/ann"}},
       false,
       Source::Default,
       "/home/ann/.config/quandel"},
      {"a relative XDG_CONFIG_HOME is ignored",
       "",
       {{"XDG_CONFIG_HOME", "cfg"}, {"HOME", "/home/ann/"}},
       false,
       Source::Default,
       "/home/ann/.config/quandel"},
      {"an empty XDG_CONFIG_HOME is ignored",
       "",
       {{"XDG_CONFIG_HOME", ""}, {"HOME", "/"}},
       false,
       Source::Default,
       "/.config/quandel"},
      {"no home at all", "", {{"HOME", ""}}, false, Source::NoHome, ""},
  };
  for (const Case& c : cases) {
    // The rows share the same two checks, so the row's name is what tells a failure apart.
    SCOPED_TRACE(c.name);
    // Looks only in the row's map, so the real environment cannot change a result. An unset name
    // gives nullopt and a set but empty one gives an empty string; rows with empty values check
    // that those are passed over too.
    const EnvLookup env = [&c](std::string_view name) -> std::optional<std::string> {
      const auto it = c.env.find(name);
      if (it == c.env.end()) return std::nullopt;
      return it->second;
    };
    const WorkDirChoice choice = choose_work_dir(c.option, env, c.current_holds_config);
    EXPECT_EQ(choice.source, c.source);
    EXPECT_EQ(choice.path, c.path);
  }
}

}  // namespace
}  // namespace shell
