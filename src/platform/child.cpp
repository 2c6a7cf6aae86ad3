// Running a program on the terminal: the launcher gives the terminal to the
// child in its normal mode, waits, and takes it back. The child is spawned
// (glibc's posix_spawn, which also makes it the terminal's foreground), so
// starting it costs nothing for the launcher's own memory. A program with a
// window of its own runs away from the terminal, its output in a log.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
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

// terminal_fd: the terminal the child has as its foreground, or -1.
ChildResult wait_child(int terminal_fd, pid_t pid) {
  for (;;) {
    int status = 0;
    const pid_t r = ::waitpid(pid, &status, WUNTRACED);
    if (r < 0) {
      if (errno == EINTR) continue;
      return {ChildResult::End::NotStarted, exec_dos_error(errno)};
    }
    if (WIFSTOPPED(status)) {
      // A stopped child would hold the terminal for ever: let it go on.
      if (terminal_fd >= 0) ::tcsetpgrp(terminal_fd, pid);
      ::kill(-pid, SIGCONT);
      continue;
    }
    if (WIFSIGNALED(status)) return {ChildResult::End::Signaled, WTERMSIG(status)};
    return {ChildResult::End::Exited, WEXITSTATUS(status)};
  }
}

// The program gets every signal in its default state, unblocked, in a
// process group of its own: the terminal's foreground when terminal_fd is
// one, else away from it with its output on output_fd and no input.
ChildResult spawn_and_wait(const std::string& host_path, char* const* argv, char* const* envp,
                           int terminal_fd, int output_fd) {
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setflags(&attr,
                           POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  posix_spawnattr_setpgroup(&attr, 0);
  sigset_t signals;
  sigfillset(&signals);
  posix_spawnattr_setsigdefault(&attr, &signals);
  sigemptyset(&signals);
  posix_spawnattr_setsigmask(&attr, &signals);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (terminal_fd >= 0) {
    // In the child, with its signals still blocked, so SIGTTOU cannot stop it.
    posix_spawn_file_actions_addtcsetpgrp_np(&actions, terminal_fd);
  } else {
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, output_fd, 1);
    posix_spawn_file_actions_adddup2(&actions, output_fd, 2);
  }
  pid_t pid = -1;
  const int err = ::posix_spawn(&pid, host_path.c_str(), &actions, &attr, argv, envp);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  if (err != 0) return ChildResult{ChildResult::End::NotStarted, exec_dos_error(err)};
  return wait_child(terminal_fd, pid);
}

}  // namespace

void Terminal::take_terminal_back() {
  ::tcsetpgrp(in_fd_, ::getpgrp());
  ignore_job_signals(false);
  set_raw(true);
  decoder_ = Decoder(decoder_options_);
  const bool screen_lost = return_to_alternate_screen();
  write_all(enter_modes(false));
  const int cols = cols_;
  const int rows = rows_;
  read_window_size();
  // What the child left stays on the screen: the next frame sends only what
  // the launcher changes, unless the window changed under it or the child
  // left the alternate screen, which is now a new one.
  forget_modes(picture_);
  if (screen_lost || cols_ != cols || rows_ != rows) forget_picture(picture_);
  too_small_shown_ = false;
}

ChildResult Terminal::run_program(const std::string& host_path,
                                  const std::vector<std::string>& argv,
                                  const std::vector<std::string>* env) {
  // The program gets the whole screen, cleared in the terminal's own
  // colours, which its output uses too, and starts where the launcher's
  // cursor is (the terminal's top-left for a menu entry, whose run window
  // homes it). The launcher's screen (the run window,
  // cleared in the DOS colours) is not sent first: it is taken as shown, so
  // that afterwards only what the launcher changes goes over what the
  // program left.
  if (too_small()) {
    forget_picture(picture_);
  } else {
    assume_shown(video(), shown_rows(), picture_);
  }
  write_all(leave_modes(false));
  write_all(caps_.clear);
  const Cursor& c = cursor();
  // Where the program starts, in the terminal's cells, as its cursor
  // reports will come.
  run_start_ = TermPosition{0, 0};
  if (c.col != 0 || c.row != 0) {
    const Placement place = placement();
    run_start_ = TermPosition{c.col + place.col, c.row + place.row};
    write_all(cup(run_start_.col, run_start_.row));
  }
  drop_input_before_child();  // the rest of a click or a report must not reach the child
  set_raw(false);

  const std::vector<std::string> default_argv{host_path};
  std::vector<char*> args = c_strings(argv.empty() ? default_argv : argv);
  const std::vector<std::string> inherited =
      env != nullptr ? std::vector<std::string>{} : inherited_environment();
  std::vector<char*> envs = c_strings(env != nullptr ? *env : inherited);
  char* const* envp = envs.data();

  // The launcher ignores the job-control signals until it has the terminal
  // back.
  ignore_job_signals(true);
  const ChildResult result = spawn_and_wait(host_path, args.data(), envp, in_fd_, -1);
  take_terminal_back();
  return result;
}

ChildResult Terminal::run_logged(const std::string& host_path, const std::vector<std::string>& argv,
                                 const std::string& log_path) {
  int log = ::open(log_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (log < 0) log = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  // Without either, the program's output would reach the launcher's screen.
  if (log < 0) return {ChildResult::End::NotStarted, exec_dos_error(errno)};
  std::vector<char*> args = c_strings(argv);
  const std::vector<std::string> env = inherited_environment();
  std::vector<char*> envs = c_strings(env);
  const ChildResult result = spawn_and_wait(host_path, args.data(), envs.data(), -1, log);
  ::close(log);
  return result;
}

}  // namespace platform
