/*
 * Asks the user for settings and puts the answers in config::cfg, in memory; save_settings is the
 * step that writes them out. The questions share ui::prompt_dialog, so open_prompt_dialog must
 * have returned 1 before edit_prompt_field reads that dialog's colours. One dialog is closed
 * before the next is opened.
 */
#include "settings/settings.h"

#include <charconv>
#include <string>

#include "config/config.h"
#include "platform/keys.h"
#include "settings/menu_pick.h"
#include "ui/field.h"
#include "ui/keyboard.h"
#include "ui/message_box.h"
#include "ui/prompt_dialog.h"
#include "ui/window.h"

namespace settings {

namespace {

using platform::KeyCode;

constexpr int MAX_BLANK_MINUTES = 10;

KeyCode edit_prompt_field(int x, std::string& text, int max_len, char mode) {
  return ui::edit_field(x, 1, ui::prompt_dialog->colors.highlight, text, max_len, mode);
}

// The field holds digits only; an empty text means 0.
int minutes_of(const std::string& text) {
  // from_chars leaves this 0 alone when there are no digits to read.
  int minutes = 0;
  std::from_chars(text.data(), text.data() + text.size(), minutes);
  return minutes;
}

// Reads the time until a valid one is entered: false on Esc.
bool read_blank_minutes() {
  std::string text = std::to_string(config::cfg.blank_minutes);
  for (;;) {
    const KeyCode key = edit_prompt_field(20, text, 2, 'N');
    if (key == platform::KEY_ESC) return false;
    // Any other key that ends the field goes back into it, with the text typed so far kept.
    if (key != platform::KEY_ENTER) continue;
    const int minutes = minutes_of(text);
    if (minutes <= MAX_BLANK_MINUTES) {
      config::cfg.blank_minutes = static_cast<std::uint16_t>(minutes);
      return true;
    }
    ui::error_box(" Please enter time between 0 and 10. ");
  }
}

void read_screen_program() {
  std::string text = config::cfg.screen_program;
  for (;;) {
    // A Linux name keeps its case.
    const KeyCode key = edit_prompt_field(2, text, 40, 'a');
    if (key == platform::KEY_ESC) return;
    if (key != platform::KEY_ENTER) continue;
    // A field of blanks clears the program instead of storing the spaces.
    config::cfg.screen_program = ui::is_blank(text) ? std::string{} : text;
    return;
  }
}

}  // namespace

void choose_default_menu() {
  std::int16_t selection = 1;
  const int n = pick_menu(selection);
  // The list counts from 1 and the setting from 0: the third menu is stored as 2, and Esc changes
  // nothing.
  if (n != 0) config::cfg.default_menu = n - 1;
}

void set_blanking() {
  ui::key_loop.current_topic = "btime";
  if (ui::open_prompt_dialog(" Enter time in minutes ") != 1) return;
  if (read_blank_minutes()) {
    ui::key_loop.current_topic = "bname";
    ui::window_close(*ui::prompt_dialog);
    // The minutes are already stored by now, so they stay even if this dialog cannot be opened or
    // is left with Esc.
    if (ui::open_prompt_dialog(" Enter full path for screen file ") != 1) return;
    read_screen_program();
  }
  ui::window_close(*ui::prompt_dialog);
}

void set_auto_save() {
  ui::key_loop.current_topic = "asave";
  std::string text = config::cfg.auto_save == 1 ? "YES" : "NO ";
  if (ui::open_prompt_dialog(" Automatic Menu Save ? ") != 1) return;
  edit_prompt_field(20, text, 3, 'A');
  // The first letter alone decides: "YES" gives 1, "NO " or an empty text gives 0.
  config::cfg.auto_save = !text.empty() && text.front() == 'Y' ? 1 : 0;
  ui::window_close(*ui::prompt_dialog);
}

void save_settings() {
  config::save_config();
}

}  // namespace settings
