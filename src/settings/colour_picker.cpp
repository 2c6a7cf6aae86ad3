#include "settings/colour_picker.h"

#include <array>

#include "config/config.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/prompt_dialog.h"
#include "ui/screen.h"
#include "ui/unwind_check.h"
#include "ui/window.h"

namespace settings {

namespace {

constexpr ui::ColorSet PICKER_COLORS = {0x7F, 0x70, 0x70, 0x00, 0x00};
constexpr int GRID_LEFT = 47, GRID_TOP = 5;  // the cell of attribute 0
constexpr int BACKGROUNDS = 8, FOREGROUNDS = 16;
constexpr std::uint8_t SWATCH = 254, FULL_BLOCK = 219;
constexpr int CURSOR_W = 5, CURSOR_H = 3;
// The grid takes moves and both presses; on leaving, presses only, and the
// pointer goes to cell (60, 12), 0-based.
constexpr int GRID_EVENTS = platform::MOUSE_MOVED | platform::MOUSE_LEFT | platform::MOUSE_RIGHT;
constexpr int PRESS_EVENTS = platform::MOUSE_LEFT | platform::MOUSE_RIGHT;
constexpr int LEAVE_X = 60 * ui::CELL_PIXELS, LEAVE_Y = 12 * ui::CELL_PIXELS;
constexpr std::array<std::array<std::uint8_t, CURSOR_W>, CURSOR_H> CURSOR_BOX = {{
    {218, 196, 196, 196, 191},
    {179, ' ', FULL_BLOCK, ' ', 179},
    {192, 196, 196, 196, 217},
}};

// The grid position of an attribute; the blink bit has no cell, so such an
// attribute starts on the cell of its colours without blink.
struct GridPos {
  int b, f;
};
GridPos grid_pos(std::uint16_t attribute) {
  return {(attribute >> 4) & 0x07, attribute & 0x0F};
}

// The cursor box over one grid cell and the cells it covers.
struct GridCursor {
  GridPos at{};
  std::array<platform::Cell, CURSOR_W * CURSOR_H> saved{};

  int left() const { return GRID_LEFT - 1 + 3 * at.b; }
  int top() const { return GRID_TOP - 1 + at.f; }

  void draw(GridPos pos, std::uint8_t attr) {
    at = pos;
    ui::save_rect(left(), top(), left() + CURSOR_W - 1, top() + CURSOR_H - 1, saved);
    for (int y = 0; y < CURSOR_H; ++y) {
      for (int x = 0; x < CURSOR_W; ++x) {
        const int col = left() - 1 + x, row = top() - 1 + y;
        const auto beneath = static_cast<std::uint8_t>(ui::direct_read_cell(col, row) >> 8);
        ui::direct_write_cell(col, row, CURSOR_BOX[y][x],
                              static_cast<std::uint8_t>((beneath & 0x70) | 0x0F));
      }
    }
    ui::direct_write_cell(left() + 1, top(), FULL_BLOCK, attr);
  }
  void erase() const {
    ui::restore_rect(left(), top(), left() + CURSOR_W - 1, top() + CURSOR_H - 1, saved);
  }
};

void draw_grid() {
  for (int b = 0; b < BACKGROUNDS; ++b) {
    for (int f = 0; f < FOREGROUNDS; ++f) {
      const auto attr = static_cast<std::uint8_t>(16 * b + f);
      const int col = GRID_LEFT - 1 + 3 * b, row = GRID_TOP - 1 + f;
      ui::direct_write_cell(col, row, ' ', attr);
      ui::direct_write_cell(col + 1, row, SWATCH, attr);
      ui::direct_write_cell(col + 2, row, ' ', attr);
    }
  }
}

// One key's move; false for a key that is no move (the caller beeps).
bool move(GridPos& pos, platform::KeyCode key) {
  switch (key) {
    case platform::KEY_UP:
      if (pos.f > 0) --pos.f;
      return true;
    case platform::KEY_DOWN:
      if (pos.f < FOREGROUNDS - 1) ++pos.f;
      return true;
    case platform::KEY_LEFT:
      if (pos.b > 0) --pos.b;
      return true;
    case platform::KEY_RIGHT:
      if (pos.b < BACKGROUNDS - 1) ++pos.b;
      return true;
    default:
      return false;
  }
}

// Moves the cursor over the open grid until Enter or Esc, showing each
// attribute it reaches.
void pick_on_grid(std::uint16_t& attribute, Preview preview) {
  draw_grid();
  GridCursor cursor;
  cursor.draw(grid_pos(attribute), static_cast<std::uint8_t>(attribute));
  ui::hide_cursor();
  for (;;) {
    const platform::KeyCode key = ui::get_key();
    GridPos pos = cursor.at;
    const bool done = key == platform::KEY_ENTER || key == platform::KEY_ESC;
    if (!done) {
      if (move(pos, key)) {
        attribute = static_cast<std::uint16_t>(16 * pos.b + pos.f);
        config::apply_ui_theme();
      } else {
        ui::beep();
      }
    }
    cursor.erase();
    cursor.draw(pos, static_cast<std::uint8_t>(attribute));
    preview(static_cast<std::uint8_t>(attribute));
    if (done) break;
  }
}

// While it lasts, the mouse reports movement too and through the grid's hook;
// afterwards presses only, through the main hook, with the pointer moved off
// the grid.
class GridMouse {
 public:
  GridMouse() {
    if (!ui::mouse.mouse_present) return;
    ui::mouse_set_handler(GRID_EVENTS);
    ui::key_loop.mouse_hook = ui::grid_mouse_hook;
  }
  ~GridMouse() {
    if (!ui::mouse.mouse_present || unwind_.ending()) return;
    ui::mouse_set_handler(PRESS_EVENTS);
    ui::key_loop.mouse_hook = ui::main_mouse_hook;
    ui::mouse_set_position(LEAVE_X, LEAVE_Y);
  }
  GridMouse(const GridMouse&) = delete;
  GridMouse& operator=(const GridMouse&) = delete;

 private:
  ui::UnwindCheck unwind_;
};

}  // namespace

void color_picker(const char* title, std::uint16_t& attribute, Preview preview) {
  ui::key_loop.current_topic = "colorgrid";
  ui::WindowRef window;
  {
    const GridMouse grid_mouse;
    window = ui::open_window_or_report({45, 3, 72, 22}, PICKER_COLORS, {.title = title});
    if (window) pick_on_grid(attribute, preview);
  }
  ui::window_free(window);
}

}  // namespace settings
