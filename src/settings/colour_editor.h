#pragma once
// Settings "~Colors": the class menu over every colour class of the
// configuration, and leaving the editor with the colours saved or put back.
#include <cstdint>

namespace settings {

struct ColourEditorState {
  std::int16_t class_selection = 1;  // the class menu reopens on the class chosen last
  std::uint8_t fill_char = 0xB2;     // the background pattern, read when the editor starts
};
extern ColourEditorState colour_editor;

// The settings dialogs' records (the colour editor's) back at their initial values.
void reset_settings_state();

// The Settings "~Colors" command: the editor, then, when it was left with
// Esc, the colours as they were before it (every other setting keeps its
// unsaved changes), and the screen drawn again by redraw_screen, which the
// caller gives (the main screen belongs to the shell).
void colors_command(void (*redraw_screen)());
// The " Color to Change " menu and its actions, until Esc or "Sa~ve & Exit";
// true when it was left with "Sa~ve & Exit" (which has saved the
// configuration, or said that it could not).
bool color_editor();

}  // namespace settings
