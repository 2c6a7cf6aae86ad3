#pragma once
// The fake back end for tests: an in-memory screen, scripted keys and mouse
// events with a clock that moves on when the program waits, a file system in
// a temporary directory, and a recorder of programs run.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/run_screen.h"

namespace platform::fake {

// Thrown (by test infrastructure only) when the program ends, so a test sees
// the exit code.
struct Ended {
  int code;
};
// Thrown when the program waits for input and the script has none left, or
// when waits keep ending without delivering anything or moving the clock (a
// deadline that is always past would otherwise spin for ever).
struct OutOfInput {
  std::string screen;
};

// Installs a fresh fake: blank grid, empty script, the clock at
// 2024-01-15 10:00:00 (a Monday; local time is UTC), mouse available, 256
// colours, DOS 5.0, an empty environment, the drive table set up as the
// terminal's is and then drive C: rooted at root_dir, and the process in
// that directory.
void install(const std::string& root_dir);

// The clock only moves forward by itself: a wait never sets it back.
void set_clock(std::int64_t epoch_ms);
std::int64_t clock();

// Script. Events arrive only in waits, one event per wait, in order (so keys
// and clicks keep their order and no click overwrites another); key_waiting()
// delivers nothing new. pause() makes the next event arrive that many
// milliseconds after the previous one arrived (or after the clock at the time
// it was pushed to an empty script, or after set_clock). A wait whose deadline
// comes first moves the clock to the deadline; with the script empty a Timed
// wait moves the clock to its deadline and an Idle wait throws OutOfInput.
void push_key(KeyCode key);
void push_text(std::string_view chars);  // one key per character
void pause(std::int64_t ms);
void push_pointer(int col, int row, int pressed_button);  // as deliver_pointer
void click(int col, int row);                             // left press, 0-based cell
void right_click(int col, int row);
void move_pointer(int col, int row);
std::size_t pending_events();

void set_mouse_available(bool available);
void set_colour_count(int colours);  // 256 unless set
void set_shown_rows(int rows);       // 25 unless set
// The reports the mouse driver last asked the terminal for.
Backend::MouseReports mouse_reports();
// After `after` more requests for memory are granted, the next n fail (the
// n-th allocation from now alone: fail_allocations(1, n - 1)).
void fail_allocations(int n, int after = 0);
// How many requests for memory the program has made since install.
int allocation_requests();
void set_dos_version(int major, int minor);
void set_env(const std::string& name, const std::string& value);
void unset_env(const std::string& name);

// Programs run.
struct Run {
  std::string host_path;
  std::vector<std::string> argv;
  std::string cwd;  // host directory at the start of the run
  bool had_env = false;
  std::string log_path;  // a run away from the terminal: where its output went
};
const std::vector<Run>& runs();
// What the next runs give; without a script a run exits with 0.
void on_run(std::function<ChildResult(const Run&)> action);
// What the terminal answers about its screen after the next runs; unless
// set, it is still on the alternate screen with the cursor where the
// program started (a program that printed nothing).
void set_run_screen(const RunScreen& screen);
// The pause prompts written, in order.
const std::vector<std::string>& pause_prompts();

// Observations.
int beep_count();
std::string stdout_text();
int waits();  // how many times the program waited for input
// The grid as it is now (video()): 25 lines of 80 characters mapped to UTF-8,
// each ended by '\n'.
std::string screen_text();
std::string row_text(int row);  // 0-based row, code page 437 bytes as they are; "" off the grid
std::uint8_t attr_at(int col, int row);  // 0 off the grid
char char_at(int col, int row);          // 0 off the grid
// Copies of the grid and the cursor made at the last wait (what the user saw).
const Grid& shown_grid();
const Cursor& shown_cursor();

}  // namespace platform::fake
