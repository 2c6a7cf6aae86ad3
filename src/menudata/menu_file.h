#pragma once
// The menu data file of a menu (its data file name plus ".OPT"): loading it
// into the item table, with the menu's password, and saving the table.
#include <string>
#include <string_view>

namespace menudata {

// base followed by ".OPT".
std::string opt_file_name(std::string_view base);

// Asks the menu's password (3 tries) and reads the data file of catalogue
// slot menu into the table, drawing the frame and the entries. 1 loaded
// (current_menu = menu), 0 the file is missing or not a menu data file, 27
// the password prompt was left with Esc, -1 the password was refused; after
// 27 and -1 nothing has changed.
int load_menu_data(int menu);

// Writes the table to opt_file_name(base), keeping the previous file as
// base + ".BAK". 1 written; -1 after " Nothing to Save " (empty table) or
// " Cannot open file." (data_modified stays set, the previous file stays).
int save_menu_data(std::string_view base);

}  // namespace menudata
