#include "shell/command_line.h"

namespace shell {

namespace {

constexpr std::string_view USAGE =
    "Usage: quandel [-d DIR] [--locked]\n"
    "A full-screen launcher for the programs on your menus.\n"
    "\n"
    "Options:\n"
    "  -d, --directory DIR  keep the menus and settings in DIR\n"
    "      --locked         run the menus only: no entry, menu or setting can be\n"
    "                       changed, and no menu or settings file is written\n"
    "  -h, --help           show this help and exit\n"
    "      --version        show the version and exit\n"
    "\n"
    "The menus and settings (QUANDEL4.CNF and the .OPT files) are in the\n"
    "directory given with -d, else in QUANDEL_WORKDIR, else in the current\n"
    "directory when it holds QUANDEL4.CNF, else in\n"
    "${XDG_CONFIG_HOME:-~/.config}/quandel, set up on first use from the menus in\n"
    "/etc/xdg/quandel (the first of XDG_CONFIG_DIRS that has them) or the demo.\n"
    "\n"
    "Environment:\n"
    "  QUANDEL_WORKDIR   the directory of the menus when -d is not given\n"
    "  QUANDEL_LOCKED    1 runs locked, as --locked does\n"
    "  QUANDEL_DRIVE_X   the directory of drive X: (A-Z); C: is / unless set\n"
    "  QUANDEL_MOUSE     0 switches mouse support off, 1 on inside GNU screen too\n"
    "  QUANDEL_ESCDELAY  milliseconds a lone Esc waits for the rest of a key (25)\n"
    "  QUANDEL_CHARSET   utf8, acs or ascii: overrides the locale's character set\n"
    "  QUANDEL_PAUSE     never or always: pause after a program ending with 0\n"
    "\n"
    "See quandel(1) for the keys, the files and how Quandel behaves on Linux.\n";

constexpr std::string_view VERSION = "Quandel " QUANDEL_VERSION "\n";

CommandLine mistake(std::string text) {
  CommandLine line;
  line.action = CommandLine::Action::Error;
  line.error = "quandel: " + std::move(text) + " (quandel --help lists the options)";
  return line;
}

}  // namespace

CommandLine parse_command_line(std::span<const std::string_view> args) {
  CommandLine line;
  bool options_end = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (options_end || arg.size() < 2 || arg[0] != '-') {
      return mistake("unexpected argument '" + std::string(arg) + "'");
    }
    if (arg == "--") {
      options_end = true;
    } else if (arg == "-h" || arg == "--help") {
      line.action = CommandLine::Action::Help;
      return line;
    } else if (arg == "--version") {
      line.action = CommandLine::Action::Version;
      return line;
    } else if (arg == "--locked") {
      line.locked = true;
    } else if (arg == "-d" || arg == "--directory") {
      if (i + 1 == args.size() || args[i + 1].empty()) {
        return mistake("option '" + std::string(arg) + "' needs a directory");
      }
      line.directory = args[++i];
    } else if (arg.starts_with("--directory=")) {
      line.directory = arg.substr(arg.find('=') + 1);
      if (line.directory.empty()) return mistake("option '--directory' needs a directory");
    } else if (arg.starts_with("-d") && !arg.starts_with("--")) {
      line.directory = arg.substr(2);
    } else {
      return mistake("unknown option '" + std::string(arg) + "'");
    }
  }
  return line;
}

std::string_view usage_text() {
  return USAGE;
}

std::string_view version_text() {
  return VERSION;
}

}  // namespace shell
