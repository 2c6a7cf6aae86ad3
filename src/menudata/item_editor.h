#pragma once
// The Editor pull-down's commands on the entries of the current menu, and
// the description dialog that starts every new entry.

namespace menudata {

// Asks for a new entry's description (the dialog shows the letter of index)
// and then its form; 1 when a complete entry waits in the scratch slot
// (data_modified is then set), 0 for a blank description, -1 when the table
// is full, on Esc, or when a window cannot be opened.
int enter_item_description(int index);
// The new entry waiting in the scratch slot becomes the entry after the last
// one, and its line is drawn.
void store_new_entry();

// "~Add": 1 when an entry was added, 0 when none was, -1 when the menu had
// no entries and the user gave the first one up in the missing-file dialog,
// after which the launcher ends (the Editor pull-down's handler does that).
int add_item();
// The other commands.
void edit_item();
void delete_item();
void insert_item();
void move_item();
void alphabetize_items();
void change_item_password();
// Saves the current menu's data file (also the main screen's F2).
void save_items();

}  // namespace menudata
