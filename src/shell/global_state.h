#pragma once
// The launcher's shared state: one instance, read and written directly by
// every part of the program.
#include <cstdint>
#include <string>

namespace shell {

struct GlobalState {
  int current_menu = -1;             // catalogue slot of the menu on screen, -1 none
  std::int16_t no_menu_loaded = 1;   // 1 none, 0 loaded, -1 a Menus choice is pending
  std::int16_t last_index = -1;      // 0-based index of the last item, -1 none
  bool data_modified = false;
  std::int16_t selection = 1;        // 1-based row of the highlight in the active column
  int start_drive = 2;               // 0 = A
  std::string start_dir;             // "C:\..." at start-up
  bool config_missing = false;
};

extern GlobalState g;

}  // namespace shell
