/*
 * Reuses one prompt window, retitled at each opening, while other dialogs get a new window each.
 * Failures pass through report_system_error, which takes its text from the platform's last error,
 * so that error has to be set before the call.
 */
#include "menudata/prompt_dialog.h"

#include "config/config.h"
#include "platform/dos_error.h"
#include "platform/platform.h"
#include "ui/message_box.h"
#include "ui/mouse.h"

namespace menudata {

ui::WindowRef prompt_dialog;

bool create_prompt_dialog() {
  prompt_dialog = ui::make_window({17, 3, 60, 5}, config::cfg.DialogColors,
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
  ui::window_set_frame(*prompt_dialog, ui::SingleLine, title, true, ui::Plain);
  if (ui::window_open(*prompt_dialog) == 0) {
    report_system_error();
    return 0;
  }
  return 1;
}

void report_system_error() {
  ui::error_box(platform::dos_error_text(platform::last_error()));
  ui::mouse_reset();
}

ui::WindowRef open_window_or_report(const ui::Rect& rect, const ui::ColorSet& colors,
                                    const ui::WindowLook& look) {
  // The empty reference is returned after the report too, so callers test the result but need not
  // show an error again.
  ui::WindowRef w = ui::open_new_window(rect, colors, look);
  if (!w) report_system_error();
  return w;
}

}  // namespace menudata
