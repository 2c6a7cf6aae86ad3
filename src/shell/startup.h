#pragma once
// The program's start-up sequence, the windows it makes for the whole run,
// and its ways of ending.
#include "config/config.h"
#include "ui/window.h"

namespace shell {

// The launcher's own state: what start-up found and made.
struct LauncherState {
  bool config_missing = false;  // the configuration file was missing or invalid
  int asked_menu = -1;          // the slot named on the command line; -1: the default menu
  // (1,1)-(80,25), no frame: the screen it saves is the user's, given back at exit.
  ui::WindowRef screen_window;
  // (10,6)-(70,20), never opened: its rectangle gives the item window's shadow.
  ui::WindowRef item_shadow_window;
};
extern LauncherState launcher;

// Opens screen_window over the user's screen and creates item_shadow_window.
// false when screen_window cannot be had (reported): the user's screen
// could not be given back, so the launcher cannot start. Without the shadow
// window (reported too) the item window has no shadow.
bool open_screen_windows();

// The exit code of a launcher that cannot start for want of memory.
inline constexpr int EXIT_NO_MEMORY = 1;

// Runs the launcher on the installed back end: start-up, then the main item
// screen; ends only through platform::exit_program.
[[noreturn]] void run();

// What the configuration's file loaded again brings about: the menu on
// screen follows its data file, and the screen is drawn in the new colours.
void after_config_reload(const config::Config& before);

// The platform and configuration steps of start-up, up to loading the help.
void startup_init();
// Loads the start menu; current_menu becomes it unless the load ended in an
// error or Esc.
void load_start_menu(int menu);

// The Exit pull-down's commands; the entry index is not used. Both end the
// program, unless the user asked to save and the save failed: then the
// entries are still on screen, unsaved, and the command returns.
void save_menu_and_exit(int index);
void exit_no_save(int index);
// SIGTERM, SIGHUP and SIGINT: modified menu data is saved when automatic
// save is on, then the program ends as by its Exit command, with 128 + the
// signal's number.
[[noreturn]] void exit_on_signal(int signal);

}  // namespace shell
