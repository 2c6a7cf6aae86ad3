#pragma once
// One entry's line on the main item window: its letter and description, or
// blanks; or the lines of every entry of the menu.

namespace menudata {

void draw_item_line(int index);
void blank_item_line(int index);
void draw_item_lines();

}  // namespace menudata
