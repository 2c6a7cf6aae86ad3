#pragma once
// The one wait for input: get_key keeps the clock running, lets the screen
// blanker start, turns mouse events into keys and carries the F1 hot key.
#include <cstdint>
#include <string_view>

#include "platform/keys.h"

namespace ui {

using platform::KeyCode;

// Turns the recorded mouse event into a key; 0 means the event is ignored.
using MouseHook = KeyCode (*)();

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

KeyCode get_key();
void beep();
// Discards every key waiting in the keyboard buffer.
void flush_keyboard();
// Seconds since 1970 on the platform clock.
std::int32_t now_seconds();

}  // namespace ui
