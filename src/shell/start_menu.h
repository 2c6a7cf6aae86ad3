#pragma once
// Which catalogue slot start-up opens.

namespace shell {

// The first slot, up to the first empty name, whose data file agrees with
// the default menu's in its first six characters; slot 0 when none does.
int choose_start_menu();

}  // namespace shell
