#include "ui/state.h"

#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/pick_list.h"
#include "ui/prompt_dialog.h"
#include "ui/screen.h"
#include "ui/theme.h"

namespace ui {

void reset_ui_state() {
  prompt_dialog.reset();
  screen = {};
  mouse = {};
  key_loop = {};
  pick_state = {};
  theme = {};
}

}  // namespace ui
