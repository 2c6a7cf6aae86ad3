/*
 * Turns an entry's index into a screen cell and writes its letter and description there, or blanks
 * over them. An index outside 0-25 is ignored, so the scratch slot is never drawn. A redraw of the
 * whole list stops at last_index and does not wipe lines beyond it; that takes blank_item_line.
 */
#include "menudata/item_lines.h"

#include <array>
#include <cstdint>
#include <string>

#include "menudata/item_columns.h"
#include "menudata/items.h"
#include "menudata/menu_state.h"
#include "ui/fixed_text.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "ui/theme.h"

namespace menudata {

namespace {

constexpr int LINE_WIDTH = 27;  // "[A] " and 22 characters of description

// The 0-based screen cell of the entry's letter: A-M from column 12, N-Z
// from column 43, both columns from row 7.
struct Cell0 {
  int col, row;
};
Cell0 letter_cell(int index) {
  // Index 12 (M) gives row 18 of the left column; index 13 (N) starts again at row 6 of the right
  // one.
  return index < COLUMN_ROWS ? Cell0{11, index + 6} : Cell0{42, index - COLUMN_ROWS + 6};
}

bool valid(int index) {
  return index >= 0 && index < ITEM_SLOTS;
}

}  // namespace

void draw_item_line(int index) {
  if (!valid(index)) return;
  const auto [col, row] = letter_cell(index);
  const auto& colors = ui::theme.program_colors;
  const std::array<char, 3> letter{'[', static_cast<char>('A' + index), ']'};
  ui::direct_write_string(col, row, {letter.data(), letter.size()},
                          static_cast<std::uint8_t>(colors.accent));
  // The letter takes cells col to col + 2 and one cell stays free, so the description starts at
  // col + 4.
  ui::direct_write_string(col + 4, row, ui::field_text(items[index].description),
                          static_cast<std::uint8_t>(colors.text));
}

void draw_item_lines() {
  for (int i = 0; i <= menu_state.last_index; ++i) draw_item_line(i);
}

void blank_item_line(int index) {
  if (!valid(index)) return;
  const auto [col, row] = letter_cell(index);
  ui::direct_write_string(col, row, std::string(LINE_WIDTH, ' '),
                          static_cast<std::uint8_t>(ui::theme.program_colors.text));
}

}  // namespace menudata
