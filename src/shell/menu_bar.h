#pragma once
// The menu bar with its four pull-downs.

namespace shell {

// Enables or disables the Editor and Settings pull-downs.
void set_menu_commands_enabled(bool enabled);
// Opens the bar on pull-down number first (1 = Menus); returns when the bar closes.
void open_menu_bar(int first);

}  // namespace shell
