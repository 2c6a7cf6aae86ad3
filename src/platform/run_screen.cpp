/*
 * Judges, from what the terminal reported after a run, whether output is left to read and whether
 * the alternate screen was left. A definite mode report outranks the comparison with the saved
 * cursor, which decides only without one.
 */
#include "platform/run_screen.h"

namespace platform {

namespace {

bool answered(ModeState state) {
  return state == ModeState::Set || state == ModeState::Reset || state == ModeState::AlwaysSet;
}

bool back_at_saved_cursor(const RunScreen& s) {
  // With either position missing this is false, so the alternate screen counts as not left.
  if (!s.cursor || !s.saved_cursor || s.cursor->row != s.saved_cursor->row) return false;
  return s.cursor->col == s.saved_cursor->col || s.cursor->col == 0;
}

}  // namespace

bool left_alternate_screen(const RunScreen& s) {
  if (answered(s.alternate)) return s.alternate == ModeState::Reset;
  return back_at_saved_cursor(s);
}

bool output_left(const RunScreen& s) {
  if (s.alternate == ModeState::Reset) return false;  // a full-screen program gave it back
  if (!s.cursor) return true;
  if (*s.cursor == s.start) return false;  // nothing was written, or it was cleared
  if (answered(s.alternate)) return true;
  return !back_at_saved_cursor(s);
}

}  // namespace platform
