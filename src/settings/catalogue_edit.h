#pragma once
// Settings "~Edit Menus": adding, renaming, deleting and protecting the menus
// of the catalogue. Changes stay in memory until the configuration is saved;
// only a deleted menu's data file goes at once.

namespace settings {

// A menu was deleted: the later ones moved down a slot, so a slot number
// remembered elsewhere (the Menus pull-down's last choice) no longer names
// the same menu.
inline constexpr int MENU_DELETED = 1;

// MENU_DELETED, or 0.
int edit_menus_command();

}  // namespace settings
