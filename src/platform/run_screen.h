#pragma once
// What the terminal said about its screen after a program ran, and what that
// tells: whether the program left output to read, and whether it switched
// screens itself (a full-screen program), so that the launcher's screen is
// gone.
#include <optional>

#include "platform/decoder.h"

namespace platform {

// A 0-based cell of the terminal.
struct TermPosition {
  int col = 0;
  int row = 0;
  bool operator==(const TermPosition&) const = default;
};

struct RunScreen {
  // DECRQM for the alternate screen after the run; Unknown where the
  // terminal does not answer it.
  ModeState alternate = ModeState::Unknown;
  // The cursor after the run (CPR), where the terminal answered.
  std::optional<TermPosition> cursor;
  // Where the launcher put the cursor for the program.
  TermPosition start;
  // Where leaving the alternate screen puts the cursor back: where the
  // launcher put the user's cursor before it took the screen, on the top
  // row, where no output that ends a line or scrolls ends. Programs may
  // return it to the first column of that row. None where the terminal did
  // not say where the user's cursor was.
  std::optional<TermPosition> saved_cursor;
};

// Whether the program left lines of output on the screen; where the answers
// do not tell, true (a key is cheaper than lost output).
bool output_left(const RunScreen& screen);

// Whether the terminal has left the alternate screen, as it says or as the
// cursor shows.
bool left_alternate_screen(const RunScreen& screen);

}  // namespace platform
