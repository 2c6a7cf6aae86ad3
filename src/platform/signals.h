#pragma once
// The launcher's signal handling, process-wide: handlers only note what
// arrived and wake the wait loop through a self-pipe; fatal ones put the
// terminal back before the process dies.
#include <termios.h>

#include <string_view>

namespace platform {

void install_signal_handlers();
int signal_wakeup_fd();
void clear_signal_wakeups();
struct PendingSignals {
  bool resize = false;
  int terminate = 0;  // SIGTERM, SIGHUP or SIGINT, 0 for none
  bool resumed = false;
};
PendingSignals take_signals();
// What a fatal signal restores before the process dies: the bytes it writes
// to out_fd and the settings it gives in_fd.
void prepare_fatal_reset(int in_fd, int out_fd, const termios& original, std::string_view bytes);
// While a child runs the launcher ignores the keyboard and job-control
// signals; false puts its own handling back.
void ignore_job_signals(bool ignore);
// In the child after fork: default dispositions and an empty signal mask.
// Async-signal-safe.
void reset_signals_for_exec();

}  // namespace platform
