// Signals: handlers only note what arrived and wake the wait loop through a
// self-pipe; fatal ones put the terminal back before the process dies.
#include "platform/signals.h"

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace platform {

namespace {

std::array<int, 2> wake_pipe = {-1, -1};
volatile sig_atomic_t got_resize = 0;
volatile sig_atomic_t got_terminate = 0;
volatile sig_atomic_t got_resumed = 0;

// Prepared while the program runs normally, read by the fatal handler.
std::array<char, 512> fatal_bytes{};
volatile std::size_t fatal_length = 0;
termios fatal_termios{};
int fatal_in_fd = 0;
int fatal_out_fd = 1;
volatile sig_atomic_t fatal_ready = 0;

constexpr std::array TERMINATING = {SIGTERM, SIGHUP, SIGINT};
constexpr std::array FATAL = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGQUIT, SIGSYS};
// SIGINT and SIGQUIT also have handlers from install_signal_handlers, so the earlier actions are
// saved and put back, not reset to the default.
constexpr std::array JOB_SIGNALS = {SIGINT, SIGQUIT, SIGTSTP, SIGTTIN, SIGTTOU};
std::array<struct sigaction, JOB_SIGNALS.size()> saved_job_actions{};

void note_signal(int sig) {
  // The handler can run between a failed call and the check of its errno, and the write below may
  // change errno.
  const int saved_errno = errno;
  if (sig == SIGWINCH) {
    got_resize = 1;
  } else if (sig == SIGCONT) {
    got_resumed = 1;
  } else if (got_terminate == 0) {
    got_terminate = sig;  // the first one says how the launcher ends
  }
  const char byte = 1;
  // A full pipe drops the byte without harm: the bytes already in it wake the loop, and the flags
  // say what arrived.
  [[maybe_unused]] const ssize_t n = ::write(wake_pipe[1], &byte, 1);
  errno = saved_errno;
}

void fatal_signal(int sig) {
  if (fatal_ready) {
    [[maybe_unused]] const ssize_t n = ::write(fatal_out_fd, fatal_bytes.data(), fatal_length);
    ::tcsetattr(fatal_in_fd, TCSANOW, &fatal_termios);
  }
  // The handler was reset on entry: this ends the process as the signal would.
  ::raise(sig);
}

void install(int sig, void (*handler)(int), int flags) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = flags;
  ::sigaction(sig, &sa, nullptr);
}

}  // namespace

void install_signal_handlers() {
  // Non-blocking at both ends: the handler cannot hang on a full pipe, and clear_signal_wakeups
  // stops once it is empty. Without a pipe the flags are still set, but nothing wakes the loop.
  if (::pipe2(wake_pipe.data(), O_CLOEXEC | O_NONBLOCK) != 0) wake_pipe = {-1, -1};
  for (const int sig : TERMINATING) install(sig, note_signal, SA_RESTART);
  install(SIGWINCH, note_signal, SA_RESTART);
  install(SIGCONT, note_signal, SA_RESTART);
  // SA_RESETHAND makes the raise in fatal_signal meet the default action, and SA_NODEFER keeps the
  // signal unblocked so that it is delivered at once.
  for (const int sig : FATAL) install(sig, fatal_signal, SA_RESETHAND | SA_NODEFER);
  // Inherited SIG_IGN would reap children before waitpid sees them.
  install(SIGCHLD, SIG_DFL, 0);
}

int signal_wakeup_fd() {
  return wake_pipe[0];
}

void clear_signal_wakeups() {
  char buf[64];
  while (wake_pipe[0] >= 0 && ::read(wake_pipe[0], buf, sizeof buf) > 0) {
  }
}

// Call this after clear_signal_wakeups: a signal landing between the two then costs at most a
// spare wakeup, while in the other order its byte could be drained with its flag still unread.
PendingSignals take_signals() {
  PendingSignals p;
  if (got_resize) {
    got_resize = 0;
    p.resize = true;
  }
  if (got_terminate != 0) {
    p.terminate = got_terminate;
    got_terminate = 0;
  }
  if (got_resumed) {
    got_resumed = 0;
    p.resumed = true;
  }
  return p;
}

void prepare_fatal_reset(int in_fd, int out_fd, const termios& original, std::string_view bytes) {
  // Zero while the values change, so that a fatal signal in between skips the reset instead of
  // using a half-replaced set.
  fatal_ready = 0;
  // Bytes past the buffer are cut off: of 600, the first 512 are kept.
  const std::size_t n = bytes.size() < fatal_bytes.size() ? bytes.size() : fatal_bytes.size();
  std::memcpy(fatal_bytes.data(), bytes.data(), n);
  fatal_length = n;
  fatal_termios = original;
  fatal_in_fd = in_fd;
  fatal_out_fd = out_fd;
  fatal_ready = 1;
}

// Calls must alternate, true first: a second true would save SIG_IGN over the real actions.
void ignore_job_signals(bool ignore) {
  for (std::size_t i = 0; i < JOB_SIGNALS.size(); ++i) {
    if (ignore) {
      struct sigaction sa {};
      sa.sa_handler = SIG_IGN;
      sigemptyset(&sa.sa_mask);
      ::sigaction(JOB_SIGNALS[i], &sa, &saved_job_actions[i]);
    } else {
      ::sigaction(JOB_SIGNALS[i], &saved_job_actions[i], nullptr);
    }
  }
}

// Ignored signals and the signal mask survive exec, so a child forked during ignore_job_signals
// would otherwise start out deaf to Ctrl+C.
void reset_signals_for_exec() {
  struct sigaction sa {};
  sa.sa_handler = SIG_DFL;
  sigemptyset(&sa.sa_mask);
  for (int sig = 1; sig < NSIG; ++sig) {
    if (sig != SIGKILL && sig != SIGSTOP) ::sigaction(sig, &sa, nullptr);
  }
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

}  // namespace platform
