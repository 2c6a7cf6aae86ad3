#pragma once
// The storm's input: seeded random keys, clicks, double clicks, pointer
// moves and pauses, weighted so that they reach the deep screens, put into
// the fake's script, and written out so that a failure can be read and
// replayed.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "storm/random.h"

namespace storm {

struct Event {
  enum class Kind { Key, Click, DoubleClick, RightClick, Move, Pause };
  Kind kind = Kind::Key;
  platform::KeyCode key = 0;
  int col = 0, row = 0;  // 0-based cell
  std::int64_t ms = 0;   // a pause
};

std::vector<Event> make_script(Random& random, int count);

// Queues the events in the fake's script; a double click is two presses
// 100 ms apart.
void push_script(const std::vector<Event>& events);

// "Alt+M Down Enter "ab" click(12,7) pause(190s) ...".
std::string describe(const std::vector<Event>& events);

// How many milliseconds the script pauses in all.
std::int64_t pause_ms(const std::vector<Event>& events);

}  // namespace storm
