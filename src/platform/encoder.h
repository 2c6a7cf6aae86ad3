#pragma once
// Turns the cell grid into the bytes that bring the terminal's picture up to
// date. Pure: a record of what the terminal shows goes in and is updated, so
// only what differs is sent, in the fewest bytes the terminal understands.
#include <bitset>
#include <string>

#include "platform/placement.h"
#include "platform/platform.h"
#include "platform/termcaps.h"

namespace platform {

// A colour as Rendition holds it: an SGR code (30-37, 90-97, 40-47), a
// colour of the 256 (INDEXED + n, sent as 38;5;n or 48;5;n) or a direct one
// (DIRECT + 0xRRGGBB, sent as 38;2;r;g;b or 48;2;r;g;b).
inline constexpr int INDEXED = 0x100;
inline constexpr int DIRECT = 0x1000000;

// How the terminal draws a cell's attribute.
struct Rendition {
  int fg = -1;  // a colour as above; -1 the terminal's own
  int bg = -1;
  bool bold = false;
  bool underline = false;
  bool blink = false;
  bool reverse = false;
  friend bool operator==(const Rendition&, const Rendition&) = default;
};

// The rendition of an attribute on a terminal with that many colours, in
// that palette (the PC's values through the 256-colour cube or as direct
// colour, or the terminal's own 16). With fewer than 8 there are none: a light grey background
// under a darker foreground is reverse video, a bright foreground (9-15) bold, and a coloured
// foreground (red, green, brown, magenta or cyan) on black or grey is underlined, so that the bars
// and shadows the colours draw stay visible.
Rendition rendition(std::uint8_t attr, int colors, Palette palette = Palette::Terminal);
// The colour of the 256 nearest to a 0xRRGGBB value (16-255: the cube and
// the grey ramp, whose values no terminal theme changes).
int nearest_indexed(int rgb);
// The SGR parameters that set a colour as foreground or background.
std::string colour_params(int colour, bool background);

// What the terminal shows, as far as it is known.
struct TermPicture {
  Grid cells{};
  std::bitset<SCREEN_COLS * SCREEN_ROWS> known;
  bool clear_first = true;  // the screen holds foreign output: clear it first
  bool sgr_known = false;
  Rendition sgr;
  bool acs_known = false;  // the line-drawing set's state is known
  bool acs_on = false;
  bool pos_known = false;
  int col = 0;  // in grid cells: the terminal's top-left is (-place.col, -place.row)
  int row = 0;
  enum class Visibility { Unknown, Hidden, Shown };
  Visibility visibility = Visibility::Unknown;
  int shape = 0;  // the DECSCUSR parameter last sent, 0 none yet
};

// Everything unknown: the next frame clears the screen and sends every cell.
void forget_picture(TermPicture& picture);
// The cells stay as they were shown, but the terminal's modes (colours,
// cursor, character set) may have been changed by another program.
void forget_modes(TermPicture& picture);

// The terminal's screen was cleared for a child program, which may write on
// it: rows 0 to rows-1 of the grid are taken as shown there, so that after
// the child only the cells the launcher changes are sent. The modes are
// unknown.
void assume_shown(const Grid& grid, int rows, TermPicture& picture);

// The bytes that show the grid's shown rows (24 or 25) where the placement
// puts them, and the cursor. A hidden cursor is left at the terminal's
// top-left: a terminal made shorter than the cursor's row slides its screens
// up (xterm and st lose the user's top lines). The terminal beyond the grid
// keeps its default background: it is only ever cleared.
std::string encode_frame(const Grid& grid, const Cursor& cursor, const Placement& place,
                         const Caps& caps, TermPicture& picture);

// The one-line request for a larger window, cut to the terminal's width.
std::string encode_too_small(int cols, const Caps& caps, TermPicture& picture);

// The cursor moved to a terminal cell (0-based), in the fewest bytes.
std::string cup(int col, int row);

// The DECSCUSR parameter for a BIOS cursor shape: a thin line of scan lines
// near the bottom is the underline (3), anything taller the block (1).
int cursor_style(std::uint16_t shape);

}  // namespace platform
