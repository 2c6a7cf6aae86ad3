#pragma once
// Turns the cell grid into the bytes that bring the terminal's picture up to
// date. Pure: a record of what the terminal shows goes in and is updated, so
// only what differs is sent.
#include <bitset>
#include <string>

#include "platform/platform.h"
#include "platform/termcaps.h"

namespace platform {

// What the terminal shows, as far as it is known.
struct TermPicture {
  Grid cells{};
  std::bitset<SCREEN_COLS * SCREEN_ROWS> known;
  bool clear_first = true;  // the screen holds foreign output: clear it first
  // Graphic rendition; codes as sent (30-37/90-97 and 40-47).
  bool sgr_known = false;
  int fg = 0;
  int bg = 0;
  bool bold = false;
  bool blink = false;
  bool acs_known = false;  // the line-drawing set's state is known
  bool acs_on = false;
  bool pos_known = false;
  int col = 0;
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

// The bytes that show rows 0 to rows-1 of the grid (24 or 25) and the cursor.
std::string encode_frame(const Grid& grid, const Cursor& cursor, int rows, const Caps& caps,
                         TermPicture& picture);

// The one-line request for a larger window, cut to the terminal's width.
std::string encode_too_small(int cols, const Caps& caps, TermPicture& picture);

// The DECSCUSR parameter for a BIOS cursor shape: a thin line of scan lines
// near the bottom is the underline (3), anything taller the block (1).
int cursor_style(std::uint16_t shape);

}  // namespace platform
