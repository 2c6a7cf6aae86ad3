#pragma once
// The DOS-style mouse driver over the terminal's pointer: which events the
// handler asked for, the virtual pointer that mouse_set_position moves, and
// the vertical range. Pure state and functions, so tests can drive it.
#include <optional>

#include "platform/backend.h"

namespace platform {

struct MouseEvent {
  int condition = 0;  // MOUSE_MOVED, MOUSE_LEFT or MOUSE_RIGHT
  int x = 0;          // pixels, 8 per cell, 0-based
  int y = 0;
};

struct MouseDriver {
  int mask = 0;
  MouseHandler handler = nullptr;
  // The virtual pointer in pixels. While attached it sits on the real
  // pointer; mouse_set_position detaches it, a press attaches it again.
  int x = 0;
  int y = 0;
  bool attached = true;
  // The real pointer's last cell, once one is known.
  bool real_known = false;
  int real_col = 0;
  int real_row = 0;
  int min_y = 0;
  int max_y = (SCREEN_ROWS - 1) * 8;
};

inline constexpr int MOUSE_MAX_X = (SCREEN_COLS - 1) * 8;

// The state after a driver reset: no handler, full range, pointer attached.
void reset(MouseDriver& driver);
void set_position(MouseDriver& driver, int x, int y);
void set_vertical_range(MouseDriver& driver, int min_y, int max_y);
// The reports the terminal must send for a mask.
Backend::MouseReports reports_for_mask(int mask);
// Moves the pointers for a real pointer event (pressed_button 0 for motion,
// MOUSE_LEFT or MOUSE_RIGHT for a press) and gives the event the handler is
// to receive, if any.
std::optional<MouseEvent> pointer_event(MouseDriver& driver, int col, int row, int pressed_button);

}  // namespace platform
