#include "launch/after_run.h"

#include "platform/dos_path.h"
#include "platform/drives.h"
#include "platform/platform.h"
#include "ui/mouse.h"

namespace launch {

StartPlace start_place;

void reset_launch_state() {
  start_place = {};
}

namespace {

// An idle wait wakes at input; the deadline only bounds each sleep.
constexpr std::int64_t WAIT_SLICE_MS = 60'000;

}  // namespace

void restore_start_dir() {
  platform::select_drive(start_place.start_drive);
  platform::change_dir(start_place.start_dir);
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
