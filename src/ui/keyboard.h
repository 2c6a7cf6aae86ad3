#pragma once
// The one wait for input: get_key keeps the clock running, lets the screen
// blanker start, turns mouse events into keys and carries the F1 hot key.
#include <cstdint>
#include <string_view>

#include "platform/keys.h"
#include "ui/mouse.h"
#include "ui/unwind_check.h"

namespace ui {

using platform::KeyCode;

// Turns a mouse event into a key; 0 means the event is ignored.
using MouseHook = KeyCode (*)(const MouseEvent& event);

struct KeyLoopState {
  KeyCode hot_key_code = 0;
  void (*hot_key_handler)() = nullptr;
  bool hot_key_busy = false;
  // The blanker's idle check, run on every pass; it reads the time itself.
  void (*idle_check)() = nullptr;
  MouseHook mouse_hook = nullptr;  // none without a mouse
  std::int32_t last_activity = 0;  // seconds since 1970 of the last key or mouse event
  std::string_view current_topic;  // the help page F1 shows; set by whoever waits
};
extern KeyLoopState key_loop;

// F1 shows topic while the scope lasts, and the page it showed before once
// the scope ends, however it ends.
class TopicScope {
 public:
  explicit TopicScope(std::string_view topic) : remembered_(key_loop.current_topic) {
    key_loop.current_topic = topic;
  }
  ~TopicScope() {
    if (!unwind_.ending()) key_loop.current_topic = remembered_;
  }
  TopicScope(const TopicScope&) = delete;
  TopicScope& operator=(const TopicScope&) = delete;

 private:
  std::string_view remembered_;
  UnwindCheck unwind_;
};

// A key, and the mouse event it was made from (where a click was); the
// event is empty for a key from the keyboard.
struct KeyEvent {
  KeyCode key = 0;
  MouseEvent mouse;
};
KeyEvent get_key_event();
// The key of get_key_event, for waits that need no position.
KeyCode get_key();
void beep();
// Discards every key waiting in the keyboard buffer.
void flush_keyboard();
// Seconds since 1970 on the platform clock.
std::int32_t now_seconds();

}  // namespace ui
