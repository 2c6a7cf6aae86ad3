#pragma once
// The main item screen: its layout, the item window and the main loop.
#include "config/config.h"

namespace shell {

void draw_main_screen(const config::MenuEntry& menu);
void draw_item_frame(const config::MenuEntry& menu);
// The main item screen's loop; never returns (the Exit commands end the program).
[[noreturn]] void main_loop();

}  // namespace shell
