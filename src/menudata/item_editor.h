#pragma once
// The Editor pull-down's commands on the entries of the current menu.

namespace menudata {

// Asks for a new entry's description and then its form; 1 when a complete
// entry waits in the scratch slot, 0 for a blank description, -1 otherwise.
int enter_item_description(int index);

}  // namespace menudata
