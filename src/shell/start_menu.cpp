/*
 * Searches the catalogue for the default menu's data file or for a name the caller gives, and
 * lists its names. Slots are indexes into cfg.menus, tried in order up to count_menus().
 */
#include "shell/start_menu.h"

#include <algorithm>
#include <cstring>

#include "config/config.h"
#include "platform/ascii_case.h"
#include "platform/cp437.h"
#include "platform/utf8.h"
#include "ui/fixed_text.h"

namespace shell {

namespace {

// A catalogue text as UTF-8, without the '~' marks.
std::string shown(std::string_view text) {
  std::string out;
  // The cast to unsigned keeps bytes from 128 up from turning negative where char is signed.
  for (const char c : text)
    if (c != '~')
      platform::append_utf8(out, platform::cp437_to_unicode(static_cast<std::uint8_t>(c)));
  return out;
}

}  // namespace

int choose_start_menu() {
  const config::MenuEntry& wanted = config::default_menu_entry();
  for (int slot = 0; slot < config::count_menus(); ++slot) {
    // Six characters, not the whole name: two menus whose files share them
    // open the earlier one.
    if (std::strncmp(config::cfg.menus[slot].data_file.data(), wanted.data_file.data(), 6) == 0)
      return slot;
  }
  // Also reached with an empty catalogue, so the result can always index cfg.menus.
  return 0;
}

int find_menu(std::string_view name) {
  for (int slot = 0; slot < config::count_menus(); ++slot) {
    const config::MenuEntry& menu = config::cfg.menus[slot];
    // With data file "GAMES", both "games" and "Games.OPT" find the slot.
    if (platform::same_ignoring_case(shown(ui::field_text(menu.name)), name) ||
        platform::same_ignoring_case(shown(ui::field_text(menu.data_file)), name) ||
        platform::same_ignoring_case(shown(ui::field_text(menu.data_file)) + ".opt", name))
      return slot;
  }
  return -1;
}

std::string menu_list() {
  std::string list;
  for (int slot = 0; slot < config::count_menus(); ++slot) {
    if (slot > 0) list += ", ";
    list += shown(ui::field_text(config::cfg.menus[slot].name));
  }
  return list;
}

}  // namespace shell
