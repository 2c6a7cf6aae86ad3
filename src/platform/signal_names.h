#pragma once
// The name of a signal as a user knows it ("SIGINT"), for reporting how a
// child program ended.
#include <string>

namespace platform {

// "SIGINT", "SIGRTMIN+3", or "signal 70" for a number without a name.
std::string signal_name(int signal_number);

}  // namespace platform
