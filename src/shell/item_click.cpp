/*
 * Translates a mouse click into the key the caller should act on, moving the highlight when the
 * click is at or below the window's top row. The menu bar is tried first, and a click that matches
 * nothing leaves the incoming key unchanged.
 */
#include <algorithm>

#include "menudata/menu_state.h"
#include "shell/main_screen.h"
#include "ui/mouse.h"

namespace shell {

namespace {

constexpr int BAR_ROW_PIXELS = 1 * ui::CELL_PIXELS;  // screen row 2

}  // namespace

platform::KeyCode bar_click(platform::KeyCode key, const ui::MouseEvent& click) {
  if (click.mouse_y != BAR_ROW_PIXELS) return key;
  const int c = click.col();
  if (c >= 1 && c <= 16) return platform::KEY_ALT_M;
  if (c >= 17 && c <= 31) return platform::KEY_ALT_E;
  if (c >= 32 && c <= 46) return platform::KEY_ALT_S;
  if (c >= 47 && c <= 61) return platform::KEY_ALT_X;
  return key;
}

platform::KeyCode item_click(platform::KeyCode key, const ui::MouseEvent& click,
                             const ui::Window& window, std::int16_t& selection) {
  key = bar_click(key, click);
  const int r = click.row();
  const int c = click.col();
  const int n = menudata::menu_state.last_index;
  if (r < window.top) return key;
  const int row = r + 1 - window.top;
  int chosen = row;
  if (n <= 12) {
    chosen = std::min(row, n + 1);
  } else if (c > 39) {
    // last_index is 0-based and the left column holds 13 items, so with last_index 15 the right
    // column ends at row 3.
    chosen = std::min(row, n - 12);
  }
  // An empty menu has no row to take; the highlight stays on the first.
  selection = static_cast<std::int16_t>(std::max(chosen, 1));
  // The selection has already been updated when a click beyond the side margins becomes an arrow
  // key.
  if (c > window.right + 3) return platform::KEY_RIGHT;
  if (c < window.left - 4) return platform::KEY_LEFT;
  return key;
}

}  // namespace shell
