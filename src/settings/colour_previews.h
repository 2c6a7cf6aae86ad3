#pragma once
// What the colour editor draws while an attribute changes: each preview
// shows one attribute on the real screen or on a sample window, and a
// repair redraws what the colour grid covered once the grid has closed.
// All of them write straight to the screen cells.
#include <cstdint>

namespace settings {

// A preview or repair, called with the attribute being edited.
using Preview = void (*)(std::uint8_t attr);

// The main title line, the background pattern and the bottom line.
void preview_title(std::uint8_t attr);
void preview_screen(std::uint8_t attr);
void repair_screen(std::uint8_t attr);
void preview_clock(std::uint8_t attr);
void repair_clock(std::uint8_t attr);

// The menu bar row and the sample pull-down.
void preview_drop_down_text(std::uint8_t attr);
void preview_drop_down_border(std::uint8_t attr);
void preview_drop_down_highlight(std::uint8_t attr);
void preview_drop_down_accent(std::uint8_t attr);

// The real main item window.
void preview_program_text(std::uint8_t attr);
void preview_program_border(std::uint8_t attr);
void repair_program_border(std::uint8_t attr);
void preview_program_title(std::uint8_t attr);
void repair_program_title(std::uint8_t attr);
void preview_program_highlight(std::uint8_t attr);
void preview_program_accent(std::uint8_t attr);

// The sample dialog box.
void preview_dialog_text(std::uint8_t attr);
void repair_dialog_text(std::uint8_t attr);
void preview_dialog_border(std::uint8_t attr);
void repair_dialog_border(std::uint8_t attr);
void preview_dialog_title(std::uint8_t attr);
void repair_dialog_title(std::uint8_t attr);
void preview_dialog_highlight(std::uint8_t attr);

// The sample help and error windows.
void preview_help_text(std::uint8_t attr);
void preview_help_border(std::uint8_t attr);
void preview_help_title(std::uint8_t attr);
void preview_help_highlight(std::uint8_t attr);
void preview_error_text(std::uint8_t attr);
void preview_error_border(std::uint8_t attr);
void preview_error_title(std::uint8_t attr);

}  // namespace settings
