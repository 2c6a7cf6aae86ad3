/*
 * Keeps a virtual pointer in pixels apart from the real one, which is known by its cell. Real
 * events enter through pointer_event, which records the cell, moves the virtual pointer onto it or
 * by the same distance, and returns an event only when the mask asks for it. set_position and
 * set_vertical_range change the state that this works from, and both end by clamping the pointer
 * into the range.
 */
#include "platform/mouse_driver.h"

#include <algorithm>

namespace platform {

void reset(MouseDriver& driver) {
  // The real pointer's place survives a reset: the terminal's pointer has
  // not moved.
  const bool known = driver.real_known;
  const int col = driver.real_col;
  const int row = driver.real_row;
  driver = MouseDriver{};
  driver.real_known = known;
  driver.real_col = col;
  driver.real_row = row;
  if (known) {
    driver.x = col * 8;
    driver.y = row * 8;
  }
}

static void clamp_pointer(MouseDriver& driver) {
  driver.x = std::clamp(driver.x, 0, MOUSE_MAX_X);
  driver.y = std::clamp(driver.y, driver.min_y, driver.max_y);
}

void set_position(MouseDriver& driver, int x, int y) {
  driver.x = x;
  driver.y = y;
  driver.attached = false;
  clamp_pointer(driver);
}

void set_vertical_range(MouseDriver& driver, int min_y, int max_y) {
  // std::clamp needs its lower bound not above the upper one, so reversed limits are put in order
  // before they are stored.
  if (min_y > max_y) std::swap(min_y, max_y);
  const int bottom = (SCREEN_ROWS - 1) * 8;
  driver.min_y = std::clamp(min_y, 0, bottom);
  driver.max_y = std::clamp(max_y, 0, bottom);
  clamp_pointer(driver);
}

Backend::MouseReports reports_for_mask(int mask) {
  if ((mask & MOUSE_MOVED) != 0) return Backend::MouseReports::Motion;
  if ((mask & (MOUSE_LEFT | MOUSE_RIGHT)) != 0) return Backend::MouseReports::Presses;
  return Backend::MouseReports::None;
}

std::optional<MouseEvent> pointer_event(MouseDriver& driver, int col, int row, int pressed_button) {
  col = std::clamp(col, 0, SCREEN_COLS - 1);
  row = std::clamp(row, 0, SCREEN_ROWS - 1);
  // The first event has no earlier cell to measure from and counts as no movement; later, going
  // from column 10 to 12 gives 16 pixels.
  const int dx = driver.real_known ? (col - driver.real_col) * 8 : 0;
  const int dy = driver.real_known ? (row - driver.real_row) * 8 : 0;
  driver.real_known = true;
  driver.real_col = col;
  driver.real_row = row;

  if (pressed_button == MOUSE_LEFT || pressed_button == MOUSE_RIGHT) {
    const int y = row * 8;
    // The DOS pointer cannot leave the range, so nothing is pressed outside it.
    if (y < driver.min_y || y > driver.max_y) return std::nullopt;
    driver.x = col * 8;
    driver.y = y;
    driver.attached = true;
    // An unwanted press has still moved and attached the pointer by now; only the event is
    // withheld.
    if ((driver.mask & pressed_button) == 0) return std::nullopt;
    return MouseEvent{pressed_button, driver.x, driver.y};
  }
  if (pressed_button != 0) return std::nullopt;

  if (driver.attached) {
    driver.x = col * 8;
    driver.y = row * 8;
  } else {
    // A detached pointer keeps its distance from the real one: placed at x 8, it goes to 24 when
    // the real pointer moves two cells right.
    driver.x += dx;
    driver.y += dy;
  }
  clamp_pointer(driver);
  if ((driver.mask & MOUSE_MOVED) == 0) return std::nullopt;
  return MouseEvent{MOUSE_MOVED, driver.x, driver.y};
}

}  // namespace platform
