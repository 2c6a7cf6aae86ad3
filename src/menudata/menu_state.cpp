/*
 * Keeps the one menu state record, marks it around a Menus choice as loaded or pending, and resets
 * it together with the other menu data records.
 */
#include "menudata/menu_state.h"

#include "menudata/item_columns.h"
#include "menudata/item_window.h"
#include "menudata/items.h"
#include "menudata/menu_file.h"

namespace menudata {

MenuState menu_state;

void mark_menu_loaded() {
  menu_state.no_menu_loaded = 0;
  ++menu_state.loads;
  fit_columns();
}

void mark_menu_choice_pending() {
  menu_state.no_menu_loaded = -1;
  set_column_rect();
}

void reset_menudata_state() {
  item_window.reset();
  items = {};
  menu_files = {};
  menu_state = {};
}

}  // namespace menudata
