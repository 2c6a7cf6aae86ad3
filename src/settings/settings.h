#pragma once
// The Settings pull-down's commands on the configuration, and Exit's About box.

namespace settings {

void choose_default_menu();
void set_blanking();
void set_auto_save();
// Writes the configuration file.
void save_settings();
void show_about();

}  // namespace settings
