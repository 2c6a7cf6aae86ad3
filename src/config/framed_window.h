#pragma once
// The framed dialog windows of the catalogue commands: created, coloured and
// opened in one step, with the system error shown when that fails.
#include "ui/window.h"

namespace config {

// A single-line frame with a shadow, opened plainly; none after
// report_system_error when it cannot be had. title must outlive the window.
ui::WindowRef open_framed_window(int left, int top, int right, int bottom,
                                 const ui::ColorSet& colors, const char* title);

}  // namespace config
