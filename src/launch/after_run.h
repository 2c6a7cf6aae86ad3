#pragma once
// Putting the launcher back after a program or the screen blanker ran: the
// start drive and directory, the mouse driver, and the one key the user
// presses to go on; and where the launcher's own files are.
#include <string>

#include "launch/program_result.h"
#include "platform/keys.h"
#include "ui/unwind_check.h"

namespace launch {

// Where the launcher started; recorded at start-up.
struct StartPlace {
  int start_drive = 2;    // 0 = A
  std::string start_dir;  // "C:\..."
};
extern StartPlace start_place;

// The working directory in DOS form, where the menus and the launcher's
// own files are; start_dir while none is set.
std::string work_place();

// The launching records back at their initial values.
void reset_launch_state();

// Makes start_drive current and changes to start_dir.
void restore_start_dir();

// With a mouse: the driver reset and the standard set-up made again (event
// handler, main_mouse_hook, rows 2 to 19); without one the hook is none.
void restart_mouse();

// Once armed, puts back at the end of its scope what a run may change: the
// start drive and directory, and (after the mouse driver was reset for the
// program) the mouse. now_* does a step at once, where the tidy-up wants it,
// and leaves it out of the scope's end.
class RunTidyUp {
 public:
  RunTidyUp() = default;
  ~RunTidyUp();
  RunTidyUp(const RunTidyUp&) = delete;
  RunTidyUp& operator=(const RunTidyUp&) = delete;

  void mouse_was_reset() { mouse_pending_ = true; }
  void now_start_dir();
  void now_mouse();

 private:
  bool dir_pending_ = true;
  bool mouse_pending_ = false;
  ui::UnwindCheck unwind_;
};

// Waits for one key straight from the keyboard buffer and returns it: no
// clock, no blanker, no mouse hook, no help key.
platform::KeyCode wait_any_key();

// After a program that ended with code 0 and left output on the screen
// (QUANDEL_PAUSE=always: after every one; never: after none), "Press any
// key to return to Quandel..." on the terminal's bottom row, over what the
// program left, until a key typed after it appeared, which is swallowed.
void pause_after_success(const ProgramResult& result);

}  // namespace launch
