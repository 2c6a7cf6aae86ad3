#include <algorithm>

#include "launch/run_item.h"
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

using platform::KeyCode;

constexpr int COLUMN_ROWS = 13;

bool more_than_one_column() {
  return menu_state.last_index > COLUMN_ROWS - 1;
}

void activate(KeyCode column) {
  main_screen.active_column = column;
  set_column_rect();
}

// Makes column the active one with its highlight on row, which that column
// remembers: the column, its rectangle, its row and the selection change
// together.
void show_row(KeyCode column, int row) {
  MainScreenState& s = main_screen;
  std::int16_t& remembered = column == platform::KEY_RIGHT ? s.right_selection : s.left_selection;
  remembered = static_cast<std::int16_t>(row);
  activate(column);
  menu_state.selection = remembered;
}

void go_left() {
  show_row(platform::KEY_LEFT, menu_state.selection);
}

void go_right() {
  show_row(platform::KEY_RIGHT, std::min<int>(menu_state.selection, menu_state.last_index - 12));
}

// Runs the entry chosen on row `row` of the list; a hot letter names an
// entry of either column by its own row.
void run_row(int row, bool by_letter) {
  const bool left = main_screen.active_column == platform::KEY_LEFT || by_letter;
  const int item = left ? row : row + COLUMN_ROWS;
  if (item <= COLUMN_ROWS) {
    show_row(platform::KEY_LEFT, item);
  } else {
    show_row(platform::KEY_RIGHT, item - COLUMN_ROWS);
  }
  // A list without entries still hands back its first row.
  if (item - 1 <= menu_state.last_index) launch::run_item(item - 1);
}

// A click beside the list moves the highlight to its row; one in the other
// column goes on as Left or Right from there.
KeyCode take_click(const ListClick& clicked) {
  if (clicked.row) menu_state.selection = *clicked.row;
  if (clicked.key == platform::KEY_LEFT || clicked.key == platform::KEY_RIGHT)
    main_screen.left_selection = main_screen.right_selection = menu_state.selection;
  return clicked.key;
}

// The menu bar from this screen; a menu that came on screen meanwhile starts
// on its first entry, in the left column, whichever way its pull-down was
// reached and whichever column was active before.
KeyCode open_bar(int first) {
  const std::uint32_t loads = menu_state.loads;
  const KeyCode key = take_click(open_menu_bar(first));
  if (menu_state.loads != loads && menu_state.no_menu_loaded == 0) show_row(platform::KEY_LEFT, 1);
  return key;
}

// The movements; false when the pass ends without the clean-up.
bool act_on_row(KeyCode key) {
  MainScreenState& s = main_screen;
  switch (key) {
    case platform::KEY_HOME:
      menu_state.selection = s.left_selection = s.right_selection = 1;
      [[fallthrough]];
    case platform::KEY_LEFT:
      if (s.active_column == platform::KEY_LEFT) return false;
      go_left();
      return true;
    case platform::KEY_END:
      if (!more_than_one_column()) {
        menu_state.selection = s.left_selection =
            static_cast<std::int16_t>(menu_state.last_index + 1);
        return true;
      }
      menu_state.selection = s.left_selection = s.right_selection =
          static_cast<std::int16_t>(menu_state.last_index - 12);
      activate(platform::KEY_LEFT);
      [[fallthrough]];
    case platform::KEY_RIGHT:
      if (s.active_column == platform::KEY_RIGHT) return false;
      if (more_than_one_column()) go_right();
      return true;
    default:
      return true;
  }
}

// Brings the active column, its rectangle and the remembered rows back
// within the entries after whatever the last action changed.
void clean_up_columns() {
  MainScreenState& s = main_screen;
  const int last = menu_state.last_index;
  int rows = std::clamp(last + 1, 1, COLUMN_ROWS);
  if (!more_than_one_column()) {
    s.active_column = platform::KEY_LEFT;
  } else {
    s.right_selection = static_cast<std::int16_t>(std::min<int>(s.right_selection, last - 12));
    if (s.active_column == platform::KEY_RIGHT) rows = last - 12;
  }
  set_column_rect();
  if (s.left_selection - 1 > last) s.left_selection = static_cast<std::int16_t>(last + 1);
  // The highlight stays on an entry, also when a file cut short on disk came
  // back with fewer of them; an emptied menu leaves it on the first row.
  menu_state.selection = static_cast<std::int16_t>(std::clamp<int>(menu_state.selection, 1, rows));
  s.left_selection = std::max<std::int16_t>(s.left_selection, 1);
}

void main_pass() {
  MainScreenState& s = main_screen;
  ui::key_loop.current_topic = "mscreen";
  const ui::PickResult picked =
      ui::pick_list(*menudata::item_window, s.item_letters.c_str(), menu_state.selection, true);
  using End = ui::PickResult::End;
  if (picked.end == End::Cancelled) return;
  if (picked.chosen()) {
    run_row(picked.row, picked.by_letter);
    clean_up_columns();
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
      menu_state.no_menu_loaded = -1;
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
      // The question about a file changed on disk may have loaded it again.
      s.item_letters = item_hot_letters();
      if (menu_state.no_menu_loaded == 1) {
        key = open_bar(MENUS_PULL_DOWN);
        break;
      }
      clean_up_columns();
      return;
    default:
      break;
  }
  if (act_on_row(key)) clean_up_columns();
}

}  // namespace

void main_loop() {
  main_screen = MainScreenState{};
  main_screen.item_letters = item_hot_letters();
  show_row(platform::KEY_LEFT, 1);
  for (;;) main_pass();
}

}  // namespace shell
