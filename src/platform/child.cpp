// Running a program on the terminal: the launcher gives the terminal to the
// child in its normal mode, waits, and takes it back.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dos_error.h"
#include "platform/signals.h"
#include "platform/terminal_backend.h"

extern char** environ;

namespace platform {

namespace {

std::vector<char*> c_strings(const std::vector<std::string>& strings) {
  std::vector<char*> out;
  out.reserve(strings.size() + 1);
  for (const std::string& s : strings) out.push_back(const_cast<char*>(s.c_str()));
  out.push_back(nullptr);
  return out;
}

// The launcher's environment as the program gets it: PWD says where it
// runs, which is not where the launcher started.
std::vector<std::string> inherited_environment() {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    if (std::strncmp(*e, "PWD=", 4) != 0) env.emplace_back(*e);
  }
  std::array<char, 4096> dir{};
  if (::getcwd(dir.data(), dir.size()) != nullptr) env.push_back(std::string("PWD=") + dir.data());
  return env;
}

[[noreturn]] void exec_child(int in_fd, int error_fd, const char* path, char* const* argv,
                             char* const* envp) {
  ::setpgid(0, 0);
  ::tcsetpgrp(in_fd, ::getpgrp());  // SIGTTOU is still ignored here
  reset_signals_for_exec();
  ::execve(path, argv, envp);
  const int err = errno;
  [[maybe_unused]] const ssize_t n = ::write(error_fd, &err, sizeof err);
  ::_exit(127);
}

ChildResult wait_child(int in_fd, pid_t pid) {
  for (;;) {
    int status = 0;
    const pid_t r = ::waitpid(pid, &status, WUNTRACED);
    if (r < 0) {
      if (errno == EINTR) continue;
      return {ChildResult::End::NotStarted, exec_dos_error(errno)};
    }
    if (WIFSTOPPED(status)) {
      // A stopped child would hold the terminal for ever: let it go on.
      ::tcsetpgrp(in_fd, pid);
      ::kill(-pid, SIGCONT);
      continue;
    }
    if (WIFSIGNALED(status)) return {ChildResult::End::Signaled, WTERMSIG(status)};
    return {ChildResult::End::Exited, WEXITSTATUS(status)};
  }
}

// Reads the errno that the child writes when execve fails; 0 once it ran.
int read_exec_errno(int fd) {
  int err = 0;
  for (;;) {
    const ssize_t n = ::read(fd, &err, sizeof err);
    if (n < 0 && errno == EINTR) continue;
    return n == static_cast<ssize_t>(sizeof err) ? err : 0;
  }
}

}  // namespace

void Terminal::take_terminal_back() {
  ::tcsetpgrp(in_fd_, ::getpgrp());
  ignore_job_signals(false);
  set_raw(true);
  write_all(enter_modes(false));
  const int cols = cols_;
  const int rows = rows_;
  read_window_size();
  // What the child left stays on the screen: the next frame sends only what
  // the launcher changes, unless the window changed under it.
  forget_modes(picture_);
  if (cols_ != cols || rows_ != rows) forget_picture(picture_);
  too_small_shown_ = false;
  decoder_ = Decoder(decoder_options_);
}

ChildResult Terminal::run_program(const std::string& host_path,
                                  const std::vector<std::string>& argv,
                                  const std::vector<std::string>* env) {
  present();
  const Cursor& c = cursor();
  write_all("\x1b[" + std::to_string(c.row + 1) + ';' + std::to_string(c.col + 1) + 'H');
  write_all(leave_modes(false));
  drop_input_before_child();  // the rest of a click or a report must not reach the child
  set_raw(false);

  const std::vector<std::string> default_argv{host_path};
  std::vector<char*> args = c_strings(argv.empty() ? default_argv : argv);
  const std::vector<std::string> inherited = env != nullptr ? std::vector<std::string>{}
                                                              : inherited_environment();
  std::vector<char*> envs = c_strings(env != nullptr ? *env : inherited);
  char* const* envp = envs.data();

  // Before anything can fail: taking the terminal back puts these back.
  ignore_job_signals(true);
  std::array<int, 2> error_pipe{};
  if (::pipe2(error_pipe.data(), O_CLOEXEC) != 0) {
    const int err = errno;
    take_terminal_back();
    return {ChildResult::End::NotStarted, exec_dos_error(err)};
  }
  sigset_t all;
  sigset_t old;
  sigfillset(&all);
  ::sigprocmask(SIG_SETMASK, &all, &old);
  const pid_t pid = ::fork();
  if (pid == 0) exec_child(in_fd_, error_pipe[1], host_path.c_str(), args.data(), envp);
  const int fork_errno = errno;
  ::sigprocmask(SIG_SETMASK, &old, nullptr);
  ::close(error_pipe[1]);
  ChildResult result;
  if (pid < 0) {
    result = {ChildResult::End::NotStarted, exec_dos_error(fork_errno)};
  } else {
    ::setpgid(pid, pid);
    ::tcsetpgrp(in_fd_, pid);
    const int err = read_exec_errno(error_pipe[0]);
    result = wait_child(in_fd_, pid);
    if (err != 0) result = {ChildResult::End::NotStarted, exec_dos_error(err)};
  }
  ::close(error_pipe[0]);
  take_terminal_back();
  return result;
}

}  // namespace platform
