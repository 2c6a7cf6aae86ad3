/*
 * Turns a signal number into text, trying the C library's abbreviation first, then an offset from
 * SIGRTMIN, then the bare number.
 */
#include "platform/signal_names.h"

#include <csignal>
#include <cstring>

namespace platform {

std::string signal_name(int signal_number) {
  if (const char* abbrev = sigabbrev_np(signal_number)) return std::string("SIG") + abbrev;
  if (signal_number >= SIGRTMIN && signal_number <= SIGRTMAX) {
    return "SIGRTMIN+" + std::to_string(signal_number - SIGRTMIN);
  }
  return "signal " + std::to_string(signal_number);
}

}  // namespace platform
