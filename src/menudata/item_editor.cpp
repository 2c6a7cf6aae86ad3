/*
 * Adds, edits and saves the entries of the current menu and changes their passwords. A new entry
 * is gathered in the scratch slot: enter_item_description takes its description and item_form the
 * other fields, and only then does store_new_entry copy it into the table. The description has to
 * be copied separately each time, because copy_item_fields leaves it out. Changes set
 * menu_state.data_modified, which a successful save clears again.
 */
#include "menudata/item_editor.h"

#include <algorithm>
#include <string>

#include "config/config.h"
#include "menudata/item_choice.h"
#include "menudata/item_columns.h"
#include "menudata/item_form.h"
#include "menudata/item_lines.h"
#include "menudata/items.h"
#include "menudata/menu_file.h"
#include "menudata/menu_select.h"
#include "menudata/menu_state.h"
#include "menudata/password.h"
#include "ui/field.h"
#include "ui/fixed_text.h"
#include "ui/keyboard.h"
#include "ui/message_box.h"
#include "ui/prompt_dialog.h"
#include "ui/screen.h"

namespace menudata {

namespace {

constexpr int LAST_SLOT = ITEM_SLOTS - 1;
constexpr int COMMAND_ESC = 27;

// Pads a description with blanks to its fixed 22 characters.
void pad_description(MenuItem& item) {
  // A text of 5 characters gets blanks in places 5 to 21 and the NUL in place 22. The text must
  // not be longer than 22, or the range to fill would run backwards.
  const std::size_t length = ui::field_text(item.description).size();
  std::fill(item.description.begin() + static_cast<std::ptrdiff_t>(length),
            item.description.begin() + DESCRIPTION_LEN, ' ');
  item.description[DESCRIPTION_LEN] = '\0';
}

// Cuts the blanks off the end of a description, for editing it.
void trim_description(MenuItem& item) {
  std::size_t length = ui::field_text(item.description).size();
  while (length > 0 && item.description[length - 1] == ' ') item.description[--length] = '\0';
}

}  // namespace

void store_new_entry() {
  // An empty menu has last_index -1, so its first entry goes to slot 0. The caller has to make
  // sure a slot is free; enter_item_description does so.
  const int slot = menu_state.last_index + 1;
  items[static_cast<std::size_t>(slot)].description = items[SCRATCH_SLOT].description;
  copy_item_fields(slot, SCRATCH_SLOT);
  ++menu_state.last_index;
  draw_item_line(slot);
  fit_columns();
}

int enter_item_description(int index) {
  ui::key_loop.current_topic = "adddesc";
  // With last_index at 25 the next slot would be 26, which is the scratch slot itself.
  if (menu_state.last_index >= LAST_SLOT) {
    ui::error_box("Maximum record number has been reached");
    return -1;
  }
  if (ui::open_prompt_dialog(" Enter MENU ITEM Description ") == 0) return -1;
  ui::move_to(2, 1);
  ui::write_text(bracketed_letter(index));
  // item_form edits the scratch slot in place for a new entry, so fields left there by an earlier
  // command would turn up in this one.
  clear_scratch_slot();
  MenuItem& scratch = items[SCRATCH_SLOT];
  const platform::KeyCode key =
      ui::edit_field(7, 1, ui::prompt_dialog->colors.highlight, scratch.description.data(),
                     static_cast<int>(DESCRIPTION_LEN), 'a');
  ui::window_close(*ui::prompt_dialog);
  if (key == platform::KEY_ESC) return -1;
  if (ui::is_blank(ui::field_text(scratch.description))) return 0;
  pad_description(scratch);
  // Esc (27) and a form that could not open (0) both give the entry up; the table has not been
  // touched yet.
  if (item_form(SCRATCH_SLOT) != 1) return -1;
  // Set before the entry is in the table: after a 1 the caller is expected to store it at once.
  menu_state.data_modified = true;
  return 1;
}

int add_item() {
  if (enter_item_description(menu_state.last_index + 1) == 1) {
    store_new_entry();
    return 1;
  }
  if (menu_state.last_index < 0 && missing_data_file_dialog() != 1) return -1;
  return 0;
}

void save_items() {
  // A negative current_menu names no catalogue slot, so there is no data file name to save under.
  if (menu_state.current_menu < 0) return;
  save_menu_data(ui::field_text(
      config::cfg.menus[static_cast<std::size_t>(menu_state.current_menu)].data_file));
}

void edit_item() {
  const int index = choose_entry(" Enter letter to EDIT ", " MENU ITEM Description ");
  if (index < 0) return;
  ui::key_loop.current_topic = "editdesc";
  MenuItem& item = items[static_cast<std::size_t>(index)];
  trim_description(item);
  const platform::KeyCode key =
      ui::edit_field(7, 1, ui::prompt_dialog->colors.highlight, item.description.data(),
                     static_cast<int>(DESCRIPTION_LEN), 'a');
  ui::window_close(*ui::prompt_dialog);
  // Runs before the Esc test because the trimming above changed the entry itself, and its 22
  // characters must be restored either way.
  pad_description(item);
  if (key == platform::KEY_ESC) return;
  draw_item_line(index);
  menu_state.data_modified = true;
  // The result can be ignored: the form writes to the entry only when completed, and the new
  // description already counts as a change.
  item_form(index);
}

void change_item_password() {
  const int index = choose_entry(" Letter of password to change. ", " MENU ITEM Description ");
  if (index < 0) return;
  ui::key_loop.current_topic = "password";
  // The copy back at the end writes path and parameters along with the password, so the scratch
  // slot must hold this entry's own values first.
  copy_item_fields(SCRATCH_SLOT, index);
  ui::window_close(*ui::prompt_dialog);
  if (ui::open_prompt_dialog(" Add - Delete - Change  Password ") != 1) return;
  ui::set_text_attr(static_cast<std::uint8_t>(ui::prompt_dialog->colors.text));
  ui::print_at(2, 1,
               bracketed_letter(index) + " " +
                   std::string(ui::field_text(items[static_cast<std::size_t>(index)].description)));
  MenuItem& scratch = items[SCRATCH_SLOT];
  if (read_masked_password(scratch.password.data(), 29, 1) == COMMAND_ESC) {
    ui::window_close(*ui::prompt_dialog);
    return;
  }
  if (ui::is_blank(ui::field_text(scratch.password))) {
    // A blank answer removes the password, since an empty field means none.
    scratch.password.fill('\0');
  } else {
    scramble_password(scratch.password.data());
    // A slip in a password typed once would lock the entry for good.
    if (!confirm_new_password(scratch.password.data())) {
      ui::window_close(*ui::prompt_dialog);
      return;
    }
  }
  // The entry changes only here; the earlier returns leave its old password in force.
  copy_item_fields(index, SCRATCH_SLOT);
  menu_state.data_modified = true;
  ui::window_close(*ui::prompt_dialog);
}

}  // namespace menudata
