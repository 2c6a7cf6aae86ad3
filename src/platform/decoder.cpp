#include "platform/decoder.h"

#include <algorithm>
#include <array>

#include "platform/key_table.h"

namespace platform {

namespace {

constexpr unsigned char ESC = 0x1B;
// A sequence held longer than this is broken off and taken as its keys: no
// terminal sends one, and the held bytes must stay bounded.
constexpr std::size_t MAX_HELD = 256;

// How far one unit of input (a character or a sequence) got.
enum class Status { Done, NeedMore, Broken };
struct Unit {
  Status status;
  std::size_t length = 0;
};

constexpr Unit done(std::size_t length) {
  return {Status::Done, length};
}
constexpr Unit NEED_MORE{Status::NeedMore};
constexpr Unit BROKEN{Status::Broken};

void emit_key(std::vector<InputEvent>& out, KeyCode key) {
  InputEvent event;
  event.key = key;
  out.push_back(event);
}

void emit_untypable(std::vector<InputEvent>& out) {
  InputEvent event;
  event.kind = InputEvent::Kind::Untypable;
  out.push_back(event);
}

// The numeric parameters of a CSI or SS3 sequence. `odd` marks bytes that no
// key sequence uses (sub-parameters, too many parameters).
struct Params {
  static constexpr std::size_t MAX = 4;
  std::array<unsigned, MAX> value{};
  std::size_t count = 0;
  bool odd = false;
};

// Reads parameter bytes (30h-3Fh) from index i; returns the index after them.
std::size_t scan_params(std::string_view s, std::size_t i, Params& p) {
  bool any = false;
  std::size_t index = 0;
  for (; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c >= '0' && c <= '9') {
      if (index < Params::MAX) {
        p.value[index] = std::min(p.value[index] * 10 + (c - '0'), 65535u);
      }
    } else if (c == ';') {
      ++index;
    } else if (c >= 0x30 && c <= 0x3F) {
      p.odd = true;
    } else {
      break;
    }
    any = true;
  }
  p.count = any ? index + 1 : 0;
  if (p.count > Params::MAX) p.odd = true;
  return i;
}

bool is_final(unsigned char c) {
  return c >= 0x40 && c <= 0x7E;
}

// An X10 or SGR mouse report. x and y are 1-based; wheel, extra and middle
// buttons give nothing.
void emit_pointer(unsigned buttons, int x, int y, bool released, bool sgr,
                  std::vector<InputEvent>& out) {
  if (x < 1 || y < 1 || (buttons & (64 | 128)) != 0) return;
  InputEvent event;
  event.kind = InputEvent::Kind::Pointer;
  event.col = x - 1;
  event.row = y - 1;
  const unsigned button = buttons & 3;
  const bool x10_release = !sgr && button == 3;  // X10 does not say which button
  if (buttons & 32) {
    event.action = InputEvent::Action::Motion;
  } else if (!x10_release && (button == 1 || button == 3)) {
    return;
  } else if (x10_release || released) {
    event.action = InputEvent::Action::Release;
  } else {
    event.action = button == 0 ? InputEvent::Action::LeftPress : InputEvent::Action::RightPress;
  }
  out.push_back(event);
}

// The terminals' answers to the launcher's queries, by the private marker,
// intermediate byte and final byte of their CSI form.
struct ReplyForm {
  char marker;
  char intermediate;  // 0: none
  char final_byte;
  InputEvent::Kind kind;
};
constexpr ReplyForm REPLIES[] = {
    {'?', '$', 'y', InputEvent::Kind::ModeReport},  // DECRPM: CSI ? mode ; state $ y
    {'?', 0, 'c', InputEvent::Kind::Attributes},    // DA1: CSI ? class ; features... c
};

// A reply of that form, or nothing: DECRPM needs exactly its two numbers;
// DA1 may carry any number of features.
void interpret_reply(char marker, const Params& p, std::string_view intermediates, char final_byte,
                     std::vector<InputEvent>& out) {
  if (intermediates.size() > 1) return;
  const char intermediate = intermediates.empty() ? 0 : intermediates[0];
  for (const ReplyForm& form : REPLIES) {
    if (form.marker != marker || form.intermediate != intermediate || form.final_byte != final_byte)
      continue;
    InputEvent event;
    event.kind = form.kind;
    if (form.kind == InputEvent::Kind::ModeReport) {
      if (p.odd || p.count != 2) return;
      event.mode = p.value[0];
      event.mode_state = p.value[1] <= 4 ? static_cast<ModeState>(p.value[1]) : ModeState::Unknown;
    }
    out.push_back(event);
    return;
  }
}

// A complete CSI sequence: what it means, if it is a key, a mouse report or
// a reply.
void interpret_csi(char marker, const Params& p, std::string_view intermediates, char final_byte,
                   std::vector<InputEvent>& out) {
  if (marker != 0 && marker != '<') {
    interpret_reply(marker, p, intermediates, final_byte, out);
    return;
  }
  if (p.odd || !intermediates.empty()) return;
  if (marker == '<') {
    if ((final_byte == 'M' || final_byte == 'm') && p.count == 3) {
      emit_pointer(p.value[0], static_cast<int>(p.value[1]), static_cast<int>(p.value[2]),
                   final_byte == 'm', true, out);
    }
    return;
  }
  // modifyOtherKeys: CSI 27;m;c ~, and its other format CSI c;m u.
  const bool other_tilde = final_byte == '~' && p.count == 3 && p.value[0] == 27;
  if (other_tilde || (final_byte == 'u' && p.count >= 1 && p.count <= 2)) {
    const unsigned code = other_tilde ? p.value[2] : p.value[0];
    const unsigned mod_param = other_tilde ? p.value[1] : p.count == 2 ? p.value[1] : 1;
    if (const auto key = modified_character_key(code, modifiers_from_param(mod_param))) {
      emit_key(out, *key);
    }
    return;
  }
  unsigned rxvt_mods = 0;
  switch (final_byte) {
    case 'Z':
      emit_key(out, KEY_SHIFT_TAB);
      return;
    case 'a':
      emit_key(out, KEY_UP);  // rxvt's Shift+arrows
      return;
    case 'b':
      emit_key(out, KEY_DOWN);
      return;
    case 'c':
      emit_key(out, KEY_RIGHT);
      return;
    case 'd':
      emit_key(out, KEY_LEFT);
      return;
    case '$':
      rxvt_mods = MOD_SHIFT;
      break;
    case '^':
      rxvt_mods = MOD_CTRL;
      break;
    case '@':
      rxvt_mods = MOD_CTRL | MOD_SHIFT;
      break;
    case '~':
      break;
    default: {
      if (p.count > 2) return;
      const auto key = final_byte_key(final_byte);
      // CSI row;col R answers a cursor position query; with row 1 it is
      // also F3 with modifiers, which the decoder settles (resolve_reports).
      if (final_byte == 'R' && p.count == 2) {
        if (p.value[0] == 0 || p.value[1] == 0) return;
        InputEvent event;
        event.kind = InputEvent::Kind::CursorReport;
        event.row = static_cast<int>(p.value[0]) - 1;
        event.col = static_cast<int>(p.value[1]) - 1;
        if (p.value[0] == 1) event.key = ext_key_code(*key, modifiers_from_param(p.value[1]));
        out.push_back(event);
        return;
      }
      if (!key) return;
      const unsigned mod_param = p.count == 2 ? p.value[1] : p.value[0];
      emit_key(out, ext_key_code(*key, modifiers_from_param(mod_param)));
      return;
    }
  }
  // CSI n ~, CSI n;m ~ and rxvt's CSI n $ ^ @.
  if (p.count == 0 || p.count > (rxvt_mods != 0 ? 1u : 2u)) return;
  const auto key = tilde_key(p.value[0]);
  if (!key) return;  // also the paste markers 200 and 201
  const unsigned mods =
      rxvt_mods | key->implied_mods | (p.count == 2 ? modifiers_from_param(p.value[1]) : 0);
  emit_key(out, ext_key_code(key->key, mods));
}

// Whether s starts with a whole CSI row ; col R.
bool is_cursor_report(std::string_view s) {
  if (!s.starts_with("\x1b[")) return false;
  std::size_t i = 2;
  int fields = 1;
  for (; i < s.size(); ++i) {
    if (s[i] == ';') {
      ++fields;
    } else if (s[i] < '0' || s[i] > '9') {
      break;
    }
  }
  return i < s.size() && s[i] == 'R' && fields == 2;
}

// s starts with ESC [.
Unit parse_csi(std::string_view s, std::vector<InputEvent>& out) {
  if (s.size() < 3) return NEED_MORE;
  if (s[2] == 'M') {  // X10 report: three raw bytes, each offset by 32
    if (s.size() < 6) return NEED_MORE;
    const auto b = static_cast<unsigned char>(s[3]);
    if (b >= 32) {
      emit_pointer(b - 32u, static_cast<unsigned char>(s[4]) - 32,
                   static_cast<unsigned char>(s[5]) - 32, false, false, out);
    }
    return done(6);
  }
  if (s[2] == '[') {  // the Linux console's F1-F5
    if (s.size() < 4) return NEED_MORE;
    if (!is_final(static_cast<unsigned char>(s[3]))) return BROKEN;
    if (const auto key = linux_console_key(s[3])) emit_key(out, ext_key_code(*key, 0));
    return done(4);
  }
  std::size_t i = 2;
  char marker = 0;
  if (s[i] >= '<' && s[i] <= '?') marker = s[i++];
  Params p;
  i = scan_params(s, i, p);
  if (i == s.size()) return NEED_MORE;
  // rxvt ends a plain key number with $ (Shift), though $ is an intermediate.
  if (s[i] == '$' && marker == 0 && p.count == 1 && !p.odd) {
    interpret_csi(marker, p, {}, '$', out);
    return done(i + 1);
  }
  const std::size_t intermediates_at = i;
  while (i < s.size() && s[i] >= 0x20 && s[i] <= 0x2F) ++i;
  if (i == s.size()) return NEED_MORE;
  if (!is_final(static_cast<unsigned char>(s[i]))) return BROKEN;
  interpret_csi(marker, p, s.substr(intermediates_at, i - intermediates_at), s[i], out);
  return done(i + 1);
}

// s starts with ESC O.
Unit parse_ss3(std::string_view s, std::vector<InputEvent>& out) {
  Params p;
  const std::size_t i = scan_params(s, 2, p);
  if (i == s.size()) return NEED_MORE;
  const char final_byte = s[i];
  if (!is_final(static_cast<unsigned char>(final_byte))) return BROKEN;
  if (p.odd) return done(i + 1);
  const unsigned mods = p.count > 0 ? modifiers_from_param(p.value[p.count - 1]) : 0;
  if (const auto key = final_byte_key(final_byte)) {
    emit_key(out, ext_key_code(*key, mods));
  } else if (final_byte >= 'a' && final_byte <= 'd') {  // rxvt's Ctrl+arrows
    constexpr std::array<ExtKey, 4> ARROWS = {ExtKey::Up, ExtKey::Down, ExtKey::Right,
                                              ExtKey::Left};
    emit_key(out, ext_key_code(ARROWS[static_cast<std::size_t>(final_byte - 'a')], MOD_CTRL));
  } else if (const auto pad = keypad_key(final_byte)) {
    emit_key(out, *pad);
  }
  return done(i + 1);
}

// s starts with ESC and the introducer of a control string (OSC, DCS, SOS,
// PM, APC), which runs to BEL or ESC \. The same bytes are Alt+Shift+P,
// Alt+Shift+X and so on, so an unfinished string is held and broken off at
// the deadline; an Esc inside that does not end it breaks it off at once.
Unit parse_string(std::string_view s) {
  for (std::size_t i = 2; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c == 0x07) return done(i + 1);
    if (c == ESC) {
      if (i + 1 == s.size()) return NEED_MORE;
      return s[i + 1] == '\\' ? done(i + 2) : BROKEN;
    }
  }
  return NEED_MORE;
}

