// The mouse driver calls and the event routine.
#include "ui/mouse.h"

#include "platform/platform.h"
#include "ui/keyboard.h"

namespace ui {

MouseState mouse;

namespace {

constexpr std::uint16_t DRIVER_INSTALLED = 0xFFFF;
// Moves and both presses; the pointer kept on screen rows 2 to 19.
constexpr int STANDARD_EVENTS =
    platform::MOUSE_MOVED | platform::MOUSE_LEFT | platform::MOUSE_RIGHT;
constexpr int POINTER_TOP = (2 - 1) * CELL_PIXELS, POINTER_BOTTOM = (19 - 1) * CELL_PIXELS;

bool present() {
  return mouse.mouse_present;
}

}  // namespace

bool detect_mouse() {
  return platform::mouse_detect();
}

std::uint16_t mouse_reset() {
  if (!present()) return 0;
  platform::mouse_reset();
  return DRIVER_INSTALLED;
}

void mouse_set_position(int x, int y) {
  if (present()) platform::mouse_set_position(x, y);
}

void mouse_set_vertical_range(int min_y, int max_y) {
  if (present()) platform::mouse_set_vertical_range(min_y, max_y);
}

void mouse_set_handler(int event_mask) {
  if (present()) platform::mouse_set_handler(event_mask, mouse_event_routine);
}

void mouse_event_routine(int condition, int x, int y) {
  // A terminal hands over a press and the motion after it in one read; the
  // motion must not wipe out a press that has not been handled yet.
  if (mouse.mouse_pending && condition == platform::MOUSE_MOVED &&
      (mouse.event.mouse_event & (platform::MOUSE_LEFT | platform::MOUSE_RIGHT)) != 0)
    return;
  mouse.event = {static_cast<std::uint16_t>(condition), static_cast<std::uint16_t>(x),
                 static_cast<std::uint16_t>(y)};
  mouse.mouse_pending = true;
}

void standard_mouse_setup() {
  if (!present()) {
    key_loop.mouse_hook = nullptr;
    return;
  }
  mouse_set_handler(STANDARD_EVENTS);
  key_loop.mouse_hook = main_mouse_hook;
  mouse_set_vertical_range(POINTER_TOP, POINTER_BOTTOM);
}

}  // namespace ui
