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

// How the 16 colours are drawn: as the terminal's own palette (SGR 30-37,
// 90-97, 40-47), or as the PC's own values, through the 256-colour cube or
// as direct RGB colour.
enum class Palette { Terminal, Indexed, Direct };

struct Caps {
  std::string term;      // the entry's name, as TERM gave it
  int colors = 8;        // below 8: no colours, only bold, underline and reverse
  bool bce = false;      // erasing paints the current background colour
  bool mouse = true;     // the terminal sends xterm mouse reports
  bool ech = false;      // "erase n characters" (CSI n X) is known
  bool el = false;       // "erase to the end of the line" (CSI K) is known
  bool rep = false;      // "repeat the last character" (REP, CSI n b) is known, for ASCII
  bool rep_any = false;  // ... and the terminal was seen to repeat other characters too
  Palette palette = Palette::Terminal;
  bool hpa = false;  // "cursor to column n" (CHA, CSI n G) is known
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
// Reads the entry for term (TERM when null), with the palette its colours
// allow. The glyphs are left at UTF-8 for the caller to choose from the
// locale; REP is taken to work for ASCII only until the terminal shows more.
Caps load_caps(const char* term);
// The palette for a terminal whose entry gave that one and that many
// colours, with COLORTERM and QUANDEL_PALETTE (either may be null): direct
// colour where COLORTERM says so, the terminal's own where the setting is
// "terminal" or there are no colours.
Palette choose_palette(Palette from_entry, int colors, const char* colorterm, const char* setting);

}  // namespace platform
