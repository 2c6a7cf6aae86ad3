// The text console and the rectangle copies on the video grid.
#include "ui/screen.h"

#include "platform/platform.h"
#include "ui/mouse.h"

namespace ui {

ScreenState screen;

namespace {

constexpr int COLS = platform::SCREEN_COLS;
constexpr int ROWS = platform::SCREEN_ROWS;

ViewState& view() {
  return screen.view;
}
int view_width() {
  return view().right - view().left + 1;
}
int view_height() {
  return view().bottom - view().top + 1;
}

// The hardware cursor follows the console's cursor, as the BIOS cursor did.
void place_hardware_cursor() {
  // Both terms count from 1 and the hardware cursor from 0, hence the 2: view left 10 and cursor_x
  // 3 give column 11, the twelfth on the screen.
  platform::cursor().col = view().left + view().cursor_x - 2;
  platform::cursor().row = view().top + view().cursor_y - 2;
}

void set_cursor(int x, int y) {
  view().cursor_x = static_cast<std::uint8_t>(x);
  view().cursor_y = static_cast<std::uint8_t>(y);
  place_hardware_cursor();
}

// Absolute 1-based position to the index of its cell.
std::size_t cell_index(int col, int row) {
  const int index = (row - 1) * COLS + (col - 1);
  return static_cast<std::size_t>(index);
}

// Only cells inside the view move. Rows are copied from the top down, so each one is read before
// it is overwritten; the freed bottom row takes the current attribute.
void scroll_view_up() {
  platform::Grid& grid = platform::video();
  for (int row = view().top; row < view().bottom; ++row) {
    for (int col = view().left; col <= view().right; ++col) {
      grid[cell_index(col, row)] = grid[cell_index(col, row + 1)];
    }
  }
  for (int col = view().left; col <= view().right; ++col) {
    grid[cell_index(col, view().bottom)] = platform::make_cell(' ', view().attr);
  }
}

// Moves the cursor one row down, scrolling when it would leave the view.
void line_feed() {
  // The column is kept, so text needs a carriage return as well to start at the left edge.
  if (view().cursor_y < view_height()) {
    set_cursor(view().cursor_x, view().cursor_y + 1);
  } else {
    scroll_view_up();
    place_hardware_cursor();
  }
}

// Codes 7, 8, 10 and 13 act as controls and draw nothing; backspace moves left without erasing and
// stops at column 1. The unsigned cast keeps characters above 127 positive where char is signed.
void put_char(char ch) {
  const auto c = static_cast<std::uint8_t>(ch);
  switch (c) {
    case 7:
      platform::beep();
      return;
    case 8:
      if (view().cursor_x > 1) set_cursor(view().cursor_x - 1, view().cursor_y);
      return;
    case 10:
      line_feed();
      return;
    case 13:
      set_cursor(1, view().cursor_y);
      return;
    default:
      break;
  }
  platform::video()[cell_index(view().left + view().cursor_x - 1,
                               view().top + view().cursor_y - 1)] =
      platform::make_cell(c, view().attr);
  // Wrapping happens right after the last column is written, not before the next character.
  // Filling the bottom right cell of a view therefore scrolls it at once.
  if (view().cursor_x < view_width()) {
    set_cursor(view().cursor_x + 1, view().cursor_y);
  } else {
    set_cursor(1, view().cursor_y);
    line_feed();
  }
}

// Also turns away rectangles with swapped edges; a single cell, with equal edges, passes.
bool rect_on_screen(int left, int top, int right, int bottom) {
  return left >= 1 && top >= 1 && right <= COLS && bottom <= ROWS && left <= right && top <= bottom;
}

// Call only after rect_on_screen has passed: the count is then at least 1 and at most 2000, the
// full 80 by 25 grid.
std::size_t rect_cells(int left, int top, int right, int bottom) {
  const int cells = (right - left + 1) * (bottom - top + 1);
  return static_cast<std::size_t>(cells);
}

// The text up to its first NUL, as the strings stored in fixed buffers end.
std::string_view until_nul(std::string_view text) {
  // With no NUL, find gives npos and substr keeps the whole text.
  return text.substr(0, text.find('\0'));
}

}  // namespace

// A rectangle that does not fit is ignored as a whole, with the old view and cursor kept, so a
// view set here has at least one cell. An accepted one puts the cursor at its top left.
void set_view(int left, int top, int right, int bottom) {
  if (!rect_on_screen(left, top, right, bottom)) return;
  view().left = static_cast<std::uint8_t>(left);
  view().top = static_cast<std::uint8_t>(top);
  view().right = static_cast<std::uint8_t>(right);
  view().bottom = static_cast<std::uint8_t>(bottom);
  set_cursor(1, 1);
}

// A position outside the view leaves the cursor where it was.
void move_to(int x, int y) {
  if (x < 1 || y < 1 || x > view_width() || y > view_height()) return;
  set_cursor(x, y);
}

int cursor_x() {
  return view().cursor_x;
}
int cursor_y() {
  return view().cursor_y;
}

void set_text_attr(std::uint8_t attr) {
  view().attr = attr;
}
std::uint8_t text_attr() {
  return view().attr;
}

void clear_view() {
  platform::Grid& grid = platform::video();
  for (int row = view().top; row <= view().bottom; ++row) {
    for (int col = view().left; col <= view().right; ++col) {
      grid[cell_index(col, row)] = platform::make_cell(' ', view().attr);
    }
  }
  set_cursor(1, 1);
}

void write_text(std::string_view text) {
  for (const char ch : until_nul(text)) put_char(ch);
}

void write_char(char ch) {
  put_char(ch);
}

// All or nothing: on false the buffer is untouched. Cells are stored row by row without gaps, the
// layout restore_rect expects, so both calls need the same rectangle. A larger buffer is accepted
// and its tail left alone.
bool save_rect(int left, int top, int right, int bottom, std::span<Cell> buffer) {
  if (!rect_on_screen(left, top, right, bottom)) return false;
  if (buffer.size() < rect_cells(left, top, right, bottom)) return false;
  const platform::Grid& grid = platform::video();
  std::size_t n = 0;
  for (int row = top; row <= bottom; ++row) {
    for (int col = left; col <= right; ++col) buffer[n++] = grid[cell_index(col, row)];
  }
  return true;
}

bool restore_rect(int left, int top, int right, int bottom, std::span<const Cell> buffer) {
  if (!rect_on_screen(left, top, right, bottom)) return false;
  if (buffer.size() < rect_cells(left, top, right, bottom)) return false;
  platform::Grid& grid = platform::video();
  std::size_t n = 0;
  for (int row = top; row <= bottom; ++row) {
    for (int col = left; col <= right; ++col) grid[cell_index(col, row)] = buffer[n++];
  }
  return true;
}

// The copy includes the attribute and cursor, so window_close can put all of them back.
void get_view_state(ViewState& state) {
  state = view();
}

void print_at(int x, int y, std::string_view text) {
  move_to(x, y);
  write_text(text);
}

// Fills rows 3 to 25 and leaves the two top rows alone. One prepared line is copied to each row
// directly, so the view, its attribute and the cursor do not change.
void fill_work_area(std::uint8_t ch, std::uint8_t attr) {
  std::array<Cell, COLS> line{};
  line.fill(platform::make_cell(ch, attr));
  for (int row = 3; row <= ROWS; ++row) restore_rect(1, row, COLS, row, line);
}

}  // namespace ui
