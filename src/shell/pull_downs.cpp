// The four pull-downs of the menu bar and the command behind every entry.
#include "config/config.h"
#include "menudata/item_editor.h"
#include "menudata/menu_select.h"
#include "menudata/menu_state.h"
#include "settings/catalogue_edit.h"
#include "settings/colour_editor.h"
#include "settings/settings.h"
#include "shell/main_screen.h"
#include "shell/menu_bar.h"
#include "shell/startup.h"

namespace shell {

namespace {

// The Menus pull-down lists the catalogue's names as they are now: its
// entries are the name buffers themselves, ended by the first empty one.
std::array<PullDownEntry, config::MENU_SLOTS> menu_entries;

PullDown menus_pull_down() {
  for (std::size_t i = 0; i < menu_entries.size(); ++i)
    menu_entries[i] = {config::menu_names[i].data(), "cmenus", menudata::select_menu};
  return {.bar_title = " ~Menus ",
          .bar_topic = "menu",
          .entries = menu_entries,
          .hot_letters = config::menu_hot_keys.data()};
}

constexpr std::array EDITOR_ENTRIES = {
    PullDownEntry{"~Add", "add",
                  [](int) {
                    // An empty menu whose first entry was given up leaves nothing to run.
                    if (menudata::add_item() == -1) exit_no_save(0);
                  }},
    PullDownEntry{"~Edit", "edit", [](int) { menudata::edit_item(); }},
    PullDownEntry{"~Delete", "del", [](int) { menudata::delete_item(); }},
    PullDownEntry{"~Insert", "insert", [](int) { menudata::insert_item(); }},
    PullDownEntry{"~Move", "move", [](int) { menudata::move_item(); }},
    PullDownEntry{"A~lphabetize", "alpha", [](int) { menudata::alphabetize_items(); }},
    PullDownEntry{"~Passwords", "passw", [](int) { menudata::change_item_password(); }},
    PullDownEntry{"~Save", "save", [](int) { menudata::save_items(); }},
};

constexpr std::array SETTINGS_ENTRIES = {
    PullDownEntry{"~Colors", "colors", [](int) { settings::colors_command(redraw_main_screen); }},
    PullDownEntry{"~Edit Menus", "edmenus",
                  [](int) {
                    // The Menus pull-down starts on the first menu again.
                    if (settings::edit_menus_command() == settings::MENU_DELETED)
                      pull_downs[MENUS_PULL_DOWN - 1].entry_selection = 1;
                  }},
    PullDownEntry{"Default ~Menu", "demenu", [](int) { settings::choose_default_menu(); }},
    PullDownEntry{"~Blanking", "blank", [](int) { settings::set_blanking(); }},
    PullDownEntry{"~Auto Save", "asave", [](int) { settings::set_auto_save(); }},
    PullDownEntry{"~Save", "savecnf", [](int) { settings::save_settings(); }},
};

constexpr std::array EXIT_ENTRIES = {
    PullDownEntry{"~Save Menu - EXIT", "saveexit", save_menu_and_exit},
    PullDownEntry{"E~xit - NO SAVE", "xnosave", exit_no_save},
    PullDownEntry{"~About", "about", [](int) { settings::show_about(); }},
};

// The Editor and Settings commands need a menu loaded (and not locked).
const bool* const MENU_COMMANDS = &menudata::menu_state.menu_commands_enabled;

}  // namespace

BarTable initial_pull_downs() {
  return {menus_pull_down(),
          PullDown{.bar_title = " ~Editor ",
                   .bar_topic = "editor",
                   .entries = EDITOR_ENTRIES,
                   .enabled = MENU_COMMANDS},
          PullDown{.bar_title = " ~Settings ",
                   .bar_topic = "sets",
                   .entries = SETTINGS_ENTRIES,
                   .enabled = MENU_COMMANDS},
          // The bar and its pull-down stay on screen while an Exit command runs.
          PullDown{.bar_title = " E~xit ",
                   .bar_topic = "exit",
                   .entries = EXIT_ENTRIES,
                   .close_first = false},
          PullDown{}};
}

BarTable pull_downs = initial_pull_downs();

}  // namespace shell
