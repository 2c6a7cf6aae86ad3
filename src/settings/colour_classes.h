#pragma once
// The editors of the colour classes with several attributes: each shows a
// sample (or the real item window), lets the user choose an attribute and
// edits it on the colour grid with its previews.
#include <string_view>

#include "ui/window.h"

namespace settings {

// The menu of the attributes whose letters ("tblha" order) are given; none
// after report_system_error when it cannot be opened.
ui::WindowRef attribute_menu(const char* title, std::string_view letters);

void edit_drop_down_colors();
void edit_program_colors();
void edit_dialog_colors();
void edit_help_colors();
void edit_error_colors();

}  // namespace settings
