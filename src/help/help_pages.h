#pragma once
// The names of the help pages the launcher asks for: the topics of its
// screens, dialogs and menu-bar entries. make_help refuses a help source
// that lacks one of them.
#include <array>
#include <string_view>

namespace help {

inline constexpr std::array<std::string_view, 48> HELP_PAGES = {
    // The main screen, the notice about a missing configuration, the menu
    // bar (the page behind its commands) and its titles and entries.
    "mscreen", "nocnf", "main", "menu", "editor", "sets", "exit", "cmenus", "add", "edit", "del",
    "insert", "move", "alpha", "passw", "save", "colors", "edmenus", "demenu", "blank", "asave",
    "savecnf", "saveexit", "xnosave", "about",
    // Loading a menu, saving a file that changed on disk, and leaving the program.
    "noptfile", "changed", "needsave", "exitsave",
    // The entry commands, the item form and the password prompt.
    "adddesc", "editdesc", "ddelete", "letter", "password", "getpath", "getargs", "enterpass",
    // The menu catalogue and the settings commands.
    "anmenu", "pickmenu", "menuname", "filename", "mpass", "filexist", "btime", "bname",
    // The colour editor: its class menu, an attribute menu and the grid.
    "colormenu", "colorpart", "colorgrid"};

}  // namespace help
