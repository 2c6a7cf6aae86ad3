#include "launch/after_run.h"

#include "platform/files.h"
#include "platform/platform.h"
#include "shell/global_state.h"
#include "ui/mouse.h"

namespace launch {

namespace {

// An idle wait wakes at input; the deadline only bounds each sleep.
constexpr std::int64_t WAIT_SLICE_MS = 60'000;

}  // namespace

void restore_start_dir() {
  platform::select_drive(shell::g.start_drive);
  platform::change_dir(shell::g.start_dir);
}

void restart_mouse() {
  if (ui::mouse.mouse_present) ui::mouse_reset();
  ui::standard_mouse_setup();
}

platform::KeyCode wait_any_key() {
  while (!platform::key_waiting()) {
    platform::wait_input(platform::now_ms() + WAIT_SLICE_MS, platform::WaitKind::Idle);
  }
  return platform::take_key();
}

}  // namespace launch