Unit parse_escape(std::string_view s, std::vector<InputEvent>& out) {
  if (s.size() < 2) return NEED_MORE;
  switch (s[1]) {
    case '\x1b':
      emit_key(out, KEY_ESC);  // Esc Esc: the first is Esc at once
      return done(1);
    case '[':
      return parse_csi(s, out);
    case 'O':
      return parse_ss3(s, out);
    case 'P':
    case 'X':
    case ']':
    case '^':
    case '_':
      return parse_string(s);
    default:
      return BROKEN;  // Esc and one key: Alt+key, or both keys
  }
}

// s starts with a byte 80h-FFh.
Unit parse_utf8(std::string_view s, std::vector<InputEvent>& out) {
  const auto lead = static_cast<unsigned char>(s[0]);
  std::size_t length = 0;
  char32_t cp = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    cp = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    cp = lead & 0x0Fu;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    cp = lead & 0x07u;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
  } else {
    return BROKEN;
  }
  for (std::size_t k = 1; k < length; ++k) {
    if (k == s.size()) return NEED_MORE;
    const auto c = static_cast<unsigned char>(s[k]);
    if (c < low || c > high) return BROKEN;
    cp = (cp << 6) | (c & 0x3Fu);
    low = 0x80;
    high = 0xBF;
  }
  if (const auto key = character_key(cp)) {
    emit_key(out, *key);
  } else {
    emit_untypable(out);
  }
  return done(length);
}

