#pragma once
// The configuration record: the catalogue of menus, the default menu, the
// colours of every kind of window and the settings; one instance, cfg.
#include <array>
#include <cstdint>
#include <string>

#include "ui/window.h"

namespace config {

inline constexpr int MENU_SLOTS = 17;
inline constexpr int MAX_MENUS = 16;
inline constexpr int MENU_ENTRY_SIZE = 77;

// One menu of the catalogue; the same 77 bytes in memory and in the file.
struct MenuEntry {
  std::array<char, 17> name{};        // "~Applications": '~' before the hot letter
  std::array<char, 26> title{};       // "[      APPLICATIONS     ]"
  std::array<char, 13> data_file{};   // base name of the data file, no extension
  std::array<char, 11> password{};    // scrambled; empty: none
  std::array<char, 9> help_topic{};
  char hot_key = 0;                   // lower-case letter after the first '~'
};
static_assert(sizeof(MenuEntry) == MENU_ENTRY_SIZE);

struct Config {
  MenuEntry default_menu_record;      // the record read from the file
  int default_menu = -1;              // catalogue slot it designates, -1: the record above
  std::uint16_t auto_save = 1;
  std::uint16_t blank_minutes = 3;
  std::string screen_program;         // at most 79 characters; empty: blank only
  std::uint16_t TitleColors = 0x5E;
  std::uint16_t ClockColors = 0x17;
  ui::ColorSet ScreenColors;
  ui::ColorSet DialogColors;
  ui::ColorSet DropDownColors;
  ui::ColorSet ProgramColors;
  ui::ColorSet HelpColors;
  ui::ColorSet ErrorColors;
  std::array<MenuEntry, MENU_SLOTS> menus{};
};

extern Config cfg;

}  // namespace config
