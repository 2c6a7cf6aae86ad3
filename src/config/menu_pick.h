#pragma once
// The " MENUS " list from which the settings and catalogue commands choose a
// menu of the catalogue.
#include <cstdint>

namespace config {

// Shows the list and returns the 1-based number of the chosen menu, 0 on Esc
// (or when the list cannot be opened). selection is where the list starts:
// the default menu's place when the catalogue holds it, else the caller's
// value; it is left on the last highlighted row.
int pick_menu(std::int16_t& selection);

}  // namespace config
