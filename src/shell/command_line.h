#pragma once
// The launcher's command line: what the arguments ask for, and the texts
// that --help and --version print.
#include <span>
#include <string>
#include <string_view>

namespace shell {

// The exit code of a command line the launcher does not understand.
inline constexpr int EXIT_USAGE = 2;

struct CommandLine {
  enum class Action { Run, Help, Version, Error };
  Action action = Action::Run;
  std::string directory;  // -d DIR; empty when not given
  std::string menu;       // --menu NAME; empty when not given
  bool locked = false;    // --locked
  std::string error;      // for Error: one line, without its line feed
};

// The arguments after the program's name, read in order: the first of
// --help, --version or a mistake decides; a later -d or --menu replaces an
// earlier one.
CommandLine parse_command_line(std::span<const std::string_view> args);

std::string_view usage_text();
std::string_view version_text();

}  // namespace shell
