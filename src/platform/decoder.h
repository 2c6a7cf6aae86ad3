#pragma once
// The terminal input decoder: a push parser fed with the bytes as they arrive
// and the time, giving key codes and pointer events. Pure: no I/O, no clock
// of its own.
#include <array>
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

// A mode's state as DECRPM reports it.
enum class ModeState : unsigned { Unknown = 0, Set = 1, Reset = 2, AlwaysSet = 3, AlwaysReset = 4 };

// What the user did, or a terminal's answer to a query the launcher sent.
struct InputEvent {
  // ModeReport: a DEC private mode's state (DECRPM, the answer to DECRQM).
  // Attributes: the primary device attributes (DA1), which every terminal
  // answers, so they mark the end of the answers to the queries before it.
  // CursorReport: the cursor's place (CPR); on the first row only while
  // one is expected (expect_cursor_report), since there the same bytes are
  // F3 with modifiers. Untypable: a character typed or pasted that code
  // page 437 lacks, which gets the bell rather than vanishing.
  enum class Kind { Key, Pointer, ModeReport, Attributes, CursorReport, Untypable };
  Kind kind = Kind::Key;
  KeyCode key = 0;  // Kind::Key
  // Kind::Pointer and Kind::CursorReport: 0-based cell; for a pointer, what
  // happened.
  int col = 0;
  int row = 0;
  enum class Action { Motion, LeftPress, RightPress, Release };
  Action action = Action::Motion;
  // Kind::ModeReport: the mode and its state as DECRPM numbers it.
  unsigned mode = 0;
  ModeState mode_state = ModeState::Unknown;
};

struct DecoderOptions {
  std::int64_t esc_delay_ms = 25;
  // Key sequences that terminfo names for this terminal, consulted before the
  // built-in table (for example the Linux console's F1-F5 and its kf11/kf12).
  // The longest match wins; empty strings and a lone Esc are ignored. Keys
  // only: mouse reports (kmous) are decoded by their own grammar.
  std::vector<std::pair<std::string, KeyCode>> terminfo_keys;
  // A terminal whose character set is not UTF-8: the code page 437 code
  // (80h-FFh) of each byte 80h-FFh in its set, 0 where it has none, so the
  // byte is Untypable. Empty: the terminal sends UTF-8.
  std::optional<std::array<std::uint8_t, 128>> high_bytes;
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
  // A cursor position query was sent: the next report is taken as its
  // answer, even one on the first row (CSI 1;m R) and one that terminfo
  // names as a key.
  void expect_cursor_report() { ++cursor_reports_expected_; }
  // The terminal's answer to the questions sent has come: a report it has
  // not sent by now will not come.
  void forget_expected_reports() { cursor_reports_expected_ = 0; }

 private:
  std::size_t decode_units(bool final, std::vector<InputEvent>& out);
  // Turns the cursor reports among out[from..] into answers to the queries
  // sent or, on the first row when none is expected, into F3 keys.
  void resolve_reports(std::vector<InputEvent>& out, std::size_t from);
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
  int cursor_reports_expected_ = 0;
};

}  // namespace platform
