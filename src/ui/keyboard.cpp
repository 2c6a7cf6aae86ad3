// The key loop: idle work while nothing arrives, mouse events through the
// current hook, and the help hot key.
#include "ui/keyboard.h"

#include "platform/platform.h"
#include "ui/clock.h"
#include "ui/mouse.h"

namespace ui {

KeyLoopState key_loop;

namespace {

// The next whole second, when the clock needs redrawing.
std::int64_t next_second_ms() {
  return (platform::now_ms() / 1000 + 1) * 1000;
}

bool is_hot_key(KeyCode key) {
  return key == key_loop.hot_key_code && key_loop.hot_key_handler != nullptr &&
         !key_loop.hot_key_busy;
}

}  // namespace

KeyEvent get_key_event() {
  for (;;) {
    if (key_loop.idle_check != nullptr) key_loop.idle_check();
    show_time();
    KeyEvent in;
    if (mouse.mouse_pending) {
      key_loop.last_activity = now_seconds();
      mouse.mouse_pending = false;
      in.mouse = mouse.event;
      if (key_loop.mouse_hook != nullptr) {
        in.key = key_loop.mouse_hook(in.mouse);
        if (in.key == 0) continue;
      }
    } else if (platform::key_waiting()) {
      in.key = platform::take_key();
      key_loop.last_activity = now_seconds();
    } else {
      // Looking for keys may have taken in a mouse event; it is handled on
      // the next pass rather than after the wait.
      if (!mouse.mouse_pending) platform::wait_input(next_second_ms(), platform::WaitKind::Idle);
      continue;
    }
    if (is_hot_key(in.key)) {
      key_loop.hot_key_busy = true;
      key_loop.hot_key_handler();
      key_loop.hot_key_busy = false;
      continue;
    }
    return in;
  }
}

KeyCode get_key() {
  return get_key_event().key;
}

void beep() {
  platform::beep();
}

void flush_keyboard() {
  platform::flush_keys();
}

std::int32_t now_seconds() {
  return static_cast<std::int32_t>(platform::now_ms() / 1000);
}

}  // namespace ui
