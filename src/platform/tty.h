#pragma once
// Shared state of the terminal back end and the services its parts use:
// writing, terminal modes, window size, signals and input.
#include <termios.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/backend.h"
#include "platform/decoder.h"
#include "platform/encoder.h"
#include "platform/termcaps.h"

namespace platform {

struct Tty {
  int in_fd = 0;
  int out_fd = 1;
  termios original{};
  termios raw{};
  bool started = false;
  bool restored = false;
  bool gone = false;  // the terminal hung up: nothing more is written or read
  Caps caps;
  TermPicture picture;
  int cols = 80;
  int rows = 25;
  bool too_small_shown = false;
  bool mouse = false;
  Backend::MouseReports reports = Backend::MouseReports::None;
  bool shape_used = false;  // a cursor shape was sent, so it is reset at the end
  DecoderOptions decoder_options;
  Decoder decoder;
};
Tty& tty();

// Monotonic milliseconds, for durations that must not follow clock changes.
std::int64_t monotonic_ms();

// terminal_modes.cpp
void write_all(std::string_view bytes);
std::string mouse_sequence(Backend::MouseReports reports);
// On start (first) the alternate screen is entered and the modes to restore
// are saved; after a child program the alternate screen is re-entered
// without clearing it.
std::string enter_modes(bool first);
// Everything enter_modes switched on, off again in reverse order;
// leave_screen also leaves the alternate screen.
std::string leave_modes(bool leave_screen);
void read_window_size();
void set_raw(bool raw);
// Reads and discards input still arriving (at most 200 ms).
void drain_input();

// signals.cpp
void install_signal_handlers();
int signal_wakeup_fd();
void clear_signal_wakeups();
struct PendingSignals {
  bool resize = false;
  bool terminate = false;
  bool resumed = false;
};
PendingSignals take_signals();
// The bytes and terminal modes a fatal signal restores before the process dies.
void prepare_fatal_reset(std::string_view bytes);
// While a child runs the launcher ignores the keyboard and job-control
// signals; false puts its own handling back.
void ignore_job_signals(bool ignore);
// In the child after fork: default dispositions and an empty signal mask.
// Async-signal-safe.
void reset_signals_for_exec();

// screen_present.cpp
// Below 80x24 the grid is not shown and the launcher waits.
bool too_small();
void present();

// input_wait.cpp
// Reads what input is there without blocking and hands it on; returns how
// many events were delivered (dropped while the window is too small).
int pump(bool deliver);
void wait_for_input(std::int64_t deadline_ms);
void service_signals();

// child.cpp
ChildResult run_child(const std::string& host_path, const std::vector<std::string>& argv,
                      const std::vector<std::string>* env);

// terminal.cpp
void restore_terminal();

}  // namespace platform
