#pragma once
// Which catalogue slot start-up opens: the default menu, or one named on the
// command line.
#include <string>
#include <string_view>

namespace shell {

// The first slot, up to the first empty name, whose data file agrees with
// the default menu's in its first six characters; slot 0 when none does.
int choose_start_menu();

// The first slot whose name, as the Menus pull-down shows it (without its
// '~'), or whose data file name (with or without ".OPT") is `name`, in
// upper or lower case; -1 when none is. Names are compared as UTF-8.
int find_menu(std::string_view name);

// The catalogue's names as the Menus pull-down shows them, in UTF-8, with
// ", " between them: for a message about a name that is not there.
std::string menu_list();

}  // namespace shell
