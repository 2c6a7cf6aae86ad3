#pragma once
// Settings "~Edit Menus": adding, renaming, deleting and protecting the menus
// of the catalogue. Changes stay in memory until the configuration is saved;
// only a deleted menu's data file goes at once.

namespace config {

void edit_menus_command();

}  // namespace config
