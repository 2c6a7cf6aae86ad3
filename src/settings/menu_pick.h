#pragma once
// The " MENUS " list from which the catalogue commands and the default-menu
// setting choose a menu.
#include <cstdint>

namespace settings {

// Shows the list and returns the 1-based number of the chosen menu, or 0 for
// Esc or a click outside it. selection is where the bar starts (the default
// menu's place when it is in the catalogue) and is left on the choice.
int pick_menu(std::int16_t& selection);

}  // namespace settings
