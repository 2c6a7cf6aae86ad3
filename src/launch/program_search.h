#pragma once
// Finding the file a program name stands for: a name with a drive or
// directory where it points; a bare one first in one place (the working
// directory, or the program's own directory made current), then in each
// element of PATH, never in the directory the user started in. Without an
// extension NAME.COM, NAME.EXE and then NAME itself. A name matches its
// exact case first, another case only when it is the only one.
#include <string>
#include <string_view>

namespace launch {

// The command processor: COMSPEC, else SHELL, else /bin/sh (an empty
// variable counts as unset).
std::string command_processor();

// Where a bare name is looked for before PATH.
enum class FirstPlace {
  WorkDir,     // where the menus and their batch files are
  CurrentDir,  // an entry's own directory, which its run has made current
};

// Rewrites name in place to the name found (a DOS path; one found in the
// working directory has it in front); an empty name stands for the command
// processor. A name with a drive or directory is never searched along PATH.
bool find_program(std::string& name, FirstPlace first = FirstPlace::WorkDir);

// Tries name + ".COM", name + ".EXE", then name itself; leaves the form
// found, the name unchanged otherwise.
bool try_com_exe(std::string& name);

// Whether the path has a drive or a directory.
bool has_place(std::string_view path);

}  // namespace launch
