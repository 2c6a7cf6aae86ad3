#pragma once
// The main item window, which shows the entries of the menu on screen: the
// window itself and its empty frame with the menu's title. The main screen
// opens it, item_columns.h narrows it to the column the main list runs over,
// and the entry lines are drawn into it by item_lines.h.
#include "config/config.h"
#include "ui/window.h"

namespace menudata {

// The whole window, absolute and 1-based.
inline constexpr int ITEM_LEFT = 10, ITEM_TOP = 6, ITEM_RIGHT = 70, ITEM_BOTTOM = 20;

// Created (10,6)-(70,20) the first time it is opened; afterwards its edges
// are those of the active column.
extern ui::WindowRef item_window;

// Creates and opens item_window unless it exists. false when it cannot be
// created (after ui::report_system_error). One that cannot be opened is
// reported and still serves: the screen under it is never put back.
bool open_item_window();

// The double frame in the program colours, the cleared interior and the
// menu's title; the view is left on the active column.
void draw_item_frame(const config::MenuEntry& menu);

}  // namespace menudata
