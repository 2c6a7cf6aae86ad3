#pragma once
// The terminal input decoder: a push parser fed with the bytes as they arrive
// and the time, giving key codes and pointer events. Pure: no I/O, no clock
// of its own.
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/keys.h"

namespace platform {

struct InputEvent {
  enum class Kind { Key, Pointer };
  Kind kind = Kind::Key;
  KeyCode key = 0;  // Kind::Key
  // Kind::Pointer: 0-based cell and what happened.
  int col = 0;
  int row = 0;
  enum class Action { Motion, LeftPress, RightPress, Release };
  Action action = Action::Motion;
};

struct DecoderOptions {
  std::int64_t esc_delay_ms = 25;
  // Key sequences that terminfo names for this terminal, consulted before the
  // built-in table (for example the Linux console's F1-F5 and its kf11/kf12).
  // The longest match wins; empty strings and a lone Esc are ignored. Keys
  // only: mouse reports (kmous) are decoded by their own grammar.
  std::vector<std::pair<std::string, KeyCode>> terminfo_keys;
};

class Decoder {
 public:
  explicit Decoder(DecoderOptions options = {});
  // Appends the events that the bytes complete. A sequence that may still
  // continue is held until more bytes come or its deadline passes; held bytes
  // whose deadline has already passed at now_ms are delivered first.
  void feed(std::string_view bytes, std::int64_t now_ms, std::vector<InputEvent>& out);
  // When held bytes must be delivered as they are (a lone Esc), if any are held.
  std::optional<std::int64_t> deadline() const;
  // Delivers held bytes whose deadline has passed at now_ms.
  void expire(std::int64_t now_ms, std::vector<InputEvent>& out);

 private:
  // Decodes held bytes; with `final`, a sequence that could still continue is
  // taken as the keys its bytes were. Returns how many bytes were used.
  std::size_t decode(bool final, std::vector<InputEvent>& out);
  // The length of the longest terminfo key at the start of `bytes` (0 none),
  // or nothing when a longer one could still arrive.
  std::optional<std::size_t> terminfo_match(std::string_view bytes, bool final, KeyCode& key) const;

  DecoderOptions options_;
  std::bitset<256> terminfo_first_;  // first bytes of the terminfo keys
  std::string held_;
  std::int64_t held_since_ = 0;
};

}  // namespace platform