// A byte below 80h outside a sequence.
KeyCode plain_key(unsigned char c) {
  switch (c) {
    case 0x00:
      return 256 + 3;  // Ctrl+@ (Ctrl+2)
    case '\n':
      return KEY_ENTER;
    case 0x7F:
      return KEY_BACKSPACE;
    default:
      return c;
  }
}

// The bytes of a sequence that broke off, as the keys they were: Esc and the
// next byte as Alt+key when that has a code (else Esc alone); a byte that
// begins no character as Alt+letter when its low seven bits are a letter
// (the meta bit), unless it is a lead byte followed by a continuation byte
// (damaged UTF-8); otherwise nothing. Returns how many bytes were used.
std::size_t deliver_as_keys(std::string_view s, std::vector<InputEvent>& out) {
  const auto c = static_cast<unsigned char>(s[0]);
  if (c == ESC) {
    if (s.size() >= 2) {
      if (const auto key = alt_key(static_cast<unsigned char>(s[1]))) {
        emit_key(out, *key);
        return 2;
      }
    }
    emit_key(out, KEY_ESC);
    return 1;
  }
  const bool lead = c >= 0xC2 && c <= 0xF4;
  if (lead && s.size() >= 2 && (static_cast<unsigned char>(s[1]) & 0xC0) == 0x80) return 1;
  const unsigned char low = c & 0x7F;
  if ((low >= 'a' && low <= 'z') || (low >= 'A' && low <= 'Z')) emit_key(out, *alt_key(low));
  return 1;
}

}  // namespace

