#pragma once
// Running a program while the launcher waits: the name search, the swap
// file that keeps the launcher's screen image during the run, the child
// process, and the result the callers turn into messages.
#include <string_view>

#include "launch/program_result.h"
#include "launch/program_search.h"

namespace launch {

// program: a name or path, empty for the command processor. tail: the
// command tail ("/c TEXT" for the command processor). The screen image goes
// to the swap file while the program runs with the launcher's environment;
// there is no expanded memory and no memory to hand over on Linux, so every
// run is the same. first: where a bare program name is looked for before
// PATH.
ProgramResult swap_exec(std::string_view program, std::string_view tail,
                        FirstPlace first = FirstPlace::WorkDir);

}  // namespace launch
