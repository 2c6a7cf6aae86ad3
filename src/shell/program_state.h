#pragma once
// Every record of every layer back at its initial values, as when the
// program starts; the tests start each case from there.

namespace shell {

void reset_program_state();

}  // namespace shell
