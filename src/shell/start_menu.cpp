#include "shell/start_menu.h"

#include <cstring>

#include "config/config.h"

namespace shell {

int choose_start_menu() {
  const config::MenuEntry& wanted = config::default_menu_entry();
  for (int slot = 0; slot < config::MENU_SLOTS && config::cfg.menus[slot].name[0] != '\0'; ++slot) {
    // Six characters, not the whole name: two menus whose files share them
    // open the earlier one.
    if (std::strncmp(config::cfg.menus[slot].data_file.data(), wanted.data_file.data(), 6) == 0)
      return slot;
  }
  return 0;
}

}  // namespace shell
