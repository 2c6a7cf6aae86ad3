#pragma once
// Entering one menu of the catalogue: its name with the hot letter, its data
// file name and an optional password, and the title built from the name.
#include <string_view>

#include "config/config.h"

namespace settings {

inline void copy_menu_entry(config::MenuEntry& destination, const config::MenuEntry& source) {
  destination = source;
}

// hot_key becomes the lower-case character after the first '~' of name: 1,
// or 0 when there is no '~' or nothing follows it.
int set_hot_key(config::MenuEntry& entry);

// The name without its '~' centred in "[" + 23 blanks + "]".
void build_menu_title(config::MenuEntry& entry);

// Whether text + ".OPT" may be the data file: an existing file the user
// accepts (it is not touched), or a new one that can be created (it is
// removed again). 0 when the user must enter another name.
int check_data_file_name(std::string_view text);

// The name, data file and password dialogs for catalogue slot index; the
// caller has opened prompt_dialog with the name prompt. 1 when the slot was
// replaced (title and hot letters rebuilt), 0 when the user gave up and
// nothing changed.
int edit_menu_entry(int index);

}  // namespace settings
