/*
 * Keeps the active column, the item window's rectangle and the highlighted row in step with the
 * number of entries. They are all worked out from last_index, so fit_columns has to run after that
 * has changed.
 */
#include "menudata/item_columns.h"

#include <algorithm>

#include "menudata/item_window.h"

namespace menudata {

namespace {

// The rows of column that hold entries; the left column keeps its first row
// in an empty menu.
int column_rows(Column column) {
  const int last = menu_state.last_index;
  // With last_index 15 the right column has 16 - 13 = 3 rows.
  if (column == Column::Right) return std::max(last + 1 - COLUMN_ROWS, 1);
  return std::clamp(last + 1, 1, COLUMN_ROWS);
}

}  // namespace

bool two_columns() {
  return menu_state.last_index > COLUMN_ROWS - 1;
}

void show_row(Column column, int row) {
  menu_state.active_column = column;
  // Reads active_column, so that is set first.
  set_column_rect();
  menu_state.selection = static_cast<std::int16_t>(std::clamp(row, 1, column_rows(column)));
}

void fit_columns() {
  show_row(two_columns() ? menu_state.active_column : Column::Left, menu_state.selection);
}

void set_column_rect() {
  if (!item_window) return;
  ui::Window& w = *item_window;
  const int last = menu_state.last_index;
  w.top = ITEM_TOP;
  if (menu_state.active_column == Column::Right) {
    w.left = 45;
    w.right = 69;
    // One row more for each entry: last_index 13 gives 8, and 25 gives 20.
    w.bottom = static_cast<std::int16_t>(last < 25 ? last - 5 : 20);
  } else {
    w.left = 14;
    w.right = 38;
    w.bottom = static_cast<std::int16_t>(last <= 12 ? last + 8 : 20);
  }
  if (menu_state.no_menu_loaded == 1) w.bottom = 1;
}

}  // namespace menudata
