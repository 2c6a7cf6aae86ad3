#pragma once
// The mouse: the driver calls (made only when a driver is present), the
// event routine that records an event, and the hooks that turn an event into
// a key code. The terminal's own pointer is the mouse pointer, so there is
// nothing to show or hide.
#include <cstdint>

#include "platform/keys.h"

namespace ui {

// The driver reports positions in pixels, 8 to a text cell.
inline constexpr int CELL_PIXELS = 8;

// One event as the driver reports it.
struct MouseEvent {
  std::uint16_t mouse_event = 0;           // condition bits 1 moved, 2 left, 8 right
  std::uint16_t mouse_x = 0, mouse_y = 0;  // pixels, 8 per cell
  // The 0-based cell.
  int col() const { return mouse_x / CELL_PIXELS; }
  int row() const { return mouse_y / CELL_PIXELS; }
};

// A run of cells on one screen row, 0-based, such as an answer word that a
// click chooses.
struct CellSpan {
  int row, first_col, last_col;
  bool hit(const MouseEvent& click) const {
    return click.row() == row && click.col() >= first_col && click.col() <= last_col;
  }
};

struct MouseState {
  bool mouse_present = false;  // a driver was found at start-up
  MouseEvent event;            // the last one the driver reported
  bool mouse_pending = false;  // event not yet taken by the key loop
  std::int16_t grid_ref_row = 1, grid_ref_col = 1;
};
extern MouseState mouse;

bool detect_mouse();
std::uint16_t mouse_reset();
void mouse_set_position(int x, int y);
void mouse_set_vertical_range(int min_y, int max_y);
void mouse_set_handler(int event_mask);
void mouse_event_routine(int condition, int x, int y);

// The hooks the key loop hands each event to; 0 means no key.
platform::KeyCode main_mouse_hook(const MouseEvent& event);
platform::KeyCode grid_mouse_hook(const MouseEvent& event);

// Handler 0Bh, main_mouse_hook, rows 2 to 19; with no driver
// the hook is none and no driver call is made.
void standard_mouse_setup();

}  // namespace ui
