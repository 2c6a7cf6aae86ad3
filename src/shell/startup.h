#pragma once
// The program's start-up sequence and its ways of ending.

namespace shell {

// Runs the launcher on the installed back end; ends only through
// platform::exit_program.
[[noreturn]] void run();

void save_menu_and_exit(int index);
void exit_no_save(int index);

}  // namespace shell
