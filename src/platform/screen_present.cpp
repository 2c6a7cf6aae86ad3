// Presenting the grid: at every wait the cells that changed go out, or the
// request for a larger window while the terminal is too small.
#include "platform/tty.h"

namespace platform {

bool too_small() {
  const Tty& t = tty();
  return t.cols < SCREEN_COLS || t.rows < SCREEN_ROWS - 1;
}

void present() {
  Tty& t = tty();
  if (t.gone) return;
  if (too_small()) {
    if (!t.too_small_shown) write_all(encode_too_small(t.cols, t.caps, t.picture));
    t.too_small_shown = true;
    return;
  }
  t.too_small_shown = false;
  const int rows = t.rows >= SCREEN_ROWS ? SCREEN_ROWS : SCREEN_ROWS - 1;
  const std::string bytes = encode_frame(video(), cursor(), rows, t.caps, t.picture);
  if (t.picture.shape != 0 && !t.shape_used) {
    t.shape_used = true;
    prepare_fatal_reset(leave_modes(true));  // now it must reset the shape too
  }
  write_all(bytes);
}

}  // namespace platform