Decoder::Decoder(DecoderOptions options) : options_(std::move(options)) {
  auto& keys = options_.terminfo_keys;
  std::erase_if(keys,
                [](const auto& entry) { return entry.first.empty() || entry.first == "\x1b"; });
  for (const auto& entry : keys) terminfo_first_.set(static_cast<unsigned char>(entry.first[0]));
  held_.reserve(MAX_HELD + 64);
}

std::optional<std::size_t> Decoder::terminfo_match(std::string_view bytes, bool final,
                                                   KeyCode& key) const {
  std::size_t best = 0;
  bool longer_possible = false;
  for (const auto& [seq, code] : options_.terminfo_keys) {
    if (seq.size() <= bytes.size()) {
      if (seq.size() > best && bytes.starts_with(seq)) {
        best = seq.size();
        key = code;
      }
    } else if (std::string_view(seq).starts_with(bytes)) {
      longer_possible = true;
    }
  }
  if (longer_possible && !final) return std::nullopt;
  return best;
}

void Decoder::resolve_reports(std::vector<InputEvent>& out, std::size_t from) {
  std::size_t kept = from;
  for (std::size_t i = from; i < out.size(); ++i) {
    InputEvent e = out[i];
    if (e.kind == InputEvent::Kind::CursorReport) {
      if (cursor_reports_expected_ > 0) {
        --cursor_reports_expected_;
        e.key = 0;
      } else if (e.key != 0) {
        e.kind = InputEvent::Kind::Key;  // on row 1 a report nobody asked for is that key
      }
    }
    out[kept++] = e;
  }
  out.resize(kept);
}

