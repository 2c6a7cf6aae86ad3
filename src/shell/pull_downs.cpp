// The four pull-downs of the menu bar and the command behind every entry.
#include "config/catalogue_edit.h"
#include "config/colour_editor.h"
#include "config/config.h"
#include "config/settings.h"
#include "menudata/item_editor.h"
#include "menudata/menu_select.h"
#include "menudata/menu_state.h"
#include "shell/main_screen.h"
#include "shell/menu_bar.h"
#include "shell/startup.h"

namespace shell {

namespace {

// The Menus pull-down lists the catalogue's names as they are now: its
// entries are the name buffers themselves, ended by the first empty one.
PullDown menus_pull_down() {
  PullDown p;
  p.bar_title = " ~Menus ";
  p.bar_topic = "menu";
  for (int i = 0; i < config::MENU_SLOTS; ++i) {
    p.entries[static_cast<std::size_t>(i)] = config::menu_names[static_cast<std::size_t>(i)].data();
  }
  p.entry_topics.fill("cmenus");
  p.handlers.fill(menudata::select_menu);
  p.hot_letters = config::menu_hot_keys.data();
  return p;
}

PullDown editor_pull_down() {
  PullDown p;
  p.bar_title = " ~Editor ";
  p.bar_topic = "editor";
  p.entries = {"~Add",         "~Edit",      "~Delete", "~Insert", "~Move",
               "A~lphabetize", "~Passwords", "~Save",   ""};
  p.entry_topics = {"add", "edit", "del", "insert", "move", "alpha", "passw", "save"};
  p.handlers = {[](int) {
                  // An empty menu whose first entry was given up leaves nothing to run.
                  if (menudata::add_item() == -1) exit_no_save(0);
                },
                [](int) { menudata::edit_item(); },
                [](int) { menudata::delete_item(); },
                [](int) { menudata::insert_item(); },
                [](int) { menudata::move_item(); },
                [](int) { menudata::alphabetize_items(); },
                [](int) { menudata::change_item_password(); },
                [](int) { menudata::save_items(); }};
  p.hot_letters = "aedimlps";
  p.enabled = &menudata::menu_state.menu_commands_enabled;
  return p;
}

PullDown settings_pull_down() {
  PullDown p;
  p.bar_title = " ~Settings ";
  p.bar_topic = "sets";
  p.entries = {"~Colors", "~Edit Menus", "Default ~Menu", "~Blanking", "~Auto Save", "~Save", ""};
  p.entry_topics = {"colors", "edmenus", "demenu", "blank", "asave", "savecnf"};
  p.handlers = {[](int) { config::colors_command(redraw_main_screen); },
                [](int) {
                  // The Menus pull-down starts on the first menu again.
                  if (config::edit_menus_command() == config::MENU_DELETED)
                    pull_downs[MENUS_PULL_DOWN - 1].entry_selection = 1;
                },
                [](int) { config::choose_default_menu(); },
                [](int) { config::set_blanking(); },
                [](int) { config::set_auto_save(); },
                [](int) { config::save_settings(); }};
  p.hot_letters = "cembas";
  p.enabled = &menudata::menu_state.menu_commands_enabled;
  return p;
}

// The bar and its pull-down stay on screen while an Exit command runs.
PullDown exit_pull_down() {
  PullDown p;
  p.bar_title = " E~xit ";
  p.bar_topic = "exit";
  p.entries = {"~Save Menu - EXIT", "E~xit - NO SAVE", "~About", ""};
  p.entry_topics = {"saveexit", "xnosave", "about"};
  p.handlers = {save_menu_and_exit, exit_no_save, [](int) { config::show_about(); }};
  p.hot_letters = "sxa";
  p.close_first = false;
  return p;
}

}  // namespace

BarTable initial_pull_downs() {
  return {menus_pull_down(), editor_pull_down(), settings_pull_down(), exit_pull_down(),
          PullDown{}};
}

BarTable pull_downs = initial_pull_downs();

}  // namespace shell
