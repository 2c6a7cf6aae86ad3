#pragma once
// The one-line prompt dialog shared by the menu and settings commands, the
// checked save that asks in it, the error box that reports a failed system
// call in the run-time library's words, and the dialog windows opened with
// that report when they fail.
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "platform/save_file.h"
#include "ui/window.h"

namespace menudata {

// (17,3)-(60,5), a copy of the dialog colours; one interior row of 42
// columns. Exists from start-up to the end; none until created.
extern ui::WindowRef prompt_dialog;

// Creates prompt_dialog (start-up calls it once); false when memory is
// exhausted, and then the last error says so.
bool create_prompt_dialog();

// Gives prompt_dialog the title (not copied: it must stay valid while the
// dialog is open) and opens it. 1 when open; 0 after report_system_error
// when it cannot be opened (or was never created). The caller closes it
// with ui::window_close.
int open_prompt_dialog(const char* title);

// Saves a data file (platform::save_file) over the version known, which
// becomes the bytes written. A file that changed on disk meanwhile is
// overwritten only when the user says so in the prompt dialog under title
// ("Overwrite - Reload - Cancel"); Reload hands what the file holds now to
// reload (known becomes it). Without a user to ask (can_ask false) the
// changed file is left alone and the bytes go beside it. 1 written; -1
// otherwise, after the error box " Cannot open file." when the save failed.
int save_checked(std::string_view name, std::span<const std::uint8_t> bytes,
                 std::string_view backup, platform::FileVersion& known, const char* title,
                 const std::function<void(const platform::FileVersion&)>& reload,
                 bool can_ask = true);

// Shows the error box with the run-time library's text for
// platform::last_error() (platform::dos_error_text), then resets
// the mouse driver.
void report_system_error();

// ui::open_new_window, with report_system_error when it fails.
ui::WindowRef open_window_or_report(const ui::Rect& rect, const ui::ColorSet& colors,
                                    const ui::WindowLook& look = {});

}  // namespace menudata
