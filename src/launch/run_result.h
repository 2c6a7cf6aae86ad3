#pragma once
// The message for a program run's result, shown in the error box.
#include <string>

#include "launch/program_result.h"

namespace launch {

// The error box's text for how a program ended; empty for an end with code
// 0 and for a refused tail, which has a notice of its own.
std::string run_result_text(const ProgramResult& result);

// Shows what there is to report about a result: a swap file not read back,
// run_result_text in the error box, or, for parameters refused as shell
// syntax, a notice that says why and what to do instead.
void show_run_result(const ProgramResult& result);

}  // namespace launch
