#pragma once
// The editors of the colour classes with several attributes: each shows a
// sample (or the real item window), lets the user choose an attribute and
// edits it on the colour grid with its previews.

namespace config {

void edit_drop_down_colors();
void edit_program_colors();
void edit_dialog_colors();
void edit_help_colors();
void edit_error_colors();

}  // namespace config
