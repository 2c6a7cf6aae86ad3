#pragma once
// Settings "~Colors": the class menu over every colour class of the
// configuration, and leaving the editor with the configuration read back
// from its file.
#include <cstdint>

namespace config {

struct ColourEditorState {
  std::int16_t class_selection = 1;  // the class menu reopens on the class chosen last
  std::uint8_t fill_char = 0xB2;     // the background pattern, read when the editor starts
};
extern ColourEditorState colour_editor;

// The Settings "~Colors" command: the editor, then the configuration read
// back (the saved values, or every unsaved change undone) and the screen
// drawn again by redraw_screen, which the caller gives (the main screen
// belongs to the shell).
void colors_command(void (*redraw_screen)());
// The " Color to Change " menu and its actions, until Esc or "Sa~ve & Exit".
void color_editor();

}  // namespace config
