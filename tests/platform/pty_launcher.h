#pragma once
// The terminal back end on a real pty: a forked process takes the pty over
// with start_terminal_on, as the launcher takes its terminal, and runs a
// scenario; the test plays the terminal on the master side. Every wait is a
// poll() with a bounded timeout, so a launcher that hangs fails the test
// instead of stopping it.
#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pty_test {

struct LauncherOptions {
  int cols = 80;
  int rows = 25;
  // Set in the launcher's environment before it starts (TERM, the locale
  // and the drive map are set by default).
  std::vector<std::pair<std::string, std::string>> env;
  // A session of its own with the pty as its controlling terminal, as a
  // launcher started from a shell has; false leaves it without one.
  bool controlling = true;
};

class PtyLauncher {
 public:
  // The scenario runs in the forked process after start_terminal_on; the
  // process then ends through exit_program(0).
  PtyLauncher(const LauncherOptions& options, std::function<void()> scenario);
  ~PtyLauncher();
  PtyLauncher(const PtyLauncher&) = delete;
  PtyLauncher& operator=(const PtyLauncher&) = delete;

  // What the launcher sent from the end of the last match up to and
  // including the next `text`; nullopt when it did not come within the
  // limit (everything received is then in unread()).
  std::optional<std::string> read_until(std::string_view text);
  const std::string& unread() const { return pending_; }
  void send(std::string_view bytes);
  // The window's new size; the terminal signals its foreground group.
  void resize(int cols, int rows);
  // Closes the master side: the terminal is gone.
  void hang_up();
  // The pty's slave side, for its settings; its foreground process group.
  int slave() const { return slave_; }
  pid_t foreground_group() const;
  pid_t pid() const { return pid_; }
  // The status waitpid gives once the process ended, nullopt when it did
  // not end within the limit (it is killed then).
  std::optional<int> wait_exit();

 private:
  void read_more(int timeout_ms);

  int master_ = -1;
  int slave_ = -1;
  int alive_ = -1;  // read end of a pipe the process holds until it ends
  pid_t pid_ = -1;
  std::string pending_;
};

}  // namespace pty_test
