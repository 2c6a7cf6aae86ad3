#pragma once
// Finding the file a program name stands for, the DOS way: the current
// directory first, then each element of PATH; without an extension NAME.COM,
// NAME.EXE and then NAME itself. Names are looked up without regard to case.
#include <string>

namespace launch {

// The command processor: COMSPEC, else SHELL, else /bin/sh (an empty
// variable counts as unset).
std::string command_processor();

// Rewrites name in place to the name found; an empty name stands for the
// command processor. A name with a drive or directory is never searched
// along PATH.
bool find_program(std::string& name);

// Tries name + ".COM", name + ".EXE", then name itself; leaves the form
// found, the name unchanged otherwise.
bool try_com_exe(std::string& name);

}  // namespace launch
