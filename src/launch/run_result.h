#pragma once
// The message for a program run's result, shown in the error box.
#include <cstdint>
#include <string>

namespace launch {

// The text for a non-zero swap_exec result; empty when there is none.
std::string run_result_text(std::uint16_t result);

// Shows run_result_text in the error box, if there is one; parameters
// refused as shell syntax get a notice that says why and what to do instead.
void show_run_result(std::uint16_t result);

}  // namespace launch
