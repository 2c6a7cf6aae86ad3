#include "ui/prompt_dialog.h"

#include "platform/dos_error.h"
#include "platform/platform.h"
#include "ui/message_box.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "ui/theme.h"

namespace ui {

WindowRef prompt_dialog;

bool create_prompt_dialog() {
  prompt_dialog = make_window({17, 3, 60, 5}, theme.dialog_colors,
                              {.title = "Title                            "});
  return prompt_dialog != nullptr;
}

int open_prompt_dialog(const char* title) {
  if (!prompt_dialog) {
    // Only a start-up without memory leaves it uncreated.
    platform::set_last_error(platform::DOS_NOT_ENOUGH_MEMORY);
    report_system_error();
    return 0;
  }
  window_set_frame(*prompt_dialog, SingleLine, title, true, Plain);
  if (window_open(*prompt_dialog) == 0) {
    report_system_error();
    return 0;
  }
  return 1;
}

void report_system_error() {
  error_box(platform::dos_error_text(platform::last_error()));
  mouse_reset();
}

WindowRef open_window_or_report(const Rect& rect, const ColorSet& colors, const WindowLook& look) {
  WindowRef w = open_new_window(rect, colors, look);
  if (!w) report_system_error();
  return w;
}

}  // namespace ui
