/*
 * Translates mouse clicks on the main screen into the keys and rows its loop works with.
 * item_click first lets bar_click turn a click on a title into its Alt key, then works out the row
 * to highlight.
 */
#include <algorithm>

#include "menudata/menu_state.h"
#include "shell/main_screen.h"
#include "shell/menu_bar.h"
#include "ui/mouse.h"

namespace shell {

namespace {

// Rows count from 1 and pixels from 0, hence the row less one.
constexpr int BAR_ROW_PIXELS = (BAR_ROW - 1) * ui::CELL_PIXELS;

}  // namespace

platform::KeyCode bar_click(platform::KeyCode key, const ui::MouseEvent& click) {
  if (click.mouse_y != BAR_ROW_PIXELS) return key;
  const int number = title_at_cell(click.col());
  return number == 0 ? key : BAR_HOT_KEYS[static_cast<std::size_t>(number - 1)];
}

ListClick item_click(platform::KeyCode key, const ui::MouseEvent& click, const ui::Window& window) {
  key = bar_click(key, click);
  const int r = click.row();
  const int c = click.col();
  const int n = menudata::menu_state.last_index;
  if (r < window.top) return {key, std::nullopt};
  // With window.top at 5, a click with r = 5 is on row 1 and r = 7 on row 3.
  const int row = r + 1 - window.top;
  int chosen = row;
  if (n <= 12) {
    chosen = std::min(row, n + 1);
  } else if (c > 39) {
    // The right column starts with the 14th entry: last_index 20 means 21 entries, 8 of them here,
    // and a click further down takes the 8th.
    chosen = std::min(row, n - 12);
  }
  // An empty menu has no row to take; the highlight stays on the first.
  const auto highlight = static_cast<std::int16_t>(std::max(chosen, 1));
  if (c > window.right + 3) return {platform::KEY_RIGHT, highlight};
  if (c < window.left - 4) return {platform::KEY_LEFT, highlight};
  return {key, highlight};
}

}  // namespace shell
