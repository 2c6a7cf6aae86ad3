/*
 * Switches between menus and handles what can stand in the way: unsaved changes, a refused
 * password or a data file that cannot be loaded. select_menu first has changes saved or dropped,
 * then loads, and offers to start a new menu when there is no usable file. The outcome is kept in
 * menu_state, where data_modified tells whether the old entries may be replaced, and
 * enter_no_menu_state is the shared way out when no menu is left.
 */
#include "menudata/menu_select.h"

#include "config/config.h"
#include "menudata/item_columns.h"
#include "menudata/item_editor.h"
#include "menudata/items.h"
#include "menudata/menu_file.h"
#include "menudata/menu_state.h"
#include "ui/fixed_text.h"
#include "ui/keyboard.h"
#include "ui/message_box.h"
#include "ui/mouse.h"
#include "ui/prompt_dialog.h"
#include "ui/screen.h"
#include "ui/theme.h"
#include "ui/window.h"

namespace menudata {

namespace {

using platform::KEY_ESC;
using platform::KEY_MOUSE_CLICK;

// The answer words of the missing-file dialog.
constexpr ui::CellSpan ABORT_WORD{12, 32, 36};
// Row, first and last column in 0-based cells. They follow from the window's corner (23,12) and
// the places printed to below: Abort at x 10 fills cells 32 to 36, the dash and its blanks 37 to
// 39, and Proceed 40 to 46. Moving the window or its words means changing these spans too.
constexpr ui::CellSpan PROCEED_WORD{12, 40, 46};
// The help text is printed at x 11 but begins with a blank, so its first letter is in cell 34.
constexpr ui::CellSpan HELP_WORDS{13, 34, 44};
// Printed at x 14 instead of 10, so four cells further right than the unlocked word.
constexpr ui::CellSpan LOCKED_ABORT_WORD{12, 36, 40};

enum class Answer { Abort, Proceed };

// The help window for the current topic, as F1 would open it (F1 is the
// key loop's hot key, installed with the help file).
void show_help() {
  if (ui::key_loop.hot_key_handler == nullptr || ui::key_loop.hot_key_busy) return;
  // Held while the handler runs, so that a second call in the meantime returns at once.
  ui::key_loop.hot_key_busy = true;
  ui::key_loop.hot_key_handler();
  ui::key_loop.hot_key_busy = false;
}

// Locked, only Abort is offered, where "~Abort - ~Proceed" would be.
Answer wait_for_answer(bool abort_only) {
  const ui::CellSpan abort_word = abort_only ? LOCKED_ABORT_WORD : ABORT_WORD;
  for (;;) {
    const ui::KeyEvent in = ui::get_key_event();
    const platform::KeyCode key = in.key;
    if (key == KEY_ESC || key == 'A' || key == 'a') return Answer::Abort;
    if (key == KEY_MOUSE_CLICK && abort_word.hit(in.mouse)) return Answer::Abort;
    const bool proceed =
        key == 'P' || key == 'p' || (key == KEY_MOUSE_CLICK && PROCEED_WORD.hit(in.mouse));
    // When locked, P or a click on that place falls through to the beep.
    if (proceed && !abort_only) return Answer::Proceed;
    if (key == KEY_MOUSE_CLICK && HELP_WORDS.hit(in.mouse)) {
      show_help();
      continue;
    }
    ui::beep();
  }
}

}  // namespace

// On an answer the dialog is left open for the caller to close; nullopt means there is none to
// close.
std::optional<ui::YesNo> ask_save_question(const char* title) {
  if (ui::open_prompt_dialog(title) != 1) return std::nullopt;
  ui::print_at(7, 1, "SAVE file  [Y-N]");
  return ui::ask_yes_no();
}

void ask_save_if_modified(std::string_view base) {
  if (config::cfg.auto_save != 0) {
    save_menu_data(base);
    return;
  }
  ui::key_loop.current_topic = "needsave";
  const std::optional<ui::YesNo> answer = ask_save_question(" Menu Data has been Modified ");
  // Without a dialog data_modified stays set, and select_menu then stays on the present menu.
  if (!answer) return;
  if (answer == ui::YesNo::Yes) save_menu_data(base);
  ui::window_close(*ui::prompt_dialog);
  // Declining gives the changes up; clearing the flag is what lets select_menu go on to load.
  if (answer != ui::YesNo::Yes) menu_state.data_modified = false;
}

int missing_data_file_dialog() {
  const ui::ColorSet& colors = ui::theme.error_colors;
  ui::WindowRef window =
      ui::make_window({23, 12, 57, 15}, colors, {.title = " Menu Data File not found "});
  if (!window) {
    ui::report_system_error();
    return 0;
  }
  ui::key_loop.current_topic = "noptfile";
  // Put back on failure and on Abort, but not once a first entry has been stored.
  const std::int16_t remembered = menu_state.no_menu_loaded;
  menu_state.no_menu_loaded = 1;
  if (ui::window_open(*window) != 1) {
    ui::report_system_error();
    menu_state.no_menu_loaded = remembered;
    return 0;
  }
  const bool abort_only = menu_state.locked;
  ui::print_hot(abort_only ? 14 : 10, 1, abort_only ? "~Abort" : "~Abort - ~Proceed", colors);
  ui::print_hot(11, 2, " F1 for HELP", colors);
  ui::hide_cursor();
  const Answer answer = wait_for_answer(abort_only);
  ui::window_free(window);
  if (answer == Answer::Proceed && enter_item_description(menu_state.last_index + 1) == 1) {
    store_new_entry();
    mark_menu_loaded();
    return 1;
  }
  menu_state.no_menu_loaded = remembered;
  return 0;
}

void enter_no_menu_state() {
  menu_state.no_menu_loaded = 1;
  menu_state.menu_commands_enabled = false;
  // The slots keep their contents, but drawing and saving run only up to last_index and so find no
  // entries. current_menu is not changed here.
  menu_state.last_index = -1;
  fit_columns();
}

void follow_reloaded_catalogue(const config::Config& before) {
  int& current = menu_state.current_menu;
  if (current < 0) return;
  // The menu is found again by its data file name, because its position may differ: if it was in
  // slot 2 and is now listed in slot 4, current becomes 4 and the entries on screen stay.
  const std::string_view data_file = ui::field_text(before.menus[current].data_file);
  int slot = 0;
  while (slot < config::count_menus() &&
         ui::field_text(config::cfg.menus[slot].data_file) != data_file)
    ++slot;
  if (slot < config::count_menus()) {
    current = slot;
  } else {
    enter_no_menu_state();
    menu_state.data_modified = false;
  }
}

void select_menu(int index) {
  if (menu_state.data_modified && menu_state.current_menu >= 0) {
    ask_save_if_modified(ui::field_text(config::cfg.menus[menu_state.current_menu].data_file));
    // A save that failed keeps the entries on screen rather than lose them.
    if (menu_state.data_modified) return;
  }
  const int result = load_menu_data(index);
  if (result == KEY_ESC) return;
  // By now the table has been cleared, so giving up here leaves no menu to return to.
  if (result == 0 && missing_data_file_dialog() != 1) {
    enter_no_menu_state();
    return;
  }
  if (result == -1) {
    // A refused password leaves the table as it was, so a menu already on screen simply stays.
    if (menu_state.last_index < 0) enter_no_menu_state();
    return;
  }
  // Needed after Proceed, where the load failed before it could set current_menu.
  menu_state.current_menu = index;
  menu_state.no_menu_loaded = 0;
  menu_state.menu_commands_enabled = !menu_state.locked;
}

}  // namespace menudata
