// Terminal modes: raw input, the screen and input modes the launcher asks
// for, the window size, and writing to the terminal.
#include <errno.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <string>

#include "platform/charset.h"
#include "platform/fd_io.h"
#include "platform/terminal_backend.h"

namespace platform {

namespace {

// The input modes the launcher changes: Alt sends Esc (xterm's
// metaSendsEscape and altSendsEscape) and bracketed paste, each with the
// state the launcher wants.
struct InputMode {
  unsigned number;
  bool set;
};
constexpr std::array<InputMode, 3> INPUT_MODES = {{{1036, true}, {1039, true}, {2004, false}}};

// Start-up questions: a repeat of an ASCII and of another character written
// on row 2 (the cursor's column tells which were repeated), the states of the
// input modes (DECRQM), and the device attributes (DA1), whose answer ends
// the wait.
constexpr int PROBE_ROW = 2;
// The 1-based column after "-", REP, the glyph, REP: 5 when both were
// repeated, 4 when only the ASCII one was (tmux before 3.5), 3 when neither.
constexpr unsigned REPEATED_BOTH = 5;
constexpr unsigned REPEATED_NONE = 3;

// The terminal told the mode's state, so it can be set back explicitly.
bool told(ModeState state) {
  return state == ModeState::Set || state == ModeState::Reset;
}

std::string mode_sequence(unsigned mode, char final_byte) {
  return "\x1b[?" + std::to_string(mode) + final_byte;
}

// After a program: is the terminal still on the alternate screen (DECRQM
// 1049)? Only some terminals answer that; all answer the device attributes
// (DA1) asked for next, so their answer ends the wait.
constexpr std::string_view ASK_ALTERNATE_SCREEN = "\x1b[?1049$p\x1b[c";
constexpr unsigned ALTERNATE_SCREEN_MODE = 1049;
constexpr std::int64_t REPLY_LIMIT_MS = 200;
// No sequence returns to the alternate screen without clearing it on every
// terminal (1049 and 47 clear it in some when it is already shown, 1047 and
// 47 do nothing in others), so it is sent only when the terminal is not known
// to be there.
constexpr std::string_view ENTER_ALTERNATE = "\x1b[?1049h";

bool xterm_alternate_screen(const Caps& caps) {
  return caps.smcup.find("\x1b[?1049h") != std::string::npos ||
         caps.smcup.find("\x1b[?1047h") != std::string::npos ||
         caps.smcup.find("\x1b[?47h") != std::string::npos;
}

}  // namespace

void Terminal::write_all(std::string_view bytes) {
  if (!gone_ && !write_fully(out_fd_, bytes)) gone_ = true;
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

void Terminal::learn_terminal() {
  std::string ask;
  const Glyph& g = caps_.glyphs[0xCD];
  const bool probe = caps_.rep && !g.line_drawing && static_cast<unsigned char>(g.bytes[0]) >= 0x80;
  if (probe) {
    ask += "\x1b[" + std::to_string(PROBE_ROW) + "H-\x1b[b";
    ask += g.text();
    ask += "\x1b[b\x1b[6n";
  }
  for (const InputMode& m : INPUT_MODES) ask += "\x1b[?" + std::to_string(m.number) + "$p";
  ask += "\x1b[c";
  write_all(ask);
  for (const InputEvent& e : await_replies(REPLY_LIMIT_MS)) {
    if (e.kind == InputEvent::Kind::CursorReport && probe && e.row == PROBE_ROW - 1) {
      const auto col = static_cast<unsigned>(e.col + 1);
      if (col == REPEATED_BOTH) caps_.rep_any = true;
      if (col == REPEATED_NONE) caps_.rep = false;
      continue;
    }
    for (std::size_t i = 0; i < INPUT_MODES.size(); ++i) {
      if (e.kind == InputEvent::Kind::ModeReport && e.mode == INPUT_MODES[i].number)
        input_modes_[i] = e.mode_state;
    }
  }
  // Any other answer, or none: ASCII only, as terminfo says.
}

std::string Terminal::enter_modes(bool first) const {
  std::string s;
  if (uses_line_drawing(caps_.glyphs)) s += caps_.enacs;
  // A mode whose state the terminal told is set back explicitly; others
  // are saved and restored (XTSAVE, XTRESTORE), which some terminals (VTE)
  // do only once per save.
  for (std::size_t i = 0; i < INPUT_MODES.size(); ++i) {
    if (first && !told(input_modes_[i])) s += mode_sequence(INPUT_MODES[i].number, 's');
  }
  for (const InputMode& m : INPUT_MODES) s += mode_sequence(m.number, m.set ? 'h' : 'l');
  s += caps_.rmkx;
  if (mouse_ && reports_ != MouseReports::None) s += mouse_sequence(reports_);
  return s;
}

bool Terminal::return_to_alternate_screen() {
  if (!xterm_alternate_screen(caps_)) return false;
  write_all(ASK_ALTERNATE_SCREEN);
  ModeState state = ModeState::Unknown;
  for (const InputEvent& e : await_replies(REPLY_LIMIT_MS)) {
    if (e.mode == ALTERNATE_SCREEN_MODE) state = e.mode_state;
  }
  if (state == ModeState::Set || state == ModeState::AlwaysSet) return false;
  write_all(ENTER_ALTERNATE);
  return state == ModeState::Reset;
}

std::string Terminal::leave_modes(bool leave_screen) const {
  std::string s;
  if (mouse_) s += mouse_sequence(MouseReports::None);
  for (std::size_t i = INPUT_MODES.size(); i-- > 0;) {
    const ModeState state = input_modes_[i];
    const char final_byte = !told(state) ? 'r' : state == ModeState::Set ? 'h' : 'l';
    s += mode_sequence(INPUT_MODES[i].number, final_byte);
  }
  s += caps_.rmkx;
  if (shape_used_) s += caps_.cursor_shape_reset;
  s += caps_.cnorm;
  s += "\x1b[0m";
  if (uses_line_drawing(caps_.glyphs)) s += caps_.rmacs;
  if (!leave_screen) return s;
  // Cleared, with the cursor at the top-left: where the alternate screen
  // does not give the user's screen back (the Linux console, GNU screen
  // with altscreen off) the prompt comes on a clean screen.
  s += caps_.clear;
  s += caps_.rmcup;
  return s;
}

void Terminal::read_window_size() {
  winsize ws{};
  if (::ioctl(out_fd_, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
    cols_ = ws.ws_col;
    rows_ = ws.ws_row;
  } else {
    cols_ = 80;  // a terminal that cannot tell: the classic 80x24
    rows_ = 24;
  }
}

void Terminal::set_raw(bool raw) {
  if (gone_) return;
  const termios& mode = raw ? raw_ : original_;
  while (::tcsetattr(in_fd_, TCSADRAIN, &mode) != 0 && errno == EINTR) {
  }
}

void Terminal::drain_input() {
  if (gone_) return;
  ::tcdrain(out_fd_);
  constexpr std::int64_t LIMIT_MS = 200;
  constexpr std::int64_t QUIET_MS = 50;
  const std::int64_t end = monotonic_ms() + LIMIT_MS;
  std::int64_t quiet_until = monotonic_ms() + QUIET_MS;
  for (;;) {
    const std::int64_t now = monotonic_ms();
    const std::int64_t until = quiet_until < end ? quiet_until : end;
    if (now >= until) return;
    pollfd p{in_fd_, POLLIN, 0};
    const int r = ::poll(&p, 1, static_cast<int>(until - now));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0 || (p.revents & POLLIN) == 0) return;
    char buf[256];
    if (::read(in_fd_, buf, sizeof buf) <= 0) return;
    quiet_until = monotonic_ms() + QUIET_MS;
  }
}

}  // namespace platform
