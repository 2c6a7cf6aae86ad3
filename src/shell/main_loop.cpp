#include <string>

#include "launch/run_item.h"
#include "menudata/item_columns.h"
#include "menudata/item_editor.h"
#include "menudata/item_window.h"
#include "menudata/menu_state.h"
#include "shell/main_screen.h"
#include "shell/menu_bar.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/pick_list.h"

namespace shell {

using menudata::menu_state;

namespace {

using menudata::Column;
using menudata::show_row;
using platform::KeyCode;

// Runs the entry chosen on row `row` of the list; a hot letter names an
// entry of either column by its own row.
void run_row(int row, bool by_letter) {
  const bool left = menu_state.active_column == Column::Left || by_letter;
  const int item = left ? row : row + menudata::COLUMN_ROWS;
  if (item <= menudata::COLUMN_ROWS) {
    show_row(Column::Left, item);
  } else {
    show_row(Column::Right, item - menudata::COLUMN_ROWS);
  }
  // A list without entries still hands back its first row.
  if (item - 1 <= menu_state.last_index) launch::run_item(item - 1);
}

// A click beside the list moves the highlight to its row, in the other
// column when it was there; Left or Right then go on from that row.
KeyCode take_click(const ListClick& clicked) {
  if (!clicked.row) return clicked.key;
  Column column = menu_state.active_column;
  if (clicked.key == platform::KEY_LEFT) column = Column::Left;
  if (clicked.key == platform::KEY_RIGHT && menudata::two_columns()) column = Column::Right;
  show_row(column, *clicked.row);
  return clicked.key;
}

// The menu bar from this screen; a menu that came on screen meanwhile starts
// on its first entry, in the left column, whichever way its pull-down was
// reached and whichever column was active before.
KeyCode open_bar(int first) {
  const std::uint32_t loads = menu_state.loads;
  const KeyCode key = take_click(open_menu_bar(first));
  if (menu_state.loads != loads && menu_state.no_menu_loaded == 0) show_row(Column::Left, 1);
  return key;
}

// The movements between the columns, which keep the row, and to the ends.
void act_on_row(KeyCode key) {
  switch (key) {
    case platform::KEY_HOME:
      show_row(Column::Left, 1);
      break;
    case platform::KEY_LEFT:
      show_row(Column::Left, menu_state.selection);
      break;
    case platform::KEY_END:
      if (menudata::two_columns()) {
        show_row(Column::Right, menu_state.last_index + 1 - menudata::COLUMN_ROWS);
      } else {
        show_row(Column::Left, menu_state.last_index + 1);
      }
      break;
    case platform::KEY_RIGHT:
      if (menudata::two_columns()) show_row(Column::Right, menu_state.selection);
      break;
    default:
      break;
  }
}

void main_pass() {
  ui::key_loop.current_topic = "mscreen";
  const std::string letters = item_hot_letters();
  const ui::PickResult picked =
      ui::pick_list(*menudata::item_window, letters.c_str(), menu_state.selection, true);
  using End = ui::PickResult::End;
  if (picked.end == End::Cancelled) return;
  if (picked.chosen()) {
    run_row(picked.row, picked.by_letter);
    return;
  }
  KeyCode key = picked.key;
  if (picked.end == End::ClickedOutside) {
    key = platform::KEY_MOUSE_CLICK;
    if (ui::mouse.mouse_present)
      key = take_click(item_click(key, picked.click, *menudata::item_window));
    if (key == platform::KEY_MOUSE_CLICK || key == 0) return;
  }
  switch (key) {
    case platform::KEY_ALT_M:
      menudata::mark_menu_choice_pending();
      key = open_bar(MENUS_PULL_DOWN);
      break;
    case platform::KEY_ALT_E:
      key = open_bar(EDITOR_PULL_DOWN);
      break;
    case platform::KEY_ALT_S:
      key = open_bar(SETTINGS_PULL_DOWN);
      break;
    case platform::KEY_ALT_X:
      key = open_bar(EXIT_PULL_DOWN);
      break;
    case platform::KEY_F10:
      key = open_bar(TITLES_ONLY);
      break;
    case platform::function_key(2):
      if (menu_state.locked) {
        ui::beep();
        return;
      }
      menudata::save_items();
      if (menu_state.no_menu_loaded == 1) {
        key = open_bar(MENUS_PULL_DOWN);
        break;
      }
      return;
    default:
      break;
  }
  act_on_row(key);
}

}  // namespace

void main_loop() {
  show_row(Column::Left, 1);
  for (;;) main_pass();
}

}  // namespace shell
