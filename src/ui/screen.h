#pragma once
// The text console on the 80x25 grid: a view rectangle, a current attribute
// and a cursor; direct cell access; box frames; cursor shapes.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/platform.h"

namespace ui {

using platform::Cell;

enum FrameStyle : std::int16_t {
  NoFrame = -1,
  SingleLine = 0,
  DoubleLine = 1,
  DoubleSides = 2,
  DoubleTopBottom = 3,
  HangingTop = 4,
};

// View edges absolute and 1-based; cursor view-relative and 1-based.
struct ViewState {
  std::uint8_t left = 1, top = 1, right = 80, bottom = 25;
  std::uint8_t attr = 0x07;
  std::uint8_t cursor_x = 1, cursor_y = 1;
};

struct ScreenState {
  bool edit_cursor_on = false;
  bool insert_mode = true;
  ViewState view;
};
extern ScreenState screen;

// Text console (view-relative positions, current attribute).
void set_view(int left, int top, int right, int bottom);
void move_to(int x, int y);
int cursor_x();
int cursor_y();
void set_text_attr(std::uint8_t attr);
std::uint8_t text_attr();
void clear_view();
void write_text(std::string_view text);
void write_char(char ch);
// Rectangles absolute and 1-based; the buffer holds 2 bytes a cell.
bool save_rect(int left, int top, int right, int bottom, std::span<Cell> buffer);
bool restore_rect(int left, int top, int right, int bottom, std::span<const Cell> buffer);
void get_view_state(ViewState& state);

// Direct access (0-based positions); every write is clipped to the grid.
void direct_write_string(int col, int row, std::string_view text, std::uint8_t attr);
Cell direct_read_cell(int col, int row);
void direct_write_cell(int col, int row, std::uint8_t ch, std::uint8_t attr);
void draw_box(int left, int top, int right, int bottom, std::uint8_t attr, int style);
void hide_cursor();
void set_cursor_shape(std::uint16_t shape);
// The edit cursor of the colour adapter every terminal stands for: underline
// in insert mode, block otherwise.
std::uint16_t edit_cursor_shape(bool insert_mode);
void show_edit_cursor();
void fill_work_area(std::uint8_t ch, std::uint8_t attr);
void print_at(int x, int y, std::string_view text);

}  // namespace ui
