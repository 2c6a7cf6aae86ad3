// Box frames drawn cell by cell, as the video BIOS writes them.
#include <algorithm>
#include <array>

#include "platform/platform.h"
#include "ui/screen.h"

namespace ui {

namespace {

// Top-left, top-right, bottom-right, bottom-left, vertical, horizontal.
constexpr std::size_t FRAME_ENTRY_SIZE = 6;
constexpr std::array<std::uint8_t, 5 * FRAME_ENTRY_SIZE> FRAME_CHARS = {
    0xDA, 0xBF, 0xD9, 0xC0, 0xB3, 0xC4,  // SingleLine
    0xC9, 0xBB, 0xBC, 0xC8, 0xBA, 0xCD,  // DoubleLine
    0xD6, 0xB7, 0xBD, 0xD3, 0xBA, 0xC4,  // DoubleSides
    0xD5, 0xB8, 0xBE, 0xD4, 0xB3, 0xCD,  // DoubleTopBottom
    0xC2, 0xC2, 0xD9, 0xC0, 0xB3, 0xC4,  // HangingTop
};

// One cell at a 0-based position; a column off the grid does not run on
// into the next row.
void put_cell(int col, int row, std::uint8_t ch, std::uint8_t attr) {
  if (col >= 0 && col < platform::SCREEN_COLS) direct_write_cell(col, row, ch, attr);
}

// Only the part on the grid is visited, however long the run.
void repeat_cell(int col, int row, std::uint8_t ch, std::uint8_t attr, int count) {
  const int first = std::max(col, 0);
  const int end = std::min(col + std::max(count, 0), platform::SCREEN_COLS);
  for (int c = first; c < end; ++c) put_cell(c, row, ch, attr);
}

}  // namespace

void draw_box(int left, int top, int right, int bottom, std::uint8_t attr, int style) {
  if (style < 0 || static_cast<std::size_t>(style) >= FRAME_CHARS.size() / FRAME_ENTRY_SIZE) {
    return;
  }
  const auto* chars = &FRAME_CHARS[static_cast<std::size_t>(style) * FRAME_ENTRY_SIZE];
  const int l = left - 1, t = top - 1, r = right - 1, b = bottom - 1;
  put_cell(l, t, chars[0], attr);
  repeat_cell(l + 1, t, chars[5], attr, r - l - 1);
  put_cell(r, t, chars[1], attr);
  for (int row = std::max(t + 1, 0); row <= std::min(b - 1, platform::SCREEN_ROWS - 1); ++row) {
    put_cell(l, row, chars[4], attr);
    put_cell(r, row, chars[4], attr);
  }
  put_cell(l, b, chars[3], attr);
  repeat_cell(l + 1, b, chars[5], attr, r - l - 1);
  put_cell(r, b, chars[2], attr);
  if (r >= 0 && r < platform::SCREEN_COLS && b >= 0 && b < platform::SCREEN_ROWS) {
    platform::cursor().col = r;
    platform::cursor().row = b;
  }
}

}  // namespace ui
