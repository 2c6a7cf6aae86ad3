#pragma once
// The one-line prompt dialog shared by the menu and settings commands, the
// error box that reports a failed system call in the run-time library's
// words, and the dialog windows opened with that report when they fail.
#include "ui/window.h"

namespace ui {

// (17,3)-(60,5), a copy of the dialog colours; one interior row of 42
// columns. Exists from start-up to the end; none until created.
extern WindowRef prompt_dialog;

// Creates prompt_dialog (start-up calls it once); false when memory is
// exhausted, and then the last error says so.
bool create_prompt_dialog();

// Gives prompt_dialog the title (not copied: it must stay valid while the
// dialog is open) and opens it. 1 when open; 0 after report_system_error
// when it cannot be opened (or was never created). The caller closes it
// with window_close.
int open_prompt_dialog(const char* title);

// Shows the error box with the run-time library's text for
// platform::last_error() (platform::dos_error_text), then resets
// the mouse driver.
void report_system_error();

// open_new_window, with report_system_error when it fails.
WindowRef open_window_or_report(const Rect& rect, const ColorSet& colors,
                                const WindowLook& look = {});

}  // namespace ui
