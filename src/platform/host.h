#pragma once
// What the program needs from the host before a back end is installed: the
// environment, the standard streams, whether it runs on a terminal, and
// entering its working directory.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

std::optional<std::string> host_env(std::string_view name);
// Standard input and standard output are both a terminal.
bool has_terminal();
// Write the whole text; false when it could not be written.
bool print_out(std::string_view text);
bool print_err(std::string_view text);
// The host path names the running program itself (the same file as
// /proc/self/exe): a launcher that is the user's login shell is SHELL.
bool names_this_program(const std::string& host_path);
// Makes dir (a host path) the current directory; empty, or why it failed.
std::string enter_dir(const std::string& dir);

}  // namespace platform
