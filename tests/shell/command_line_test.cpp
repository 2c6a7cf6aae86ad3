// The command line: what each form of the arguments asks for, and the texts
// it prints.
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace shell {
namespace {

using Action = CommandLine::Action;

// A table of argument lists run through parse_command_line. Arguments are read from left to right
// and the first decisive one settles the action: "--help --bogus" is Help, while "--bogus --help"
// is Error. A repeated option keeps its last value, and an option that needs a value takes the
// next argument even when it begins with a dash, so "-d -h" gives the directory "-h".
TEST(CommandLine, EachFormOfTheArgumentsAsksForItsAction) {
  struct Case {
    std::vector<std::string_view> args;
    Action action;
    std::string directory;
    std::string error;  // a part of the one line, for Error
    // Defaulted so that rows without --menu can leave it off; they still check that the menu comes
    // back empty.
    std::string menu = "";
  };
  const std::vector<Case> cases = {
      {{}, Action::Run, "", ""},
      {{"-d", "menus"}, Action::Run, "menus", ""},
      {{"--directory", "/srv/menus"}, Action::Run, "/srv/menus", ""},
      {{"--directory=/srv/menus"}, Action::Run, "/srv/menus", ""},
      {{"-dmenus"}, Action::Run, "menus", ""},
      {{"-d", "a", "-d", "b"}, Action::Run, "b", ""},
      {{"-d", "-h"}, Action::Run, "-h", ""},
      {{"--"}, Action::Run, "", ""},
      {{"-h"}, Action::Help, "", ""},
      {{"--help", "--bogus"}, Action::Help, "", ""},
      {{"-d", "x", "--version"}, Action::Version, "x", ""},
      {{"--bogus", "--help"}, Action::Error, "", "unknown option '--bogus'"},
      {{"-x"}, Action::Error, "", "unknown option '-x'"},
      {{"--help=yes"}, Action::Error, "", "unknown option '--help=yes'"},
      {{"--dir", "x"}, Action::Error, "", "unknown option '--dir'"},
      {{"-d"}, Action::Error, "", "option '-d' needs a directory"},
      {{"--directory", ""}, Action::Error, "", "option '--directory' needs a directory"},
      {{"--directory="}, Action::Error, "", "option '--directory' needs a directory"},
      {{"--menu", "Games"}, Action::Run, "", "", "Games"},
      {{"-d", "x", "--menu=my games"}, Action::Run, "x", "", "my games"},
      {{"--menu", "a", "--menu", "b"}, Action::Run, "", "", "b"},
      {{"--menu", "-d"}, Action::Run, "", "", "-d"},
      {{"--menu"}, Action::Error, "", "option '--menu' needs a menu's name"},
      {{"--menu="}, Action::Error, "", "option '--menu' needs a menu's name"},
      {{"--menus", "x"}, Action::Error, "", "unknown option '--menus'"},
      {{"menus"}, Action::Error, "", "unexpected argument 'menus'"},
      {{"-"}, Action::Error, "", "unexpected argument '-'"},
      {{"--", "-h"}, Action::Error, "", "unexpected argument '-h'"},
  };
  for (const Case& c : cases) {
    std::string name;
    for (const std::string_view a : c.args) name += std::string(a) + " ";
    SCOPED_TRACE(name);
    const CommandLine line = parse_command_line(c.args);
    EXPECT_EQ(line.action, c.action);
    // Directory and menu are compared only for the other actions, so an Error row says nothing
    // about what was parsed before the mistake.
    if (c.action == Action::Error) {
      EXPECT_TRUE(line.error.starts_with("quandel: ")) << line.error;
      EXPECT_NE(line.error.find(c.error), std::string::npos) << line.error;
      EXPECT_EQ(line.error.find('\n'), std::string::npos) << line.error;
    } else {
      EXPECT_EQ(line.directory, c.directory);
      EXPECT_EQ(line.menu, c.menu);
    }
  }
}

TEST(CommandLine, HelpFitsAnEightyColumnTerminalAndTheVersionIsTheTitles) {
  std::string_view text = usage_text();
  // Must stop the test on failure: without a final newline, find would return npos, end + 1 would
  // wrap to 0, and the loop below would never shorten the text.
  ASSERT_TRUE(text.ends_with('\n'));
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    // The newline's index equals the line's length, so 79 leaves the last of 80 columns free.
    EXPECT_LE(end, 79u) << text.substr(0, end);
    text.remove_prefix(end + 1);
  }
  // The version the title line and the About box show.
  EXPECT_EQ(version_text(), "Quandel 4.03\n");
}

}  // namespace
}  // namespace shell
