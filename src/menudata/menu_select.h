#pragma once
// Switching menus: the save question for modified entries, the dialog for a
// missing data file, the Menus pull-down command and the no-menu state.
#include <optional>
#include <string_view>

#include "config/config.h"
#include "ui/message_box.h"

namespace menudata {

// Opens the prompt dialog under title with "SAVE file  [Y-N]" and waits for
// the answer (ui::ask_yes_no); the dialog stays open for the caller to
// close. None when it cannot be opened.
std::optional<ui::YesNo> ask_save_question(const char* title);

// Saves, or asks " Menu Data has been Modified "; call only while
// data_modified is set. Without automatic save, No clears data_modified.
void ask_save_if_modified(std::string_view base);

// " Menu Data File not found ": 1 when the user created a first entry, 0 otherwise.
int missing_data_file_dialog();

// The command behind the Menus pull-down entry of catalogue slot index.
void select_menu(int index);

// No menu loaded: the Editor and Settings pull-downs disabled, no entries.
void enter_no_menu_state();

// After the configuration was loaded again in place of before: the menu on
// screen stays current where the catalogue still has its data file, and
// otherwise none is loaded, since its entries would go to another menu's file.
void follow_reloaded_catalogue(const config::Config& before);

}  // namespace menudata
