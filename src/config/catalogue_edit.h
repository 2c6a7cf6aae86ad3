#pragma once
// Settings "~Edit Menus": adding, renaming, deleting and protecting the menus
// of the catalogue.

namespace config {

void edit_menus_command();

}  // namespace config
