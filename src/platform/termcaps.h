#pragma once
// What the terminal can do, read from terminfo into a plain record (with
// built-in xterm values when the entry is missing), and the key sequences
// terminfo names for the input decoder.
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/keys.h"

namespace platform {

struct Caps {
  std::string term;  // the entry's name, as TERM gave it
  int colors = 8;
  bool bce = false;   // erasing paints the current background colour
  bool utf8 = true;   // glyphs go out as UTF-8; else line-drawing set and ASCII
  bool mouse = true;  // the terminal sends xterm mouse reports
  bool ech = false;   // "erase n characters" (CSI n X) is known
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
  // The terminal's byte for each line-drawing name (the VT100 letters of
  // acsc); 0 where it has none.
  std::array<char, 128> acs{};
  std::vector<std::pair<std::string, KeyCode>> keys;
};

// The values used when terminfo has no entry for the terminal: an xterm.
Caps xterm_caps();
// Reads the entry for term (TERM when null). utf8 is left at its default for
// the caller to set from the locale.
Caps load_caps(const char* term);

}  // namespace platform
