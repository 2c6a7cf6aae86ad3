#include "platform/decoder.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

namespace platform {
namespace {

// Events as text: key codes as numbers, pointer events as L/R (press), U
// (release) or M (motion) with the cell, e.g. "315 L(9,4)", mode reports as
// mode=state ("1049=2"), device attributes as DA, cursor reports as CPR
// with the cell, a character that code page 437 lacks as BEL.
std::string describe(const std::vector<InputEvent>& events) {
  std::string text;
  for (const InputEvent& e : events) {
    if (!text.empty()) text += ' ';
    if (e.kind == InputEvent::Kind::Key) {
      text += std::to_string(e.key);
      continue;
    }
    if (e.kind == InputEvent::Kind::ModeReport) {
      text += std::to_string(e.mode) + '=' + std::to_string(static_cast<unsigned>(e.mode_state));
      continue;
    }
    if (e.kind == InputEvent::Kind::Attributes) {
      text += "DA";
      continue;
    }
    if (e.kind == InputEvent::Kind::CursorReport) {
      text += "CPR(" + std::to_string(e.col) + ',' + std::to_string(e.row) + ')';
      continue;
    }
    if (e.kind == InputEvent::Kind::Untypable) {
      text += "BEL";
      continue;
    }
    text += "MLRU"[static_cast<int>(e.action)];  // in the order of Action
    text += '(' + std::to_string(e.col) + ',' + std::to_string(e.row) + ')';
  }
  return text;
}

// What the bytes give at once, then " | " and what their deadline gives when
// anything is still held. Fed whole, or one byte per call.
std::string run(std::string_view bytes, bool byte_by_byte, DecoderOptions options = {}) {
  Decoder decoder(std::move(options));
  std::vector<InputEvent> out;
  if (byte_by_byte) {
    for (char c : bytes) decoder.feed(std::string_view(&c, 1), 0, out);
  } else {
    decoder.feed(bytes, 0, out);
  }
  std::string text = describe(out);
  if (decoder.deadline()) {
    out.clear();
    decoder.expire(*decoder.deadline(), out);
    text += " | " + describe(out);
    EXPECT_FALSE(decoder.deadline());
  }
  return text;
}

struct Row {
  std::string_view bytes;
  std::string_view expected;
};

void check(std::span<const Row> rows, const DecoderOptions& options = {}) {
  for (const Row& row : rows) {
    std::string shown;
    for (unsigned char c : row.bytes) {
      shown += c >= 0x21 && c < 0x7F ? std::string(1, static_cast<char>(c))
                                     : "<" + std::to_string(c) + ">";
    }
    SCOPED_TRACE(shown);
    EXPECT_EQ(run(row.bytes, false, options), row.expected);
    EXPECT_EQ(run(row.bytes, true, options), row.expected) << "fed one byte at a time";
  }
}

TEST(Decoder, OrdinaryBytes) {
  static constexpr Row ROWS[] = {
      {"aZ ~", "97 90 32 126"},
      {"\r", "13"},
      {"\n", "13"},
      {"\x7f", "8"},
      {"\x08", "8"},
      {"\t", "9"},
      {"\x01\x03\x13\x1a", "1 3 19 26"},
      {std::string_view("\0", 1), "259"},
      {"\x1c\x1f", "28 31"},
  };
  check(ROWS);
}

TEST(Decoder, ExtendedKeysOfEachTerminal) {
  static constexpr Row ROWS[] = {
      // xterm, tmux and screen
      {"\x1bOP\x1bOQ\x1bOR\x1bOS", "315 316 317 318"},
      {"\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~", "319 320 321 322 323 324"},
      {"\x1b[23~\x1b[24~", "389 390"},
      {"\x1b[A\x1b[B\x1b[C\x1b[D\x1b[H\x1b[F", "328 336 333 331 327 335"},
      {"\x1bOA\x1bOB\x1bOC\x1bOD\x1bOH\x1bOF", "328 336 333 331 327 335"},
      {"\x1b[1~\x1b[4~\x1b[7~\x1b[8~", "327 335 327 335"},
      {"\x1b[2~\x1b[3~\x1b[5~\x1b[6~", "338 339 329 337"},
      {"\x1b[Z", "271"},
      // the Linux console
      {"\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E", "315 316 317 318 319"},
      {"\x1b[25~\x1b[26~\x1b[28~\x1b[34~", "342 343 344 349"},
      // rxvt
      {"\x1b[11~\x1b[12~\x1b[13~\x1b[14~", "315 316 317 318"},
      {"\x1b[a\x1b[b\x1b[c\x1b[d", "328 336 333 331"},
      {"\x1bOa\x1bOb\x1bOc\x1bOd", "397 401 372 371"},
      {"\x1b[11^\x1b[5^\x1b[8^\x1b[3^", "350 388 373 403"},
      {"\x1b[2$\x1b[7$\x1b[23$\x1b[24^", "338 327 391 394"},
      {"\x1b[11@", "350"},
      // the application keypad
      {"\x1bOM\x1bOp\x1bOy\x1bOk\x1bOX", "13 48 57 43 61"},
  };
  check(ROWS);
}

TEST(Decoder, ModifiedKeys) {
  static constexpr Row ROWS[] = {
      {"\x1b[1;2P\x1b[1;5P\x1b[1;3P", "340 350 360"},
      {"\x1b[1;2S\x1b[1;5R\x1b[1;3Q", "343 352 361"},
      {"\x1b[15;2~\x1b[21;5~\x1b[21;3~", "344 359 369"},
      {"\x1b[23;2~\x1b[24;5~\x1b[23;3~", "391 394 395"},
      {"\x1b[1;5D\x1b[1;5C\x1b[1;5H\x1b[1;5F", "371 372 375 373"},
      {"\x1b[5;5~\x1b[6;5~\x1b[1;5A\x1b[1;5B", "388 374 397 401"},
      {"\x1b[1;3A\x1b[1;3B\x1b[1;3D\x1b[1;3C", "408 416 411 413"},
      {"\x1b[2;3~\x1b[3;5~", "418 403"},
      // Meta counts as Alt; Alt before Ctrl before Shift.
      {"\x1b[1;9P\x1b[1;7P\x1b[1;6P", "360 360 350"},
      // Shift has no code of its own for the grey keys.
      {"\x1b[1;2A\x1b[3;2~\x1b[1;2H", "328 339 327"},
      // SS3 with a modifier, as older xterms send it
      {"\x1bO2P\x1bO5D\x1bO1;3A", "340 371 408"},
      {"\x1b[1;5Z", "271"},
  };
  check(ROWS);
}

// xterm's modifyOtherKeys level 2 (CSI 27;m;c ~, and CSI c;m u with
// formatOtherKeys): the keys the same keystrokes give without it.
TEST(Decoder, ModifyOtherKeys) {
  static constexpr Row ROWS[] = {
      // Alt+letter in either case, Meta as Alt, Alt before Ctrl
      {"\x1b[27;3;109~\x1b[109;3u\x1b[27;4;88~\x1b[27;9;120~\x1b[27;7;109~", "306 306 301 301 306"},
      // Ctrl+letter, with Shift too
      {"\x1b[27;5;97~\x1b[122;5u\x1b[27;6;65~\x1b[27;5;109~", "1 26 1 13"},
      // Ctrl with punctuation: the PC's control codes; none for Ctrl+1
      {"\x1b[27;5;64~\x1b[27;5;50~\x1b[27;5;92~\x1b[93;5u\x1b[27;5;54~\x1b[27;6;95~",
       "259 259 28 29 30 31"},
      {"\x1b[27;5;91~\x1b[27;5;49~", "27 49"},
      // Alt with punctuation and digits (F1-F10); no code: the character
      {"\x1b[27;3;45~\x1b[27;4;43~\x1b[27;3;49~\x1b[48;3u\x1b[27;3;33~", "386 387 315 324 33"},
      // plain and shifted characters
      {"\x1b[27;2;65~\x1b[27;2;97~\x1b[27;2;33~\x1b[97u\x1b[97;1u\x1b[27;2;32~",
       "65 65 33 97 97 32"},
      {"\x1b[27;2;201~\x1b[233;3u\x1b[8364;5u\x1b[9786u", "144 130"},
      // Tab, Enter, Backspace and Esc
      {"\x1b[27;2;9~\x1b[27;5;9~\x1b[27;6;9~\x1b[27;3;9~", "271 9 271 421"},
      {"\x1b[27;5;13~\x1b[27;2;13~\x1b[27;3;13~\x1b[13;3u", "13 13 284 284"},
      {"\x1b[27;5;127~\x1b[27;3;127~\x1b[27;3;8~\x1b[27;5;27~\x1b[27;3;27~", "8 270 270 27 27"},
      // a code no key sends; each form is consumed at once
      {"\x1b[27;5;1~\x1b[0u\x1b[27;5;97~x", "1 120"},
  };
  check(ROWS);
}

TEST(Decoder, EscAndAlt) {
  static constexpr Row ROWS[] = {
      {"\x1b", " | 27"},
      {"\x1b\x1b", "27 | 27"},
      {"\x1b\x1b[A", "27 328"},
      {"\x1bm\x1bM\x1bx\x1bq\x1bz\x1b"
       "a",
       "306 306 301 272 300 286"},
      {"\x1b"
       "1\x1b"
       "5\x1b"
       "0",
       "315 319 324"},
      {"\x1b-\x1b=\x1b[\x1b.", "386 387 282 308"},
      {"\x1b\r\x1b\x7f", "284 270"},
      // no Alt code: both keys
      {"\x1b!", "27 33"},
      {"\x1b\xc3\xa9", "27 130"},
      // the control-string introducers are also Alt+Shift+letter
      {"\x1bX", " | 301"},
      {"\x1bPab", " | 281 97 98"},
      {"\x1bP\x1b[A", "281 328"},
      // a sequence cut off is delivered as the keys it was
      {"\x1b[1;", " | 282 49 59"},
      {"\x1bO", " | 280"},
      {"\x1b[1;\x1b[A", "282 49 59 328"},
  };
  check(ROWS);
}

TEST(Decoder, Mouse) {
  static constexpr Row ROWS[] = {
      {"\x1b[M !!", "L(0,0)"},
      {"\x1b[M\x22*%", "R(9,4)"},
      {"\x1b[M#!!", "U(0,0)"},
      {"\x1b[MC+&\x1b[M@+&", "M(10,5) M(10,5)"},
      {"\x1b[M \xff\xff", "L(222,222)"},
      // middle button, wheel, a position beyond 223 (sent as 0)
      {"\x1b[M!!!\x1b[M`!!\x1b[Ma!!", ""},
      {std::string_view("\x1b[M \0!x", 7), "120"},
      {"\x1b[<0;10;5M\x1b[<0;10;5m", "L(9,4) U(9,4)"},
      {"\x1b[<2;1;1M\x1b[<2;1;1m", "R(0,0) U(0,0)"},
      {"\x1b[<32;3;4M\x1b[<35;3;4M", "M(2,3) M(2,3)"},
      {"\x1b[<0;300;100M", "L(299,99)"},
      {"\x1b[<1;1;1M\x1b[<1;1;1m\x1b[<64;1;1M\x1b[<65;1;1M", ""},
      {"\x1b[<0;1M\x1b[<0;0;0M", ""},
  };
  check(ROWS);
}

TEST(Decoder, UnknownSequencesAreConsumedAtOnce) {
  static constexpr Row ROWS[] = {
      {"\x1b[Ix\x1b[Oy", "120 121"},                 // focus
      {"\x1b[12;40Rx", "CPR(39,11) 120"},            // cursor position
      {"\x1b[>41;354;0cx", "120"},                   // secondary device attributes
      {"\x1b[200~ab\x1b[201~", "97 98"},             // paste markers
      {"\x1b]11;rgb:0000/0000/0000\x1b\\x", "120"},  // OSC, ST
      {"\x1b]0;title\ax", "120"},                    // OSC, BEL
      {"\x1bP1$r0m\x1b\\x", "120"},                  // DCS
      {"\x1b[99~\x1b[4:3A\x1b[1;2;3;4;5Ax", "120"},
      // not modifyOtherKeys: kitty's sub-parameters and flags reply, odd counts
      {"\x1b[97:65;5u\x1b[?1u\x1b[1;2;3u\x1b[28;5;97~\x1b[27;5~x", "120"},
      {"\x1b[1 qx\x1b[1;2$yz\x1b[?1;2 $yz", "120 122 122"},  // intermediates
      {"\x1bOzx\x1b[[Zy", "120 121"},
  };
  check(ROWS);
}

// The answers to the launcher's queries are events of their own, in order
// among the keys typed around them; anything like them but not of their
// form is consumed and ignored.
TEST(Decoder, ModeReportsAndDeviceAttributes) {
  static constexpr Row ROWS[] = {
      {"\x1b[?1049;1$y\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c", "1049=1 DA"},  // xterm
      {"\x1b[?1049;2$y\x1b[?1;2c", "1049=2 DA"},                              // urxvt
      {"\x1b[?6c", "DA"},                                                     // st, alacritty
      {"\x1b[?c\x1b[?1049;0$y\x1b[?1049;9$y\x1b[?2026;4$y", "DA 1049=0 1049=0 2026=4"},
      // keys typed before, between and after; Esc held when the reply came
      {"a\x1b[?1049;1$y\x1b[Ab\x1b\x1b[?6cc", "97 1049=1 328 98 27 DA 99"},
      // not of their forms: too many or too few numbers, sub-parameters
      {"\x1b[?1049;1;1$y\x1b[?1049$y\x1b[?1049:1;1$yx", "120"},
      // without the marker it is a key (rxvt's Shift+Right)
      {"\x1b[c", "333"},
      // the cursor's place, except on row 1, where it is Shift+F3
      {"\x1b[2;5R\x1b[12;80R\x1b[1;2R\x1b[0;3R", "CPR(4,1) CPR(79,11) 342"},
  };
  check(ROWS);
}

// A cursor report on the first row answers a query only while one is
// expected, even one that terminfo names as F3 with modifiers; otherwise it
// is that key. Other rows are always reports.
TEST(Decoder, CursorReportsAnswerTheQueriesSent) {
  DecoderOptions options;
  options.terminfo_keys = {{"\x1b[1;5R", 352}};
  for (const bool byte_by_byte : {false, true}) {
    SCOPED_TRACE(byte_by_byte ? "one byte at a time" : "whole");
    Decoder decoder(options);
    decoder.expect_cursor_report();
    decoder.expect_cursor_report();
    std::vector<InputEvent> out;
    const std::string_view bytes = "\x1b[1;5Ra\x1b[12;40R\x1b[1;5R\x1b[3;1R\x1b[1;1R";
    if (byte_by_byte) {
      for (const char c : bytes) decoder.feed(std::string_view(&c, 1), 0, out);
    } else {
      decoder.feed(bytes, 0, out);
    }
    EXPECT_EQ(describe(out), "CPR(4,0) 97 CPR(39,11) 352 CPR(0,2) 317");
  }
}

TEST(Decoder, Utf8ToCodePage437) {
  static constexpr Row ROWS[] = {
      {"\xc3\xa9\xc3\xbc\xc3\x87", "130 129 128"},
      {"\xe2\x94\x80\xe2\x96\x88\xc2\xb0", "196 219 248"},
      // no code page 437 code (the bell, never a silent drop); a
      // control-range glyph (smiley) would be Ctrl+A
      {"\xe2\x82\xac\xf0\x9f\x98\x80\xe2\x98\xba", "BEL BEL BEL"},
      // stray continuations, overlong forms, surrogates
      {"\x80\xbf\xc0\xaf\xed\xa0\x80", ""},
      // the meta bit: a byte that begins no character, with a letter below
      {"\xc1\xe1x", "286 286 120"},
      {"\xf7", "273"},
      {"\xe1", " | 286"},
  };
  check(ROWS);
}

// A terminal of another character set: each byte 80h-FFh is a character of
// it, its code page 437 code or nothing, never a meta bit or UTF-8.
TEST(Decoder, BytesOfTheTerminalsOwnSet) {
  DecoderOptions options;
  options.high_bytes.emplace();
  (*options.high_bytes)[0xE9 - 0x80] = 0x82;  // é
  (*options.high_bytes)[0xA3 - 0x80] = 0x9C;  // £
  static constexpr Row ROWS[] = {
      {"\xe9x\xa3", "130 120 156"},
      // no code, so the bell; not Alt+A, not UTF-8 é, not Alt+W
      {"\xe1\xc3\xa9\xf7", "BEL BEL BEL BEL"},
      {"\x1b\xe9", "27 130"},  // Esc and é: there is no Alt+é
  };
  check(ROWS, options);
}

TEST(Decoder, TerminfoKeysComeFirstLongestMatch) {
  DecoderOptions options;
  options.terminfo_keys = {
      {"\x1b[23~", 340}, {"\x1b[24~", 341}, {"\x1b[[A", 315},
      {"\x1b[[A7", 500}, {"\x1b", 999},     {"", 998},
  };
  static constexpr Row ROWS[] = {
      {"\x1b[23~\x1b[24~\x1b[21~", "340 341 324"},
      {"\x1b[[A7\x1b[[Ax", "500 315 120"},
      {"\x1b[[A", " | 315"},
      {"\x1b", " | 27"},
  };
  check(ROWS, options);
}

TEST(Decoder, EscIsHeldUntilItsDeadline) {
  Decoder decoder(DecoderOptions{.esc_delay_ms = 40});
  std::vector<InputEvent> out;
  EXPECT_FALSE(decoder.deadline());
  decoder.feed("\x1b", 100, out);
  decoder.feed("[", 130, out);  // more bytes do not move the deadline
  EXPECT_EQ(decoder.deadline(), 140);
  decoder.expire(139, out);
  EXPECT_TRUE(out.empty());
  decoder.feed("1;5", 139, out);
  decoder.expire(140, out);
  EXPECT_EQ(describe(out), "282 49 59 53");
  EXPECT_FALSE(decoder.deadline());
}

TEST(Decoder, OverdueBytesAreDeliveredBeforeNewOnes) {
  Decoder decoder;
  std::vector<InputEvent> out;
  decoder.feed("\x1b", 0, out);
  decoder.feed("[A", 25, out);
  EXPECT_EQ(describe(out), "27 91 65");
  out.clear();
  decoder.feed("\x1b", 30, out);
  decoder.feed("[A", 54, out);
  EXPECT_EQ(describe(out), "328");
}

TEST(Decoder, EndlessSequenceIsBrokenOff) {
  Decoder decoder;
  std::vector<InputEvent> out;
  decoder.feed("\x1b[", 0, out);
  for (int i = 0; i < 1000; ++i) decoder.feed("1", 0, out);
  decoder.feed("x", 0, out);
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out.front().key, 282);
  EXPECT_EQ(out.back().key, 'x');
  EXPECT_EQ(out.size(), 1002u);
  EXPECT_FALSE(decoder.deadline());
}

}  // namespace
}  // namespace platform
