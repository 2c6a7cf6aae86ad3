#include "shell/startup.h"

#include <array>
#include <optional>
#include <string_view>

#include "config/config.h"
#include "help/help_file.h"
#include "launch/after_run.h"
#include "launch/blanker.h"
#include "menudata/menu_file.h"
#include "menudata/menu_select.h"
#include "menudata/menu_state.h"
#include "platform/drives.h"
#include "platform/platform.h"
#include "shell/main_screen.h"
#include "shell/menu_bar.h"
#include "shell/start_menu.h"
#include "ui/fixed_text.h"
#include "ui/keyboard.h"
#include "ui/message_box.h"
#include "ui/mouse.h"
#include "ui/prompt_dialog.h"
#include "ui/screen.h"
#include "ui/theme.h"
#include "ui/window.h"

namespace shell {

using menudata::menu_state;

LauncherState launcher;

namespace {

constexpr std::array<std::string_view, 6> CONFIG_MISSING_NOTICE = {
    " The configuration  file was not found. ", " Quandel!  will use the default ",
    " settings.  You may change the settings ", " by pressing ALT | S  or selecting that ",
    " option from the menu bar at the top of ", " screen by using the mouse.             ",
};

// Gives the user's screen back and ends: the last steps of every exit.
[[noreturn]] void leave(int code = 0) {
  // A signal can end the launcher inside any dialog, or in a start-up error
  // box before screen_window exists: every window still open is closed,
  // the innermost first, so each puts back what it covered.
  while (!ui::open_windows().empty()) ui::window_close(*ui::open_windows().back());
  ui::window_free(launcher.screen_window);
  ui::mouse_reset();
  ui::show_edit_cursor();
  platform::exit_program(code);
}

std::string_view current_data_file() {
  return ui::field_text(
      config::cfg.menus[menu_state.current_menu < 0 ? 0 : menu_state.current_menu].data_file);
}

// The save question on the way out, asked whatever Auto Save says, about
// the entries, the settings or both; Y saves what changed. False when the
// question could not be asked or a save the user asked for failed (it said
// so): ending then would lose the changes.
bool save_before_leaving(bool entries, bool settings) {
  ui::key_loop.current_topic = settings ? "exitsave" : "needsave";
  const char* title = !settings ? " Menu Data has been Modified "
                      : entries ? " Menu Data and Settings Modified "
                                : " Settings have been Modified ";
  const std::optional<ui::YesNo> answer = menudata::ask_save_question(title);
  if (!answer) return false;
  bool saved = true;
  if (answer == ui::YesNo::Yes) {
    if (entries) menudata::save_menu_data(current_data_file());
    if (settings) saved = config::save_config() == 1;
    saved = saved && !menu_state.data_modified;
  }
  ui::window_close(*ui::prompt_dialog);
  return saved;
}

}  // namespace

bool open_screen_windows() {
  ui::WindowRef& screen = launcher.screen_window;
  screen = ui::open_window_or_report({1, 1, 80, 25}, config::cfg.ScreenColors,
                                     {.frame_style = ui::NoFrame, .shadow = false});
  if (!screen) return false;
  ui::WindowRef& shadow = launcher.item_shadow_window;
  shadow =
      ui::make_window({10, 6, 70, 20}, config::cfg.ProgramColors, {.frame_style = ui::DoubleLine});
  if (!shadow) ui::report_system_error();
  return true;
}

void after_config_reload(const config::Config& before) {
  menudata::follow_reloaded_catalogue(before);
  redraw_main_screen();
}

void startup_init() {
  menu_state.current_menu = -1;
  config::cfg.ErrorColors = config::DEFAULT_ERROR_COLORS;
  config::apply_ui_theme();
  // The terminal shows the user's screen in its default colours, which the
  // launcher takes as light grey on black.
  ui::theme.dos_attr = 0x07;
  launch::start_place.start_drive = platform::current_drive();
  launch::start_place.start_dir = platform::current_dir();
  if (platform::dos_version().major < 3) {
    platform::write_stdout("  Needs at least MS-DOS 3.0.\n");
    platform::exit_program(1);
  }
  ui::key_loop.last_activity = ui::now_seconds();
  ui::mouse.mouse_present = ui::detect_mouse();
  ui::standard_mouse_setup();
  if (config::load_config(config::CONFIG_FILE) == 0) {
    launcher.config_missing = true;
    config::set_default_config();
  }
  help::load_help(help::HELP_FILE);
}

void load_start_menu(int menu) {
  if (!ui::create_prompt_dialog()) {
    ui::report_system_error();
    return;
  }
  const int result = menudata::load_menu_data(menu);
  if (result == -1 || result == platform::KEY_ESC) {
    menudata::enter_no_menu_state();
    return;
  }
  if (result == 0 || menu_state.last_index == -1) {
    if (menudata::missing_data_file_dialog() == 0) exit_no_save(0);
  }
  menu_state.current_menu = menu;
}

void run() {
  for (config::MenuName& name : config::menu_names) name.fill('\0');
  menu_state.menu_commands_enabled = !menu_state.locked;
  config::config_file.reloaded = after_config_reload;
  startup_init();
  ui::key_loop.idle_check = launch::screen_blanker;
  const int start_menu = launcher.asked_menu >= 0 ? launcher.asked_menu : choose_start_menu();
  menu_state.current_menu = start_menu;
  config::rebuild_menu_hot_keys();
  ui::flush_keyboard();
  // Without its two long-lived windows the launcher cannot run; nothing has
  // changed the user's screen yet (the error box put back what it covered).
  if (!open_screen_windows() || !draw_main_screen(config::cfg.menus[start_menu]))
    leave(EXIT_NO_MEMORY);
  if (launcher.config_missing) {
    ui::key_loop.current_topic = "nocnf";
    ui::notice_box(CONFIG_MISSING_NOTICE);
  }
  load_start_menu(start_menu);
  if (menu_state.no_menu_loaded != 0) {
    open_menu_bar(MENUS_PULL_DOWN);
  }
  main_loop();
}

void exit_no_save(int) {
  // Locked, nothing can have changed and nothing is written.
  if (menu_state.locked) leave();
  const bool entries = menu_state.data_modified;
  const bool settings = config::config_has_unsaved_changes();
  if ((entries || settings) && !save_before_leaving(entries, settings)) return;
  leave();
}

void save_menu_and_exit(int index) {
  if (menu_state.locked) leave();
  menudata::save_menu_data(current_data_file());
  config::save_config();
  exit_no_save(index);
}

void exit_on_signal(int signal) {
  // Nobody is there to answer a question: a file changed meanwhile is left
  // alone and the entries go beside it.
  if (menu_state.data_modified && config::cfg.auto_save != 0 && menu_state.current_menu >= 0 &&
      !menu_state.locked)
    menudata::save_menu_data(current_data_file(), false);
  leave(128 + signal);
}

}  // namespace shell
