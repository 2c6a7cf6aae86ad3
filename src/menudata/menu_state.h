#pragma once
// Which menu is on the screen and the state of its entries: one instance,
// kept by the menu data commands; the main screen reads it and moves the
// highlight.
#include <cstdint>

namespace menudata {

// The main list's columns: entries A to M, and N to Z.
enum class Column : std::uint8_t { Left, Right };

struct MenuState {
  int current_menu = -1;                // catalogue slot of the menu on screen, -1 none
  std::int16_t no_menu_loaded = 1;      // 1 none, 0 loaded, -1 a Menus choice is pending
  std::int16_t last_index = -1;         // 0-based index of the last entry, -1 none
  bool data_modified = false;           // the entries differ from the menu's data file
  Column active_column = Column::Left;  // the column the highlight is in
  std::int16_t selection = 1;           // 1-based row of the highlight in the active column
  // The Editor and Settings pull-downs may be used; cleared while no menu is loaded.
  bool menu_commands_enabled = true;
  // Locked mode: entries, menus and settings cannot be changed from the
  // launcher, and it writes no menu or configuration file.
  bool locked = false;
  // How many times a menu's entries came on screen; the main screen starts
  // each newly loaded menu on its first entry.
  std::uint32_t loads = 0;
};
extern MenuState menu_state;

// A menu's entries are on screen now.
void mark_menu_loaded();
// The Menus pull-down is asked for a menu; whether one comes is seen after.
void mark_menu_choice_pending();

// The menu data's records (this one, the item table, the menu files' known
// versions and the item window) back at their initial values.
void reset_menudata_state();

}  // namespace menudata
