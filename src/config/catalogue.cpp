#include "config/config.h"
#include "ui/fixed_text.h"

namespace config {

std::array<MenuName, MENU_SLOTS> menu_names{};
std::array<char, MAX_MENUS + 1> menu_hot_keys{};

// Slot 16 is never a menu: a full catalogue ends there whatever it holds.
int count_menus() {
  int n = 0;
  while (n < MAX_MENUS && !ui::field_text(cfg.menus[n].name).empty()) ++n;
  return n;
}

void rebuild_menu_hot_keys() {
  menu_hot_keys.fill('\0');
  const int n = count_menus();
  for (int i = 0; i < n; ++i) menu_hot_keys[i] = cfg.menus[i].hot_key;
}

}  // namespace config
