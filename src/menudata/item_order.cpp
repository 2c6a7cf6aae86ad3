// The Editor commands that change the order of the entries: Delete, Insert,
// Move and Alphabetize. Each redraws exactly the lines it changed.
#include <string_view>
#include <utility>

#include "config/config.h"
#include "menudata/item_choice.h"
#include "menudata/item_columns.h"
#include "menudata/item_editor.h"
#include "menudata/item_lines.h"
#include "menudata/items.h"
#include "menudata/menu_file.h"
#include "menudata/menu_state.h"
#include "platform/ascii_case.h"
#include "ui/fixed_text.h"
#include "ui/keyboard.h"
#include "ui/message_box.h"
#include "ui/prompt_dialog.h"

namespace menudata {

namespace {

constexpr int ORDER_ESC = 27;

MenuItem& slot(int index) {
  return items[static_cast<std::size_t>(index)];
}

// Slot to receives a copy of the whole entry in slot from, and is redrawn.
void move_entry(int to, int from) {
  slot(to) = slot(from);
  draw_item_line(to);
}

// The letter prompt under title; the index, or -1 once the dialog has been
// closed after Esc or when it could not be opened.
int prompted_letter(const char* title) {
  if (ui::open_prompt_dialog(title) != 1) return -1;
  const int index = letter_prompt();
  ui::window_close(*ui::prompt_dialog);
  return index == ORDER_ESC ? -1 : index;
}

// Compares two descriptions as held, byte by byte, a-z as A-Z.
bool sorts_after(const MenuItem& a, const MenuItem& b) {
  const std::string_view x = ui::field_text(a.description);
  const std::string_view y = ui::field_text(b.description);
  auto folded = [](std::string_view text, std::size_t i) -> unsigned {
    if (i >= text.size()) return 0;
    return static_cast<unsigned char>(platform::ascii_upper(text[i]));
  };
  for (std::size_t i = 0; i < x.size() || i < y.size(); ++i) {
    if (folded(x, i) != folded(y, i)) return folded(x, i) > folded(y, i);
  }
  return false;
}

// The last entry is gone: the menu's data file goes too, and a menu must be
// loaded before anything else.
void forget_emptied_menu() {
  menu_state.menu_commands_enabled = false;
  if (menu_state.current_menu >= 0) {
    const config::MenuEntry& menu =
        config::cfg.menus[static_cast<std::size_t>(menu_state.current_menu)];
    remove_menu_file(ui::field_text(menu.data_file));
  }
  menu_state.no_menu_loaded = 1;
  menu_state.data_modified = false;
}

}  // namespace

void delete_item() {
  const int index = choose_entry(" Enter letter to DELETE ", " Delete -  Y or N ");
  if (index < 0) return;
  ui::key_loop.current_topic = "ddelete";
  const ui::YesNo answer = ui::ask_yes_no();
  ui::window_close(*ui::prompt_dialog);
  if (answer != ui::YesNo::Yes) return;
  const int last = menu_state.last_index;
  for (int k = index; k < last; ++k) move_entry(k, k + 1);
  blank_item_line(last);
  --menu_state.last_index;
  menu_state.data_modified = true;
  if (menu_state.last_index >= 0) {
    if (menu_state.selection > 1) --menu_state.selection;
  } else {
    forget_emptied_menu();
  }
  fit_columns();
}

void insert_item() {
  if (menu_state.last_index >= ITEM_SLOTS - 1) {
    ui::error_box("Maximum record number has been reached");
    return;
  }
  const int index = prompted_letter(" Target Letter of Insert ");
  if (index < 0) return;
  if (enter_item_description(index) != 1) return;
  for (int k = menu_state.last_index; k >= index; --k) move_entry(k + 1, k);
  slot(index).description = items[SCRATCH_SLOT].description;
  copy_item_fields(index, SCRATCH_SLOT);
  draw_item_line(index);
  ++menu_state.last_index;
  fit_columns();
}

void move_item() {
  const int source = prompted_letter(" Enter Source Letter ");
  if (source < 0) return;
  const int target = prompted_letter(" Enter Target Letter ");
  if (target < 0) return;
  items[SCRATCH_SLOT] = slot(source);
  for (int k = source; k < target; ++k) move_entry(k, k + 1);
  for (int k = source; k > target; --k) move_entry(k, k - 1);
  move_entry(target, SCRATCH_SLOT);
  menu_state.data_modified = true;
}

void alphabetize_items() {
  const int last = menu_state.last_index;
  for (int i = 0; i < last; ++i) {
    for (int j = i + 1; j <= last; ++j) {
      if (sorts_after(slot(i), slot(j))) std::swap(slot(i), slot(j));
    }
  }
  draw_item_lines();
  menu_state.data_modified = true;
}

}  // namespace menudata