std::size_t Decoder::decode(bool final, std::vector<InputEvent>& out) {
  const std::size_t first_event = out.size();
  const std::size_t used = decode_units(final, out);
  resolve_reports(out, first_event);
  return used;
}

std::size_t Decoder::decode_units(bool final, std::vector<InputEvent>& out) {
  const std::string_view all = held_;
  std::size_t pos = 0;
  while (pos < all.size()) {
    const std::string_view s = all.substr(pos);
    const auto first = static_cast<unsigned char>(s[0]);
    // An expected cursor report is not taken for the key it looks like.
    if (terminfo_first_[first] && !(cursor_reports_expected_ > 0 && is_cursor_report(s))) {
      KeyCode key = 0;
      const auto matched = terminfo_match(s, final, key);
      if (!matched) break;
      if (*matched > 0) {
        emit_key(out, key);
        pos += *matched;
        continue;
      }
    }
    Unit unit;
    if (first == ESC) {
      unit = parse_escape(s, out);
    } else if (first < 0x80) {
      emit_key(out, plain_key(first));
      unit = done(1);
    } else if (options_.high_bytes) {
      // A character of the terminal's own set, never a meta bit: the
      // terminal is asked to send Esc for Alt.
      if (const std::uint8_t code = (*options_.high_bytes)[first - 0x80]; code != 0) {
        emit_key(out, code);
      } else {
        emit_untypable(out);
      }
      unit = done(1);
    } else {
      unit = parse_utf8(s, out);
    }
    if (unit.status == Status::NeedMore) {
      if (!final) break;
      unit.status = Status::Broken;
    }
    pos += unit.status == Status::Done ? unit.length : deliver_as_keys(s, out);
  }
  return pos;
}

void Decoder::feed(std::string_view bytes, std::int64_t now_ms, std::vector<InputEvent>& out) {
  expire(now_ms, out);
  const std::size_t before = held_.size();
  held_.append(bytes);
  const std::size_t used = decode(false, out);
  held_.erase(0, used);
  if (held_.empty()) return;
  if (used >= before) held_since_ = now_ms;  // what is held now began in these bytes
  if (held_.size() > MAX_HELD) {
    decode(true, out);
    held_.clear();
  }
}

std::optional<std::int64_t> Decoder::deadline() const {
  if (held_.empty()) return std::nullopt;
  return held_since_ + options_.esc_delay_ms;
}

void Decoder::expire(std::int64_t now_ms, std::vector<InputEvent>& out) {
  if (held_.empty() || now_ms < held_since_ + options_.esc_delay_ms) return;
  decode(true, out);
  held_.clear();
}

}  // namespace platform
