#pragma once
// One entry's line on the main item window: its letter and description, or blanks.

namespace menudata {

void draw_item_line(int index);
void blank_item_line(int index);

}  // namespace menudata
