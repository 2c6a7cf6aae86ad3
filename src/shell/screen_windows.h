#pragma once
// The windows that live from start-up to the end of the run.
#include "ui/window.h"

namespace shell {

// (1,1)-(80,25), no frame: the screen it saves is the user's, given back at exit.
extern ui::WindowRef screen_window;
// (10,6)-(70,20), never opened: its rectangle gives the item window's shadow.
extern ui::WindowRef item_shadow_window;

}  // namespace shell
