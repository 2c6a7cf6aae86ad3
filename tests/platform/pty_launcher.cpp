/*
 * Runs a scenario in a forked process whose terminal is the slave side of a pty, while the test
 * reads and writes the master side. Output collects in pending_, which read_until consumes up to
 * each match and wait_exit also fills while it waits. A pipe held open by the child tells when it
 * ends. The value -1 in pid_ or a descriptor marks it as already given up, and the destructor
 * kills and reaps a child that is still recorded.
 */
#include "pty_launcher.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/platform.h"
#include "platform/terminal.h"

namespace pty_test {

namespace {

// How long anything may take before the test gives up; a limit, never a
// pause.
constexpr int LIMIT_MS = 10000;

// Milliseconds on a clock that changes to the system time do not move; 12 s and 345678901 ns give
// 12345.
std::int64_t monotonic_now_ms() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

[[noreturn]] void run_launcher(int slave, const LauncherOptions& options,
                               const std::function<void()>& scenario) {
  // Only a session leader can take a controlling terminal, so the new session has to come before
  // TIOCSCTTY.
  setsid();
  if (options.controlling) ioctl(slave, TIOCSCTTY, 0);
  setenv("TERM", "xterm-256color", 1);
  setenv("LC_ALL", "C.UTF-8", 1);
  // Settings of the machine that runs the tests must not leak into the scenario.
  unsetenv("QUANDEL_MOUSE");
  for (int letter = 'A'; letter <= 'Z'; ++letter) {
    unsetenv((std::string("QUANDEL_DRIVE_") + static_cast<char>(letter)).c_str());
  }
  // Applied after the defaults, so a test's own value wins, for TERM as well.
  for (const auto& [name, value] : options.env) setenv(name.c_str(), value.c_str(), 1);
  // Standard input and output are the terminal, as for a launcher started
  // from a shell, so the programs it runs inherit it; standard error stays
  // the test's, for the sanitizers' reports.
  dup2(slave, STDIN_FILENO);
  dup2(slave, STDOUT_FILENO);
  platform::start_terminal_on(STDIN_FILENO, STDOUT_FILENO);
  scenario();
  // The child must end here: returning would let it run on through the test program as a second
  // copy.
  platform::exit_program(0);
}

}  // namespace

PtyLauncher::PtyLauncher(const LauncherOptions& options, std::function<void()> scenario) {
  winsize ws{};
  ws.ws_col = static_cast<unsigned short>(options.cols);
  ws.ws_row = static_cast<unsigned short>(options.rows);
  if (openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0) std::abort();
  // Programs the launcher runs must not inherit these descriptors; the dup2 copies on standard
  // input and output do not carry the flag and stay open for them.
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  fcntl(slave_, F_SETFD, FD_CLOEXEC);
  int alive[2];
  if (pipe2(alive, O_CLOEXEC) != 0) std::abort();
  // The child works on a copy of memory, so what a scenario changes in variables never reaches the
  // test; results have to come back through the pty or a pipe.
  pid_ = fork();
  if (pid_ == 0) {
    close(master_);
    close(alive[0]);
    run_launcher(slave_, options, scenario);
  }
  // With the parent's write end closed, the pipe hangs up as soon as the child ends.
  close(alive[1]);
  alive_ = alive[0];
}

PtyLauncher::~PtyLauncher() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  for (const int fd : {master_, slave_, alive_}) {
    if (fd >= 0) close(fd);
  }
}

// Makes at most one read, and returns quietly on a timeout or an error; the callers loop and keep
// the deadline.
void PtyLauncher::read_more(int timeout_ms) {
  pollfd p{master_, POLLIN, 0};
  if (master_ < 0 || poll(&p, 1, timeout_ms) <= 0) return;
  char buf[4096];
  const ssize_t n = read(master_, buf, sizeof buf);
  if (n > 0) pending_.append(buf, static_cast<std::size_t>(n));
}

std::optional<std::string> PtyLauncher::read_until(std::string_view text) {
  // The deadline is set once, so output that trickles in cannot extend the wait.
  const std::int64_t end = monotonic_now_ms() + LIMIT_MS;
  for (;;) {
    if (const auto at = pending_.find(text); at != std::string::npos) {
      // With "ab<X>cd" pending and "<X>" wanted, "ab<X>" is returned and "cd" stays for the next
      // call.
      std::string got = pending_.substr(0, at + text.size());
      pending_.erase(0, at + text.size());
      return got;
    }
    const std::int64_t left = end - monotonic_now_ms();
    if (left <= 0) return std::nullopt;
    read_more(static_cast<int>(left));
  }
}

// A write may take only part of the bytes, so the rest is sent again; an error other than EINTR
// ends the sending without a report.
void PtyLauncher::send(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(master_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void PtyLauncher::resize(int cols, int rows) {
  winsize ws{};
  ws.ws_col = static_cast<unsigned short>(cols);
  ws.ws_row = static_cast<unsigned short>(rows);
  ioctl(master_, TIOCSWINSZ, &ws);
}

void PtyLauncher::hang_up() {
  close(master_);
  master_ = -1;
  close(slave_);
  slave_ = -1;
}

// Gives -1 when the terminal cannot tell.
pid_t PtyLauncher::foreground_group() const {
  // The master answers for the slave, which is not this process's terminal.
  pid_t group = -1;
  ioctl(master_, TIOCGPGRP, &group);
  return group;
}

std::optional<int> PtyLauncher::wait_exit() {
  const std::int64_t end = monotonic_now_ms() + LIMIT_MS;
  for (;;) {
    const std::int64_t left = end - monotonic_now_ms();
    if (left <= 0) return std::nullopt;
    // The pty is kept drained, so a launcher that writes at the end cannot block.
    pollfd p[2] = {{alive_, POLLIN, 0}, {master_, POLLIN, 0}};
    if (poll(p, master_ >= 0 ? 2 : 1, static_cast<int>(left)) <= 0) continue;
    // A hang-up is reported in revents although only POLLIN was asked for, so any event here means
    // the child has ended.
    if (p[0].revents != 0) break;
    read_more(0);
  }
  int status = 0;
  if (waitpid(pid_, &status, 0) != pid_) return std::nullopt;
  // The process is reaped and its number may be reused, so the destructor must not signal it.
  pid_ = -1;
  return status;
}

}  // namespace pty_test
