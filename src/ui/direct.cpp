// Direct cell access at 0-based positions and the cursor shapes.
#include "platform/platform.h"
#include "ui/screen.h"

namespace ui {

namespace {

constexpr int CELLS = platform::SCREEN_COLS * platform::SCREEN_ROWS;
constexpr std::uint16_t HIDDEN_START_LINE = 0x2000;

// The linear index of a 0-based position (a column past 79 runs on into the
// next row, as in video memory), or -1 off the grid.
int linear_index(int col, int row) {
  const long index = static_cast<long>(row) * platform::SCREEN_COLS + col;
  return index >= 0 && index < CELLS ? static_cast<int>(index) : -1;
}

}  // namespace

void direct_write_string(int col, int row, std::string_view text, std::uint8_t attr) {
  platform::Grid& grid = platform::video();
  long index = static_cast<long>(row) * platform::SCREEN_COLS + col;
  for (const char ch : text.substr(0, text.find('\0'))) {
    if (index >= CELLS) return;
    if (index >= 0) {
      grid[static_cast<std::size_t>(index)] =
          platform::make_cell(static_cast<std::uint8_t>(ch), attr);
    }
    ++index;
  }
}

Cell direct_read_cell(int col, int row) {
  const int index = linear_index(col, row);
  return index < 0 ? Cell{0} : platform::video()[static_cast<std::size_t>(index)];
}

void direct_write_cell(int col, int row, std::uint8_t ch, std::uint8_t attr) {
  const int index = linear_index(col, row);
  if (index >= 0)
    platform::video()[static_cast<std::size_t>(index)] = platform::make_cell(ch, attr);
}

void hide_cursor() {
  platform::Cursor& c = platform::cursor();
  c.shape = static_cast<std::uint16_t>(HIDDEN_START_LINE | (c.shape & 0x00FF));
}

void set_cursor_shape(std::uint16_t shape) {
  platform::cursor().shape = shape;
  screen.edit_cursor_on = true;
}

std::uint16_t edit_cursor_shape(bool insert_mode) {
  return insert_mode ? 0x0607 : 0x0106;
}

void show_edit_cursor() {
  set_cursor_shape(edit_cursor_shape(screen.insert_mode));
}

}  // namespace ui
