/*
 * Turns the arguments into a CommandLine value and holds the help and version texts; printing and
 * exiting are left to the caller. parse_command_line walks the arguments once, and option_value
 * may move its index on to consume a separate value. The first mistake returns a fresh Error
 * result, which drops whatever was gathered before it. The directory and the menu name are copied
 * into strings, so the result does not depend on the argument views afterwards.
 */
#include "shell/command_line.h"

namespace shell {

namespace {

// Printed as it stands, last line feed included. Nothing ties this text to parse_command_line, so
// an option added or renamed there has to be changed here as well.
constexpr std::string_view USAGE =
    "Usage: quandel [-d DIR] [--menu NAME] [--locked]\n"
    "A full-screen launcher for the programs on your menus.\n"
    "\n"
    "Options:\n"
    "  -d, --directory DIR  keep the menus and settings in DIR\n"
    "      --menu NAME      start on the menu NAME (as the Menus pull-down shows it,\n"
    "                       or its data file's name; upper or lower case)\n"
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
    "  QUANDEL_PALETTE   terminal: the terminal's own 16 colours, not the PC's\n"
    "  QUANDEL_ALIGN     top-left: the screen in the corner of a larger terminal\n"
    "  QUANDEL_PAUSE     never or always; by default a pause when output is left\n"
    "  QUANDEL_DOSBOX    the command that runs DOS programs (dosbox); 0: none\n"
    "\n"
    "See quandel(1) for the keys, the files and how Quandel behaves on Linux.\n";

// QUANDEL_VERSION has to be a string literal, because it is joined to its neighbours at compile
// time.
constexpr std::string_view VERSION = "Quandel " QUANDEL_VERSION "\n";

CommandLine mistake(std::string text) {
  CommandLine line;
  line.action = CommandLine::Action::Error;
  line.error = "quandel: " + std::move(text) + " (quandel --help lists the options)";
  return line;
}

// The value of an option that takes one, given as "--name VALUE" or
// "--name=VALUE" (and, for a short option, "-xVALUE"); args[i] is the option.
// Empty when it is missing, which the caller reports.
std::string_view option_value(std::span<const std::string_view> args, std::size_t& i,
                              std::string_view long_name) {
  const std::string_view arg = args[i];
  // For "--menu=work" the long name has 6 characters, so arg[6] is '=' and the value starts at 7.
  // The size test comes first to keep that index inside arg.
  if (arg.starts_with("--") && arg.size() > long_name.size() && arg[long_name.size()] == '=')
    return arg.substr(long_name.size() + 1);
  // The value is the next argument, whatever it looks like; moving i on keeps the caller's loop
  // from reading it again as an option. At the end of the list i stays put and the value is empty.
  if (arg == long_name || arg.size() == 2) return i + 1 < args.size() ? args[++i] : "";
  // What is left is the joined short form: "-d/menus" gives "/menus".
  return arg.substr(2);
}

// The option as the user named it, without its value.
std::string option_name(std::string_view arg) {
  // "--directory=" is named "--directory", and a short option is cut to its first two characters.
  return std::string(arg.starts_with("--") ? arg.substr(0, arg.find('=')) : arg.substr(0, 2));
}

}  // namespace

CommandLine parse_command_line(std::span<const std::string_view> args) {
  CommandLine line;
  bool options_end = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // No plain arguments are taken, so a lone "-", an empty argument and anything after "--" end
    // here.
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
    } else if (arg.starts_with("-d") || arg == "--directory" || arg.starts_with("--directory=")) {
      // The exact name and the name with '=' are tested apart, so that "--directoryx" is still an
      // unknown option.
      line.directory = option_value(args, i, "--directory");
      if (line.directory.empty())
        return mistake("option '" + option_name(arg) + "' needs a directory");
    } else if (arg == "--menu" || arg.starts_with("--menu=")) {
      line.menu = option_value(args, i, "--menu");
      if (line.menu.empty()) return mistake("option '--menu' needs a menu's name");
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
