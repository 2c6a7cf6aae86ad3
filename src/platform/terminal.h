#pragma once
// The real back end: the terminal the program was started from.
namespace platform {

// Takes over the terminal on standard input and output and installs the
// terminal back end. Without a terminal there it prints one line and ends
// with exit code 1.
void start_terminal();
// The same on another terminal, given by its input and output descriptors
// (tests run the back end on a pty this way): the locale, terminfo, the
// signal handlers, the terminal taken over, the back end installed.
void start_terminal_on(int in_fd, int out_fd);

// Called when SIGTERM, SIGHUP or SIGINT arrived or the terminal went away,
// from the wait loop (never from a signal handler); it should save what must
// be saved and end the program with 128 + signal (SIGHUP for a vanished
// terminal). Without one, or if it returns, the program ends with that code.
using TerminateHandler = void (*)(int signal);
void set_terminate_handler(TerminateHandler handler);

}  // namespace platform
