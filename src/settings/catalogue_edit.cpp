#include "settings/catalogue_edit.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "config/config.h"
#include "menudata/menu_file.h"
#include "menudata/menu_state.h"
#include "menudata/password.h"
#include "platform/files.h"
#include "settings/menu_entry_edit.h"
#include "settings/menu_pick.h"
#include "ui/field.h"
#include "ui/fixed_text.h"
#include "ui/keyboard.h"
#include "ui/message_box.h"
#include "ui/mouse.h"
#include "ui/pick_list.h"
#include "ui/prompt_dialog.h"
#include "ui/screen.h"

namespace settings {

namespace {

using ui::prompt_dialog;

constexpr int PASSWORD_TRIES = 3;

void close_prompt() {
  ui::window_close(*prompt_dialog);
}

void copy_name_to_pull_down(int index) {
  ui::set_field(config::menu_names[static_cast<std::size_t>(index)],
                ui::field_text(config::cfg.menus[static_cast<std::size_t>(index)].name));
}

// A menu without a password is open to everyone.
bool unlocked(int index) {
  const config::MenuEntry& menu = config::cfg.menus[static_cast<std::size_t>(index)];
  return menu.password[0] == '\0' ||
         menudata::password_prompt(menu.password.data(), PASSWORD_TRIES) ==
             menudata::PasswordAnswer::Right;
}

void add_menu() {
  const int index = config::count_menus();
  if (index >= config::MAX_MENUS) {
    ui::error_box(" Maximum number of menus exist. ");
    return;
  }
  config::MenuEntry& slot = config::cfg.menus[static_cast<std::size_t>(index)];
  slot = config::MenuEntry{};
  ui::set_field(slot.help_topic, "cmenus");
  if (ui::open_prompt_dialog(" Enter NEW MENU name ") != 1) return;
  edit_menu_entry(index);
  copy_name_to_pull_down(index);
}

void edit_menu(std::int16_t& selection) {
  const int number = pick_menu(selection);
  if (number == 0) return;
  if (ui::open_prompt_dialog(" Edit MENU name ") != 1) return;
  if (!unlocked(number - 1)) {
    close_prompt();
    return;
  }
  edit_menu_entry(number - 1);
  copy_name_to_pull_down(number - 1);
}

// The slot numbers held elsewhere follow their menus down; a deleted
// default menu stays the default as the record it was, which no longer
// names a menu of the catalogue.
void renumber_after_removing(int index) {
  if (config::cfg.default_menu == index) {
    config::cfg.default_menu_record = config::cfg.menus[static_cast<std::size_t>(index)];
    config::cfg.default_menu = -1;
  } else if (config::cfg.default_menu > index) {
    --config::cfg.default_menu;
  }
  if (menudata::menu_state.current_menu > index) --menudata::menu_state.current_menu;
}

// Moves every later menu down one slot, the empty slot that ends the
// catalogue with them.
void remove_from_catalogue(int index) {
  renumber_after_removing(index);
  for (int k = index;
       k < config::MAX_MENUS && config::cfg.menus[static_cast<std::size_t>(k)].name[0] != '\0';
       ++k) {
    const auto at = static_cast<std::size_t>(k);
    copy_menu_entry(config::cfg.menus[at], config::cfg.menus[at + 1]);
    config::menu_names[at] = config::menu_names[at + 1];
  }
}

// The menu list under prompt_dialog showing title and the text at column:
// the chosen slot, or -1 (the dialog closed again) when none was chosen.
int pick_under_prompt(const char* title, int column, std::string_view text,
                      std::int16_t& selection) {
  if (ui::open_prompt_dialog(title) != 1) return -1;
  ui::print_at(column, 1, text);
  const int number = pick_menu(selection);
  if (number == 0) close_prompt();
  return number - 1;
}

// True when a menu was deleted.
bool delete_menu(std::int16_t& selection) {
  const int index = pick_under_prompt("", 14, "Pick menu to delete", selection);
  if (index < 0) return false;
  if (index == menudata::menu_state.current_menu) {
    close_prompt();
    ui::error_box(" You may not delete current MENU. ");
    return false;
  }
  if (!unlocked(index)) {
    close_prompt();
    return false;
  }
  const std::string base(
      ui::field_text(config::cfg.menus[static_cast<std::size_t>(index)].data_file));
  const std::string file = menudata::opt_file_name(base);
  remove_from_catalogue(index);
  if (platform::file_exists(file)) menudata::remove_menu_file(base);
  config::rebuild_menu_hot_keys();
  close_prompt();
  return true;
}

void show_menu_name(const config::MenuEntry& menu) {
  ui::print_hot(2, 1, ui::field_text(menu.name), config::cfg.DialogColors);
}

void change_menu_password(std::int16_t& selection) {
  const int index =
      pick_under_prompt(" Menu Password Edit ", 12, "Select menu for edit", selection);
  if (index < 0) return;
  config::MenuEntry& menu = config::cfg.menus[static_cast<std::size_t>(index)];
  ui::set_text_attr(static_cast<std::uint8_t>(prompt_dialog->colors.text));
  ui::clear_view();
  show_menu_name(menu);
  const bool allowed = unlocked(index);
  close_prompt();
  if (!allowed) return;
  ui::key_loop.current_topic = "password";
  if (ui::open_prompt_dialog(" Add - Delete - Change  Password ") != 1) return;
  show_menu_name(menu);
  // The current password is never shown: the field starts empty.
  std::array<char, menudata::PASSWORD_SIZE> typed{};
  if (menudata::read_masked_password(typed.data(), 29, 1) != 27) {
    if (ui::is_blank(typed.data())) {
      typed.fill('\0');  // nothing typed removes the password
    } else {
      menudata::scramble_password(typed.data());
    }
    // A slip in a password typed once would lock the menu for good.
    if (typed[0] == '\0' || menudata::confirm_new_password(typed.data()))
      ui::set_field(menu.password, typed.data());
  }
  close_prompt();
}

enum Action { ADD = 1, EDIT, DELETE, PASSWORDS };

// The " CHANGE MENUS " list: the chosen action, or 0 when the user left it.
int choose_action(std::int16_t& selection) {
  ui::WindowRef list = ui::open_window_or_report({32, 4, 53, 9}, config::cfg.DropDownColors,
                                                 {.title = " CHANGE MENUS "});
  if (!list) return 0;
  constexpr std::array<const char*, 4> ACTIONS = {"~Add new Menu", "~Edit existing Menu",
                                                  "~Delete a Menu", "~Passwords"};
  for (std::size_t i = 0; i < ACTIONS.size(); ++i)
    ui::print_hot(2, static_cast<int>(i) + 1, ACTIONS[i], list->colors);
  ui::pick_state.pull_down_active = true;
  const ui::PickResult picked = ui::pick_list(*list, "aedp", selection, false);
  ui::pick_state.pull_down_active = false;
  ui::window_free(list);
  return picked.chosen() && picked.row >= ADD && picked.row <= PASSWORDS ? picked.row : 0;
}

}  // namespace

int edit_menus_command() {
  ui::key_loop.current_topic = "anmenu";
  // The chosen action's number is where the menu list starts when the
  // default menu is not in the catalogue.
  std::int16_t selection = 1;
  switch (choose_action(selection)) {
    case ADD:
      add_menu();
      break;
    case EDIT:
      edit_menu(selection);
      break;
    case DELETE:
      return delete_menu(selection) ? MENU_DELETED : 0;
    case PASSWORDS:
      change_menu_password(selection);
      break;
    default:
      break;
  }
  return 0;
}

}  // namespace settings
