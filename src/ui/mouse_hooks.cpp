// The hooks that turn a mouse event into a key code.
#include "platform/platform.h"
#include "ui/mouse.h"

namespace ui {

namespace {

// The "F1 = Help" area: the menu bar row (screen row 2), from screen column 64 on.
constexpr int MENU_BAR_Y = 1 * CELL_PIXELS;
constexpr int HELP_AREA_AFTER_COL = 62;
// The grid hook's reference cell (0-based row and column), where it puts the
// pointer back: at its top-left pixel; after an upward move half a cell
// lower, and after a leftward move one cell to the right, so that the next
// small move is seen in both directions.
constexpr std::int16_t GRID_CENTRE = 10;
constexpr int CENTRE_PIXEL = GRID_CENTRE * CELL_PIXELS;
constexpr int HALF_CELL = CELL_PIXELS / 2;

}  // namespace

platform::KeyCode main_mouse_hook(const MouseEvent& event) {
  const std::uint16_t condition = event.mouse_event;
  if ((condition & platform::MOUSE_MOVED) != 0) return platform::KEY_NONE;
  if ((condition & platform::MOUSE_RIGHT) != 0) return platform::KEY_ESC;
  if ((condition & platform::MOUSE_LEFT) != 0 && event.mouse_y == MENU_BAR_Y &&
      event.col() > HELP_AREA_AFTER_COL) {
    return platform::KEY_F1;
  }
  return platform::KEY_MOUSE_CLICK;
}

// The mouse as a joystick: any motion away from the reference cell is one
// arrow key, and the pointer goes back near the centre.
platform::KeyCode grid_mouse_hook(const MouseEvent& event) {
  switch (event.mouse_event) {
    case platform::MOUSE_MOVED:
      if (event.row() > mouse.grid_ref_row) {
        mouse_set_position(CENTRE_PIXEL, CENTRE_PIXEL);
        mouse.grid_ref_row = GRID_CENTRE;
        return platform::KEY_DOWN;
      }
      if (event.row() < mouse.grid_ref_row) {
        mouse_set_position(CENTRE_PIXEL, CENTRE_PIXEL + HALF_CELL);
        mouse.grid_ref_row = GRID_CENTRE;
        return platform::KEY_UP;
      }
      if (event.col() > mouse.grid_ref_col) {
        mouse_set_position(CENTRE_PIXEL, CENTRE_PIXEL);
        mouse.grid_ref_col = GRID_CENTRE;
        return platform::KEY_RIGHT;
      }
      if (event.col() < mouse.grid_ref_col) {
        mouse_set_position(CENTRE_PIXEL + CELL_PIXELS, CENTRE_PIXEL);
        mouse.grid_ref_col = GRID_CENTRE;
        return platform::KEY_LEFT;
      }
      return platform::KEY_NONE;
    case platform::MOUSE_LEFT:
      return platform::KEY_ENTER;
    case platform::MOUSE_RIGHT:
      return platform::KEY_ESC;
    default:
      return platform::KEY_NONE;
  }
}

}  // namespace ui
