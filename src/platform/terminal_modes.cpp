// Terminal modes: raw input, the screen and input modes the launcher asks
// for, what start-up asks the terminal (repeats, input modes, the user's
// cursor), what it is asked after a program, the pause prompt, the window
// size, and writing to the terminal.
#include <errno.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <string>

#include "platform/charset.h"
#include "platform/encoder.h"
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
// 1049), and where is the cursor (CPR)? Only some terminals answer the
// first; all answer the device attributes (DA1) asked for last, so their
// answer ends the wait.
constexpr std::string_view ASK_ALTERNATE_SCREEN = "\x1b[?1049$p\x1b[6n\x1b[c";
constexpr std::string_view ASK_CURSOR_AND_ATTRIBUTES = "\x1b[6n\x1b[c";
// Where the user's cursor is put before the alternate screen saves it: no
// output that scrolls or ends a line ends there.
constexpr TermPosition SAVED_CURSOR{1, 0};

std::string cursor_to(TermPosition at) {
  return cup(at.col, at.row);
}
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
  // A terminal that answered nothing a moment ago would only make start-up
  // wait once more: what it does not tell stays as terminfo says.
  if (silent_) return;
  std::string ask;
  const Glyph& g = caps_.glyphs[0xCD];
  const bool probe = caps_.rep && !g.line_drawing && static_cast<unsigned char>(g.bytes[0]) >= 0x80;
  if (probe) {
    ask += cup(0, PROBE_ROW - 1) + "-\x1b[b";
    ask += g.text();
    ask += "\x1b[b\x1b[6n";
  }
  for (const InputMode& m : INPUT_MODES) ask += "\x1b[?" + std::to_string(m.number) + "$p";
  ask += "\x1b[c";
  write_all(ask);
  const Replies replies = await_replies(REPLY_LIMIT_MS);
  for (const InputEvent& e : replies.reports) {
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

void Terminal::mark_saved_cursor() {
  if (!xterm_alternate_screen(caps_) || cols_ < 2) return;
  decoder_.expect_cursor_report();
  write_all(ASK_CURSOR_AND_ATTRIBUTES);
  const Replies replies = await_replies(REPLY_LIMIT_MS);
  silent_ = !replies.answered && replies.reports.empty();
  for (const InputEvent& e : replies.reports) {
    if (e.kind == InputEvent::Kind::CursorReport) user_cursor_ = TermPosition{e.col, e.row};
  }
  if (user_cursor_) write_all(cursor_to(SAVED_CURSOR));
}

std::optional<TermPosition> Terminal::saved_cursor() const {
  if (!user_cursor_) return std::nullopt;
  return SAVED_CURSOR;
}

bool Terminal::return_to_alternate_screen() {
  run_screen_ = RunScreen{};
  run_screen_.start = run_start_;
  run_screen_.saved_cursor = saved_cursor();
  if (!xterm_alternate_screen(caps_)) return false;
  // A terminal that answered nothing at start-up would only make each
  // return wait: it is taken as one that cannot tell.
  if (!silent_) {
    decoder_.expect_cursor_report();
    write_all(ASK_ALTERNATE_SCREEN);
    const Replies replies = await_replies(REPLY_LIMIT_MS);
    for (const InputEvent& e : replies.reports) {
      if (e.kind == InputEvent::Kind::CursorReport) {
        run_screen_.cursor = TermPosition{e.col, e.row};
      } else if (e.mode == ALTERNATE_SCREEN_MODE) {
        run_screen_.alternate = e.mode_state;
      }
    }
  }
  const ModeState state = run_screen_.alternate;
  if (state == ModeState::Set || state == ModeState::AlwaysSet) return false;
  alternate_pending_ = true;
  return left_alternate_screen(run_screen_);
}

void Terminal::switch_screen_back() {
  if (!alternate_pending_) return;
  alternate_pending_ = false;
  // Entering saves the cursor again, wherever the program left it.
  if (const auto saved = saved_cursor()) write_all(cursor_to(*saved));
  write_all(ENTER_ALTERNATE);
}

void Terminal::show_pause_prompt(std::string_view text) {
  // In the terminal's own colours, as the program's output is, and with the
  // rest of the row erased in them.
  write_all("\x1b[0m" + cup(0, rows_ - 1) + std::string(text) + "\x1b[K" + caps_.cnorm);
  prompt_held_ = true;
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

std::string Terminal::fatal_reset() const {
  std::string s = leave_modes(true);
  if (user_cursor_) s += cursor_to(*user_cursor_);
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
  // The terminal answers in order: when the answer to a query sent after
  // "reports off" is in, so is every report it sent before.
  decoder_.expect_cursor_report();
  write_all(ASK_CURSOR_AND_ATTRIBUTES);
  const Replies replies = await_replies(REPLY_LIMIT_MS, false);
  for (const InputEvent& e : replies.reports) {
    if (e.kind == InputEvent::Kind::CursorReport && user_cursor_ &&
        TermPosition{e.col, e.row} == SAVED_CURSOR) {
      write_all(cursor_to(*user_cursor_));
    }
  }
}

}  // namespace platform
