// Terminal modes: raw input, the screen and input modes the launcher asks
// for, the window size, and writing to the terminal.
#include <errno.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "platform/tty.h"

namespace platform {

namespace {

// Alt-sends-Esc (xterm's metaSendsEscape and altSendsEscape) and bracketed
// paste: saved (XTSAVE) on start, restored (XTRESTORE) when leaving, so the
// user's own settings come back on terminals that keep them.
constexpr std::string_view SAVE_INPUT_MODES = "\x1b[?1036s\x1b[?1039s\x1b[?2004s";
constexpr std::string_view SET_INPUT_MODES = "\x1b[?1036h\x1b[?1039h\x1b[?2004l";
constexpr std::string_view RESTORE_INPUT_MODES = "\x1b[?2004r\x1b[?1039r\x1b[?1036r";
// The alternate screen without the clearing and cursor saving of 1049.
constexpr std::string_view REENTER_ALTERNATE = "\x1b[?1047h";

bool xterm_alternate_screen(const Caps& caps) {
  return caps.smcup.find("\x1b[?1049h") != std::string::npos ||
         caps.smcup.find("\x1b[?1047h") != std::string::npos ||
         caps.smcup.find("\x1b[?47h") != std::string::npos;
}

}  // namespace

void write_all(std::string_view bytes) {
  Tty& t = tty();
  while (!bytes.empty() && !t.gone) {
    const ssize_t n = ::write(t.out_fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // Someone else made the shared terminal non-blocking: wait until it drains.
      pollfd p{t.out_fd, POLLOUT, 0};
      ::poll(&p, 1, 1000);
    } else {
      t.gone = true;
    }
  }
}

std::string mouse_sequence(Backend::MouseReports reports) {
  switch (reports) {
    case Backend::MouseReports::Presses:
      return "\x1b[?1003l\x1b[?1000h\x1b[?1006h";
    case Backend::MouseReports::Motion:
      return "\x1b[?1003h\x1b[?1006h";
    case Backend::MouseReports::None:
      break;
  }
  return "\x1b[?1003l\x1b[?1000l\x1b[?1006l";
}

std::string enter_modes(bool first) {
  const Tty& t = tty();
  std::string s;
  if (first) {
    s += t.caps.smcup;
  } else if (xterm_alternate_screen(t.caps)) {
    s += REENTER_ALTERNATE;  // a full-screen child may have left it
  }
  if (uses_line_drawing(t.caps.glyphs)) s += t.caps.enacs;
  if (first) s += SAVE_INPUT_MODES;
  s += SET_INPUT_MODES;
  s += t.caps.rmkx;
  if (t.mouse && t.reports != Backend::MouseReports::None) s += mouse_sequence(t.reports);
  return s;
}

std::string leave_modes(bool leave_screen) {
  const Tty& t = tty();
  std::string s;
  if (t.mouse) s += mouse_sequence(Backend::MouseReports::None);
  s += RESTORE_INPUT_MODES;
  s += t.caps.rmkx;
  if (t.shape_used) s += t.caps.cursor_shape_reset;
  s += t.caps.cnorm;
  s += "\x1b[0m";
  if (uses_line_drawing(t.caps.glyphs)) s += t.caps.rmacs;
  if (!leave_screen) return s;
  if (t.caps.smcup.empty()) {
    s += t.caps.clear;  // no alternate screen: leave a clean one
  } else {
    s += t.caps.rmcup;
  }
  return s;
}

void read_window_size() {
  Tty& t = tty();
  winsize ws{};
  if (::ioctl(t.out_fd, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
    t.cols = ws.ws_col;
    t.rows = ws.ws_row;
  } else {
    t.cols = 80;  // a terminal that cannot tell: the classic 80x24
    t.rows = 24;
  }
}

void set_raw(bool raw) {
  Tty& t = tty();
  if (t.gone) return;
  const termios& mode = raw ? t.raw : t.original;
  while (::tcsetattr(t.in_fd, TCSADRAIN, &mode) != 0 && errno == EINTR) {
  }
}

void drain_input() {
  Tty& t = tty();
  if (t.gone) return;
  ::tcdrain(t.out_fd);
  constexpr std::int64_t LIMIT_MS = 200;
  constexpr std::int64_t QUIET_MS = 50;
  const std::int64_t end = monotonic_ms() + LIMIT_MS;
  std::int64_t quiet_until = monotonic_ms() + QUIET_MS;
  for (;;) {
    const std::int64_t now = monotonic_ms();
    const std::int64_t until = quiet_until < end ? quiet_until : end;
    if (now >= until) return;
    pollfd p{t.in_fd, POLLIN, 0};
    const int r = ::poll(&p, 1, static_cast<int>(until - now));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0 || (p.revents & POLLIN) == 0) return;
    char buf[256];
    if (::read(t.in_fd, buf, sizeof buf) <= 0) return;
    quiet_until = monotonic_ms() + QUIET_MS;
  }
}

}  // namespace platform
