// Feeds arbitrary bytes to the terminal input decoder: it must not crash,
// must deliver everything it holds at the deadline, must give only valid
// events, and must decode the same bytes the same way however they are split.
// The first byte of an input chooses: bit 0 the terminfo keys, bits 1-3 the
// size of the pieces less one, bits 4-7 the milliseconds between pieces.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "platform/decoder.h"

namespace {

using fuzz::check;
using platform::Decoder;
using platform::DecoderOptions;
using platform::InputEvent;

DecoderOptions options(bool with_terminfo) {
  DecoderOptions o;
  if (with_terminfo) {
    o.terminfo_keys = {{"\x1b[[A", 315}, {"\x1b[23~", 340}, {"\x1b[[A1", 400}, {"\x7f", 8}};
  }
  return o;
}

void check_events(const std::vector<InputEvent>& events) {
  for (const InputEvent& e : events) {
    check(e.kind == InputEvent::Kind::Key ? e.key != 0 : e.col >= 0 && e.row >= 0,
          "every event is a key or a pointer on a cell");
  }
}

bool same(const std::vector<InputEvent>& a, const std::vector<InputEvent>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].kind != b[i].kind || a[i].key != b[i].key || a[i].col != b[i].col ||
        a[i].row != b[i].row || a[i].action != b[i].action || a[i].mode != b[i].mode ||
        a[i].mode_state != b[i].mode_state) {
      return false;
    }
  }
  return true;
}

// All bytes at one moment, in pieces of `piece` bytes, then the deadline.
std::vector<InputEvent> decode_split(std::string_view input, std::size_t piece, bool terminfo) {
  Decoder decoder(options(terminfo));
  std::vector<InputEvent> out;
  for (std::size_t i = 0; i < input.size(); i += piece)
    decoder.feed(input.substr(i, piece), 0, out);
  if (const auto deadline = decoder.deadline()) decoder.expire(*deadline, out);
  check(!decoder.deadline(), "the deadline delivers everything held");
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool terminfo = (data[0] & 1) != 0;
  const std::size_t piece = ((data[0] >> 1) & 7) + 1;
  const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);

  const std::vector<InputEvent> whole = decode_split(input, input.size() + 1, terminfo);
  check_events(whole);
  // Splitting cannot matter while no sequence is long enough to be broken off.
  if (input.size() <= 256) {
    check(same(whole, decode_split(input, 1, terminfo)), "byte by byte decodes the same");
    check(same(whole, decode_split(input, piece, terminfo)), "in pieces decodes the same");
  }

  // With time passing between the pieces, deadlines fall in between.
  Decoder decoder(options(terminfo));
  std::vector<InputEvent> out;
  std::int64_t now = 0;
  for (std::size_t i = 0; i < input.size(); i += piece) {
    decoder.feed(input.substr(i, piece), now, out);
    now += data[0] >> 4;
    if (const auto deadline = decoder.deadline(); deadline && *deadline <= now) {
      decoder.expire(now, out);
      check(!decoder.deadline(), "a passed deadline delivers everything held");
    }
  }
  check_events(out);
  return 0;
}
