// Presenting the grid: at every wait the cells that changed go out, or the
// request for a larger window while the terminal is too small.
#include "platform/signals.h"
#include "platform/terminal_backend.h"

namespace platform {

bool Terminal::too_small() const {
  return cols_ < SCREEN_COLS || rows_ < SCREEN_ROWS - 1;
}

int Terminal::shown_rows() const {
  return rows_ >= SCREEN_ROWS ? SCREEN_ROWS : SCREEN_ROWS - 1;
}

void Terminal::present() {
  if (gone_) return;
  switch_screen_back();
  if (too_small()) {
    if (!too_small_shown_) write_all(encode_too_small(cols_, caps_, picture_));
    too_small_shown_ = true;
    return;
  }
  too_small_shown_ = false;
  const std::string bytes = encode_frame(video(), cursor(), placement(), caps_, picture_);
  if (picture_.shape != 0 && !shape_used_) {
    shape_used_ = true;
    // Now a fatal signal must reset the shape too.
    prepare_fatal_reset(in_fd_, out_fd_, original_, fatal_reset());
  }
  write_all(bytes);
}

}  // namespace platform
