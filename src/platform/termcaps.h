#pragma once
// What the terminal can do, read from terminfo into a plain record (with
// built-in xterm values when the entry is missing), and the key sequences
// terminfo names for the input decoder.
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/charset.h"
#include "platform/keys.h"

namespace platform {

struct Caps {
  std::string term;   // the entry's name, as TERM gave it
  int colors = 8;     // below 8: no colours, only bold, underline and reverse
  bool bce = false;   // erasing paints the current background colour
  bool mouse = true;  // the terminal sends xterm mouse reports
  bool ech = false;   // "erase n characters" (CSI n X) is known
  bool el = false;    // "erase to the end of the line" (CSI K) is known
  bool rep = false;   // "repeat the last character" (REP, CSI n b) is known
  bool hpa = false;   // "cursor to column n" (CHA, CSI n G) is known
  GlyphTable glyphs = utf8_glyphs();
  std::string clear = "\x1b[H\x1b[2J";
  std::string civis;
  std::string cnorm;
  bool cursor_shape = false;       // DECSCUSR (Ss) is known
  std::string cursor_shape_reset;  // Se
  std::string smcup;               // empty: no alternate screen
  std::string rmcup;
  std::string rmkx;  // keypad in normal mode
  std::string bel = "\a";
  std::string enacs;
  std::string smacs;
  std::string rmacs;
  // The line-drawing set as acsc gives it; empty when the entry has no way
  // to switch to it (smacs).
  AcsMap acs{};
  std::vector<std::pair<std::string, KeyCode>> keys;
};

// The values used when terminfo has no entry for the terminal: an xterm.
Caps xterm_caps();
// Reads the entry for term (TERM, and then never REP inside tmux or GNU
// screen, when null). The glyphs are left at UTF-8 for the caller to choose
// from the locale.
Caps load_caps(const char* term);

}  // namespace platform
