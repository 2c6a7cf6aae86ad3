#pragma once
// The menu data file of a menu (its data file name plus ".OPT"): loading it
// into the item table, with the menu's password, and saving the table.
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/save_file.h"

namespace menudata {

// What each menu data file held when this run last read, wrote or removed
// it, by its name in capitals: a save overwrites only that version without
// asking. A file never seen is expected to be absent.
struct MenuFiles {
  std::map<std::string, platform::FileVersion> known;
};
extern MenuFiles menu_files;

// The working directory's file base followed by ".OPT".
std::string opt_file_name(std::string_view base);

// Asks the menu's password (3 tries) and reads the data file of catalogue
// slot menu into the table, drawing the frame and the entries. 1 loaded
// (current_menu = menu), 0 the file is missing or not a menu data file, 27
// the password prompt was left with Esc, -1 the password was refused; after
// 27 and -1 nothing has changed.
int load_menu_data(int menu);

// What load_menu_data does with the file's bytes: reads their entries into
// the table, which clear_item_table has emptied. 1, or 0 when they do not
// begin with the signature (nothing is read).
int read_menu_data(std::span<const std::uint8_t> bytes);
// The bytes save_menu_data writes for the table.
std::vector<std::uint8_t> menu_data_bytes();

// Writes the table to opt_file_name(base), keeping the previous file as
// base + ".BAK". 1 written; -1 after " Nothing to Save " (empty table) or
// " Cannot open file." (data_modified stays set, the previous file stays).
// A file that changed on disk since this run knew it is overwritten only
// when the user says so; the other answers load it again (the table's
// changes dropped, data_modified cleared) or keep the table unsaved, and
// give -1. Without a user to ask (can_ask false), the changed file is left
// alone and the table goes to a new file beside it.
int save_menu_data(std::string_view base, bool can_ask = true);

// Removes a menu's data file; once it is gone, a save expects no file there.
void remove_menu_file(std::string_view base);

}  // namespace menudata
