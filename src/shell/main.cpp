// The launcher's entry: the command line, the working directory, then the
// terminal and the start-up sequence. The working directory is entered only
// to choose and set it up; the launcher then goes back to the directory it
// was started in, where the programs it runs begin, and reaches its own
// files by path.
#include <string>
#include <string_view>
#include <vector>

#include "config/config.h"
#include "menudata/menu_state.h"
#include "platform/data_dir.h"
#include "platform/drives.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/terminal.h"
#include "platform/user_dir.h"
#include "platform/work_files.h"
#include "shell/command_line.h"
#include "shell/start_menu.h"
#include "shell/startup.h"
#include "shell/work_dir.h"

namespace {

constexpr int EXIT_NOT_STARTED = 1;

// The constant false lets a caller report and fail in one expression, as in why.empty() ||
// complain(...).
bool complain(const std::string& text) {
  platform::print_err("quandel: " + text + "\n");
  return false;
}

bool enter(const std::string& dir) {
  // An empty text from enter_dir means success; complain is then not evaluated and nothing is
  // printed.
  const std::string why = platform::enter_dir(dir);
  return why.empty() || complain("cannot work in " + dir + ": " + why);
}

std::string system_menus() {
  return platform::first_dir_holding(shell::system_menu_dirs(platform::host_env),
                                     config::CONFIG_FILE);
}

// Locked, the default directory is not made or filled: without menus of
// its own the administrator's are run where they are.
bool enter_default_locked(const std::string& dir) {
  // Its settings are looked up as the launcher reads them, without regard to case.
  if (platform::enter_dir(dir).empty() && platform::file_exists(config::CONFIG_FILE)) return true;
  const std::string system = system_menus();
  return enter(system.empty() ? dir : system);
}

// The default directory: made on first use and, while it has no
// configuration, given the administrator's menus or else the demo menus,
// with a line that says where it is.
bool enter_default(const std::string& dir) {
  if (const std::string why = platform::make_user_dir(dir); !why.empty()) {
    return complain("cannot create the directory for the menus: " + why);
  }
  if (!enter(dir)) return false;
  if (platform::file_exists(config::CONFIG_FILE)) return true;
  const std::string system = system_menus();
  const std::string data = platform::data_dir_holding("demo/" + std::string(config::CONFIG_FILE));
  if (system.empty() && data.empty()) {
    platform::print_err("Quandel keeps your menus in " + dir + " (no demo menus were found).\n");
    return true;
  }
  const std::string from = system.empty() ? data + "/demo" : system;
  if (const std::string why = platform::copy_demo(from, config::CONFIG_FILE); !why.empty()) {
    return complain("cannot copy the menus: " + why);
  }
  platform::print_err("Quandel keeps your menus in " + dir + " (set up from " +
                      (system.empty() ? std::string("the demo menus") : "the menus in " + system) +
                      ").\n");
  return true;
}

bool enter_work_dir(const std::string& option_dir, bool locked) {
  using Source = shell::WorkDirChoice::Source;
  const shell::WorkDirChoice choice = shell::choose_work_dir(
      option_dir, platform::host_env, platform::file_exists(config::CONFIG_FILE));
  switch (choice.source) {
    case Source::Option:
    case Source::Environment:
      return enter(choice.path);
    case Source::Default:
      return locked ? enter_default_locked(choice.path) : enter_default(choice.path);
    case Source::NoHome:
      return complain("HOME is not set, so there is no directory for the menus; use -d DIR");
    case Source::Current:
      break;
  }
  return true;
}

// --menu NAME: looked up in the working directory's catalogue before the
// terminal is taken, so that a name that is not there costs one line.
bool find_asked_menu(const std::string& name) {
  config::read_config_quietly(config::CONFIG_FILE);
  shell::launcher.asked_menu = shell::find_menu(name);
  if (shell::launcher.asked_menu >= 0) return true;
  return complain("there is no menu '" + name + "' (the menus are: " + shell::menu_list() + ")");
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const shell::CommandLine line = shell::parse_command_line(args);
  switch (line.action) {
    case shell::CommandLine::Action::Help:
      return platform::print_out(shell::usage_text()) ? 0 : EXIT_NOT_STARTED;
    case shell::CommandLine::Action::Version:
      return platform::print_out(shell::version_text()) ? 0 : EXIT_NOT_STARTED;
    case shell::CommandLine::Action::Error:
      platform::print_err(line.error + "\n");
      return shell::EXIT_USAGE;
    case shell::CommandLine::Action::Run:
      break;
  }
  const bool locked = line.locked || platform::host_env("QUANDEL_LOCKED") == "1";
  // Without a terminal start_terminal says so and ends; nothing is created first.
  if (platform::has_terminal()) {
    const std::string started_in = platform::host_cwd();
    if (!enter_work_dir(line.directory, locked)) return EXIT_NOT_STARTED;
    platform::set_work_dir(platform::host_cwd());
    if (!line.menu.empty() && !find_asked_menu(line.menu)) return shell::EXIT_USAGE;
    // A start directory that has gone meanwhile leaves the launcher where its files are.
    platform::enter_dir(started_in);
  }
  menudata::menu_state.locked = locked;
  platform::start_terminal();
  platform::set_terminate_handler(shell::exit_on_signal);
  shell::run();
}
