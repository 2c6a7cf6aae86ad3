#include "launch/blanker.h"

#include <cstdint>

#include "config/config.h"
#include "launch/after_run.h"
#include "launch/run_result.h"
#include "launch/swap_exec.h"
#include "platform/charset.h"
#include "platform/platform.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace launch {

void screen_blanker() {
  const std::uint16_t minutes = config::cfg.blank_minutes;
  if (minutes == 0) return;
  // Whole seconds: the idle time must exceed the limit by at least one.
  if (!(static_cast<std::int64_t>(ui::key_loop.last_activity) + minutes * 60 < ui::now_seconds())) {
    return;
  }

  // The interrupted wait goes on afterwards exactly as it was: its cursor
  // and its mouse hook come back.
  const std::uint16_t cursor_shape = platform::cursor().shape;
  const ui::MouseHook hook = ui::key_loop.mouse_hook;

  ui::WindowRef black =
      ui::open_new_window({1, 1, 80, 25}, {}, {.frame_style = ui::NoFrame, .shadow = false});
  if (!black) {
    // Without memory to save the screen there is no blanking; the next try
    // comes after another idle period rather than on every pass.
    ui::key_loop.last_activity = ui::now_seconds();
    return;
  }

  const std::string& program = config::cfg.screen_program;
  if (!program.empty()) {
    if (ui::mouse.mouse_present) ui::mouse_reset();
    show_run_result(swap_exec(platform::stored_to_locale(program), ""));
  } else {
    wait_any_key();
  }

  ui::window_free(black);
  if (!program.empty()) platform::invalidate_screen();
  restore_start_dir();
  ui::key_loop.last_activity = ui::now_seconds();
  ui::set_cursor_shape(cursor_shape);
  restart_mouse();
  if (ui::mouse.mouse_present) ui::key_loop.mouse_hook = hook;
}

}  // namespace launch
