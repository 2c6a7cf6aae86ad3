#pragma once
// Settings "~Colors": the class menu over every colour class of the
// configuration, the attribute menus of the classes, and leaving the editor
// with the configuration read back from its file.
#include <cstdint>
#include <string_view>

#include "ui/window.h"

namespace config {

struct ColourEditorState {
  std::int16_t class_selection = 1;  // the class menu reopens on the class chosen last
  std::uint8_t fill_char = 0xB2;     // the background pattern, read when the editor starts
};
extern ColourEditorState colour_editor;

// The Settings "~Colors" command: the editor, then the configuration read
// back (the saved values, or every unsaved change undone) and the main
// screen redrawn.
void colors_command();
// The " Color to Change " menu and its actions, until Esc or "Sa~ve & Exit".
void color_editor();
// The menu of the attributes whose letters ("tblha" order) are given; none
// after report_system_error when it cannot be opened.
ui::WindowRef attribute_menu(const char* title, std::string_view letters);

}  // namespace config
