#include "menudata/item_choice.h"

#include <string>

#include "menudata/item_columns.h"
#include "menudata/item_window.h"
#include "menudata/items.h"
#include "menudata/menu_state.h"
#include "menudata/password.h"
#include "ui/fixed_text.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/prompt_dialog.h"
#include "ui/screen.h"

namespace menudata {

namespace {

using platform::KeyCode;

constexpr int CHOICE_ESC = 27;
constexpr int NO_LETTER = -1;
// 1-based screen rows and columns of the entries on the main item window.
constexpr int FIRST_ROW = 7;
constexpr int LAST_ROW = FIRST_ROW + COLUMN_ROWS - 1;
constexpr int LEFT_FIRST_COL = 11, LEFT_LAST_COL = 40;
constexpr int RIGHT_FIRST_COL = 42;

// The index a letter key stands for; NO_LETTER for any other key.
int letter_index(KeyCode key) {
  if (key >= 'A' && key <= 'Z') return key - 'A';
  if (key >= 'a' && key <= 'z') return key - 'a';
  return NO_LETTER;
}

// The index of the entry whose line holds the clicked cell, NO_LETTER
// beside the lines, CHOICE_ESC above or below the list.
int clicked_index(const ui::MouseEvent& click) {
  const int row = click.row() + 1;
  const int col = click.col() + 1;
  const int bottom = item_window ? item_window->bottom : ITEM_BOTTOM;
  if (row < FIRST_ROW || row > bottom + 1) return CHOICE_ESC;
  if (row > LAST_ROW) return NO_LETTER;
  if (col >= LEFT_FIRST_COL && col <= LEFT_LAST_COL) return row - FIRST_ROW;
  if (col >= RIGHT_FIRST_COL) return row - FIRST_ROW + COLUMN_ROWS;
  return NO_LETTER;
}

}  // namespace

std::string bracketed_letter(int index) {
  return std::string{'[', static_cast<char>('A' + index), ']'};
}

int letter_prompt() {
  // An empty table has no last letter to name.
  const char last =
      menu_state.last_index >= 0 ? static_cast<char>('A' + menu_state.last_index) : ' ';
  ui::set_text_attr(static_cast<std::uint8_t>(ui::prompt_dialog->colors.text));
  ui::print_at(14, 1, std::string("[A] through [") + last + "]");
  ui::key_loop.current_topic = "letter";
  ui::hide_cursor();
  for (;;) {
    const ui::KeyEvent in = ui::get_key_event();
    const KeyCode key = in.key;
    if (key == platform::KEY_ESC) return CHOICE_ESC;
    const int index =
        key == platform::KEY_MOUSE_CLICK ? clicked_index(in.mouse) : letter_index(key);
    if (key == platform::KEY_MOUSE_CLICK && index == CHOICE_ESC) return CHOICE_ESC;
    if (index >= 0 && index <= menu_state.last_index) return index;
    ui::beep();
  }
}

int pick_item(const char* first_title, const char* second_title) {
  if (ui::open_prompt_dialog(first_title) != 1) return -1;
  const int index = letter_prompt();
  if (index == CHOICE_ESC) return CHOICE_ESC;
  ui::window_close(*ui::prompt_dialog);
  if (ui::open_prompt_dialog(second_title) != 1) return -1;
  const MenuItem& item = items[static_cast<std::size_t>(index)];
  ui::set_text_attr(static_cast<std::uint8_t>(ui::prompt_dialog->colors.text));
  ui::print_at(2, 1, bracketed_letter(index));
  ui::print_at(7, 1, ui::field_text(item.description));
  if (item.password[0] != '\0' &&
      password_prompt(item.password.data(), 3) != PasswordAnswer::Right) {
    return CHOICE_ESC;
  }
  return index;
}

int choose_entry(const char* first_title, const char* second_title) {
  const int index = pick_item(first_title, second_title);
  // -1 means the dialog could not be opened (or was never created).
  if (index < 0) return -1;
  if (index == CHOICE_ESC) {
    ui::window_close(*ui::prompt_dialog);
    return -1;
  }
  return index;
}

}  // namespace menudata
