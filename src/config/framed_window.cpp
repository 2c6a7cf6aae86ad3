/*
 * Creates, styles and opens a window in that order, with one error report covering a failure to
 * create or to open it.
 */
#include "config/framed_window.h"

#include "ui/prompt_dialog.h"

namespace config {

ui::WindowRef open_framed_window(int left, int top, int right, int bottom,
                                 const ui::ColorSet& colors, const char* title) {
  ui::WindowRef w = ui::window_create(left, top, right, bottom);
  if (w) {
    ui::window_set_colors(*w, colors);
    ui::window_set_frame(*w, ui::SingleLine, title, true, ui::Plain);
    if (ui::window_open(*w) == 0) ui::window_free(w);
  }
  // Relies on window_free having left w empty.
  if (!w) ui::report_system_error();
  return w;
}

}  // namespace config
