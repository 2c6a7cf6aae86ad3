#include "launch/after_run.h"

#include <cstdint>
#include <string>

#include "platform/dos_path.h"
#include "platform/drives.h"
#include "platform/platform.h"
#include "platform/work_files.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"

namespace launch {

StartPlace start_place;

std::string work_place() {
  return platform::work_dir().empty() ? start_place.start_dir
                                      : platform::dos_form_or_host(platform::work_dir());
}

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

RunTidyUp::~RunTidyUp() {
  if (unwind_.ending()) return;
  if (dir_pending_) restore_start_dir();
  if (mouse_pending_) restart_mouse();
}

void RunTidyUp::now_start_dir() {
  dir_pending_ = false;
  restore_start_dir();
}

void RunTidyUp::now_mouse() {
  mouse_pending_ = false;
  restart_mouse();
}

void pause_after_success(const ProgramResult& result) {
  if (!result.clean()) return;
  const auto setting = platform::get_env("QUANDEL_PAUSE");
  if (setting == "never") return;
  if (setting != "always" && !platform::program_left_output()) return;
  // Keys typed while the program ran, and not read by it, do not end the
  // pause before the user has seen the output.
  ui::flush_keyboard();
  platform::show_pause_prompt("Press any key to return to Quandel...");
  wait_any_key();
}

platform::KeyCode wait_any_key() {
  while (!platform::key_waiting()) {
    platform::wait_input(platform::now_ms() + WAIT_SLICE_MS, platform::WaitKind::Idle);
  }
  return platform::take_key();
}

}  // namespace launch
