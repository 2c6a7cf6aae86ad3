#pragma once
// The real back end: the terminal the program was started from.
namespace platform {

// Takes over the terminal (raw mode, alternate screen, input modes, signal
// handlers) and installs the terminal back end. Without a terminal on
// standard input and output it prints one line and ends with exit code 1.
void start_terminal();

// Called when SIGTERM, SIGHUP or SIGINT arrived or the terminal went away,
// from the wait loop (never from a signal handler); it should save what must
// be saved and end the program. Without one, or if it returns, the program
// ends with exit code 0.
using TerminateHandler = void (*)();
void set_terminate_handler(TerminateHandler handler);

}  // namespace platform
