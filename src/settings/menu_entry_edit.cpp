#include "settings/menu_entry_edit.h"

#include <algorithm>
#include <array>
#include <string>

#include "menudata/menu_file.h"
#include "menudata/password.h"
#include "platform/ascii_case.h"
#include "platform/files.h"
#include "ui/field.h"
#include "ui/fixed_text.h"
#include "ui/keyboard.h"
#include "ui/message_box.h"
#include "ui/prompt_dialog.h"
#include "ui/screen.h"

namespace settings {

namespace {

constexpr int NAME_LEN = 16;
constexpr int DATA_FILE_LEN = 8;
constexpr std::string_view EMPTY_TITLE = "[                       ]";

// The " File already exists " question: 1 when the user takes the file.
int accept_existing_file() {
  const ui::TopicScope topic("filexist");
  ui::WindowRef box = ui::open_window_or_report({23, 10, 56, 15}, config::cfg.ErrorColors,
                                                {.title = " File already exists "});
  if (!box) return 0;
  ui::print_at(2, 1, "This file already exists.");
  ui::print_at(2, 2, "Would you like to overwrite it?");
  ui::print_hot(11, 4, "~Yes or ~No", config::cfg.ErrorColors);
  const int result = ui::ask_yes_no() == ui::YesNo::Yes ? 1 : 0;
  ui::window_free(box);
  return result;
}

std::uint16_t field_attr() {
  return ui::prompt_dialog->colors.highlight;
}

// Reads the name until it has a hot letter; false on Esc.
bool enter_name(config::MenuEntry& work) {
  ui::key_loop.current_topic = "menuname";
  for (;;) {
    if (ui::edit_field(15, 1, field_attr(), work.name.data(), NAME_LEN, 'a') == platform::KEY_ESC)
      return false;
    if (set_hot_key(work) == 1) return true;
    ui::error_box(" Must specify Hot Key ( ~ ). ");
  }
}

// Reads the data file name until it may be used; false on Esc.
bool enter_data_file(config::MenuEntry& work) {
  ui::key_loop.current_topic = "filename";
  if (ui::open_prompt_dialog(" Enter FILE name with no extension ") != 1) return false;
  bool taken = false;
  for (;;) {
    if (ui::edit_field(17, 1, field_attr(), work.data_file.data(), DATA_FILE_LEN, 'A') ==
        platform::KEY_ESC)
      break;
    if (check_data_file_name(ui::field_text(work.data_file)) == 1) {
      taken = true;
      break;
    }
  }
  ui::window_close(*ui::prompt_dialog);
  return taken;
}

// A new password, typed and confirmed, stored scrambled; a blank or
// unconfirmed one leaves none. The dialog stays open for the caller.
bool enter_new_password(config::MenuEntry& work) {
  ui::key_loop.current_topic = "mpass";
  if (ui::open_prompt_dialog(" Enter Password if desired. ") != 1) return false;
  std::array<char, menudata::PASSWORD_SIZE> typed{};
  menudata::read_masked_password(typed.data(), 17, 1);
  work.password.fill('\0');
  if (ui::is_blank(typed.data())) return true;
  menudata::scramble_password(typed.data());
  if (menudata::confirm_password(typed.data())) ui::set_field(work.password, typed.data());
  return true;
}

}  // namespace

int set_hot_key(config::MenuEntry& entry) {
  const std::string_view name = ui::field_text(entry.name);
  const std::size_t tilde = name.find('~');
  // A '~' at the end would give no letter and cut the pull-down's hot letters short.
  if (tilde == std::string_view::npos || tilde + 1 >= name.size()) return 0;
  const char c = name[tilde + 1];
  entry.hot_key = platform::ascii_lower(c);
  return 1;
}

void build_menu_title(config::MenuEntry& entry) {
  std::string title(EMPTY_TITLE);
  std::string shown(ui::field_text(entry.name));
  std::erase(shown, '~');
  const std::size_t at = (title.size() - std::min(shown.size(), title.size())) / 2;
  title.replace(at, shown.size(), shown);
  ui::set_field(entry.title, title);
}

int check_data_file_name(std::string_view text) {
  if (ui::is_blank(text)) return 0;
  const std::string file = menudata::opt_file_name(text);
  if (platform::file_exists(file)) return accept_existing_file();
  if (platform::write_new_private_file(file, {}) != 0) {
    ui::error_box(" Unable to create file. ");
    return 0;
  }
  platform::remove_file(file);
  return 1;
}

int edit_menu_entry(int index) {
  config::MenuEntry& slot = config::cfg.menus[static_cast<std::size_t>(index)];
  config::MenuEntry work;
  copy_menu_entry(work, slot);
  const bool named = enter_name(work);
  ui::window_close(*ui::prompt_dialog);
  if (!named || ui::is_blank(ui::field_text(work.name))) return 0;
  if (!enter_data_file(work)) return 0;
  // A menu that has a password keeps it; it is changed with Passwords.
  if (work.password[0] == '\0' && !enter_new_password(work)) return 0;
  copy_menu_entry(slot, work);
  build_menu_title(slot);
  config::rebuild_menu_hot_keys();
  ui::window_close(*ui::prompt_dialog);
  return 1;
}

}  // namespace settings
