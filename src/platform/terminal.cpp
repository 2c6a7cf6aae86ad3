// The terminal back end: taking the terminal over at start, the services
// that need no terminal, and giving everything back at the end.
#include "platform/terminal.h"

#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/charset.h"
#include "platform/mouse_choice.h"
#include "platform/save_file.h"
#include "platform/signals.h"
#include "platform/terminal_backend.h"

extern char** environ;

namespace platform {

namespace {

// QUANDEL_ESCDELAY: milliseconds a lone Esc waits for the rest of a sequence.
std::int64_t esc_delay() {
  const char* value = std::getenv("QUANDEL_ESCDELAY");
  if (value == nullptr || *value == '\0') return 25;
  char* end = nullptr;
  const long ms = std::strtol(value, &end, 10);
  // The whole text must be a number in range: "50" gives 50 and "0" gives 0, but "50ms" stops at
  // the m and "10001" is too large, so both give 25.
  return *end == '\0' && ms >= 0 && ms <= 10000 ? ms : 25;
}

bool env_set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// The terminal, its capabilities and the user's settings, from the locale,
// terminfo and the environment.
TerminalSetup setup_from_environment() {
  std::setlocale(LC_ALL, "");  // the locale names the terminal's character set
  TerminalSetup setup;
  setup.caps = load_caps(nullptr);
  setup.caps.palette = choose_palette(setup.caps.palette, setup.caps.colors,
                                      std::getenv("COLORTERM"), std::getenv("QUANDEL_PALETTE"));
  TerminalCharset charset = terminal_charset(setup.caps.acs);
  setup.caps.glyphs = charset.glyphs;
  setup.mouse = mouse_wanted({.terminal_reports = setup.caps.mouse,
                              .setting = std::getenv("QUANDEL_MOUSE"),
                              .term = setup.caps.term,
                              .sty = env_set("STY"),
                              .tmux = env_set("TMUX")});
  const char* align = std::getenv("QUANDEL_ALIGN");
  setup.centre = align == nullptr || std::string_view(align) != "top-left";
  setup.decoder.esc_delay_ms = esc_delay();
  setup.decoder.terminfo_keys = setup.caps.keys;
  setup.decoder.high_bytes = charset.input;
  return setup;
}

std::optional<Terminal> the_terminal;

void restore_at_exit() {
  if (the_terminal) the_terminal->restore();
}

}  // namespace

Terminal::Terminal(int in_fd, int out_fd, TerminalSetup setup)
    : in_fd_(in_fd),
      out_fd_(out_fd),
      caps_(std::move(setup.caps)),
      mouse_(setup.mouse),
      centre_(setup.centre),
      decoder_options_(std::move(setup.decoder)),
      decoder_(decoder_options_) {}

void Terminal::start() {
  ::tcgetattr(in_fd_, &original_);
  raw_ = original_;
  // Raw: every key reaches the launcher (Ctrl+C, Ctrl+Z and Ctrl+S too).
  raw_.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL |
                                         IXON | IXOFF);
  raw_.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw_.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw_.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw_.c_cflag |= CS8;
  raw_.c_cc[VMIN] = 1;
  raw_.c_cc[VTIME] = 0;

  prepare_fatal_reset(in_fd_, out_fd_, original_, leave_modes(true));
  started_ = true;
  set_raw(true);
  read_window_size();
  mark_saved_cursor();
  write_all(caps_.smcup);
  learn_terminal();
  prepare_fatal_reset(in_fd_, out_fd_, original_, fatal_reset());
  write_all(enter_modes(true));
}

void Terminal::restore() {
  if (!started_ || restored_) return;
  restored_ = true;
  switch_screen_back();  // leaving clears the screen first: it must be the launcher's
  write_all(leave_modes(true));
  drain_input();
  set_raw(false);
}

std::int64_t Terminal::now_ms() {
  timespec ts{};
  ::clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

LocalTime Terminal::local_time() {
  const time_t now = ::time(nullptr);
  tm t{};
  ::localtime_r(&now, &t);
  // tm counts years from 1900 and months from 0: 100 and 0 become 2000 and 1. tm_wday already has
  // Sunday as 0.
  return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_wday, t.tm_hour, t.tm_min, t.tm_sec};
}

void Terminal::set_mouse_reports(MouseReports reports) {
  if (!mouse_ || reports == reports_) return;
  reports_ = reports;
  write_all(mouse_sequence(reports));
}

std::optional<std::string> Terminal::get_env(std::string_view name) {
  // A string_view need not end in a null byte, which getenv requires, hence the copy. A variable
  // set to nothing gives an empty string, not nullopt.
  const char* value = std::getenv(std::string(name).c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

std::vector<std::string> Terminal::environment() {
  std::vector<std::string> out;
  for (char** e = environ; *e != nullptr; ++e) out.emplace_back(*e);
  return out;
}

void Terminal::exit_program(int code) {
  restore();
  // Said once the user's screen is back, so it stays readable there.
  for (const std::string& line : saved_beside()) std::fputs(line.c_str(), stderr);
  std::exit(code);
}

// Unlike now_ms, this does not jump when the system clock is set; its zero is arbitrary, so only
// differences mean something.
std::int64_t monotonic_ms() {
  timespec ts{};
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

void start_terminal() {
  // The message goes to stderr, as standard output may be the redirected one.
  if (::isatty(STDIN_FILENO) == 0 || ::isatty(STDOUT_FILENO) == 0) {
    std::fputs("Quandel needs a terminal: standard input and output must be one.\n", stderr);
    std::exit(1);
  }
  start_terminal_on(STDIN_FILENO, STDOUT_FILENO);
}

void start_terminal_on(int in_fd, int out_fd) {
  Terminal& terminal = the_terminal.emplace(in_fd, out_fd, setup_from_environment());
  install_signal_handlers();
  std::atexit(restore_at_exit);
  // First, so that keys typed while start-up waits for the terminal's
  // answers are kept.
  install_backend(terminal);
  terminal.start();
}

}  // namespace platform
