#pragma once
// How a program run ended, as the launcher reports it: the kind of end with
// its return code, DOS error code, signal or refused character.
#include <cstdint>

#include "platform/platform.h"

namespace launch {

struct ProgramResult {
  enum class End : std::uint8_t {
    Exited,          // code: the program's return code
    Signaled,        // signal: the signal that ended it
    NotFound,        // no program file of that name: nothing ran
    NotStarted,      // code: the DOS error code of why it could not start
    SwapNotWritten,  // the swap file could not be written: nothing ran
    // refused: what made the tail shell syntax ('|', ';', '$' for "$(", an
    // open quote, 0 for an expansion that fails); nothing is ever run through
    // a shell by surprise.
    TailRefused,
  };
  End end = End::Exited;
  int code = 0;
  int signal = 0;
  char refused = 0;
  // The swap file could not be read back after the run: the launcher went on
  // from its own memory, which a child process cannot touch.
  bool swap_not_read = false;

  // The program ran (and ended one way or another), rather than not starting.
  [[nodiscard]] bool ran() const { return end == End::Exited || end == End::Signaled; }
  // It ended with code 0 and the launcher came back whole: nothing to report.
  [[nodiscard]] bool clean() const { return end == End::Exited && code == 0 && !swap_not_read; }

  friend bool operator==(const ProgramResult&, const ProgramResult&) = default;
};

// The result for how a child ended.
ProgramResult child_result(const platform::ChildResult& child);

}  // namespace launch
