// The terminal back end: taking the terminal over at start, the services
// that need no terminal, and giving everything back at the end.
#include "platform/terminal.h"

#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/tty.h"

extern char** environ;

namespace platform {

namespace {

// QUANDEL_ESCDELAY: milliseconds a lone Esc waits for the rest of a sequence.
std::int64_t esc_delay() {
  const char* value = std::getenv("QUANDEL_ESCDELAY");
  if (value == nullptr || *value == '\0') return 25;
  char* end = nullptr;
  const long ms = std::strtol(value, &end, 10);
  return *end == '\0' && ms >= 0 && ms <= 10000 ? ms : 25;
}

bool mouse_wanted() {
  const char* value = std::getenv("QUANDEL_MOUSE");
  return value == nullptr || std::strcmp(value, "0") != 0;
}

class TerminalBackend final : public Backend {
 public:
  void pump_input() override { pump(true); }
  void wait_input(std::int64_t deadline_ms, WaitKind) override { wait_for_input(deadline_ms); }
  void invalidate_screen() override { forget_picture(tty().picture); }
  std::int64_t now_ms() override {
    timespec ts{};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
  }
  LocalTime local_time() override {
    const time_t now = ::time(nullptr);
    tm t{};
    ::localtime_r(&now, &t);
    return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_wday, t.tm_hour, t.tm_min, t.tm_sec};
  }
  void beep() override { write_all(tty().caps.bel); }
  bool memory_available(std::size_t) override { return true; }
  bool mouse_available() override { return tty().mouse; }
  int colour_count() override { return tty().caps.colors; }
  void set_mouse_reports(MouseReports reports) override {
    Tty& t = tty();
    if (!t.mouse || reports == t.reports) return;
    t.reports = reports;
    write_all(mouse_sequence(reports));
  }
  DosVersion dos_version() override { return {}; }
  std::optional<std::string> get_env(std::string_view name) override {
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  }
  std::vector<std::string> environment() override {
    std::vector<std::string> out;
    for (char** e = environ; *e != nullptr; ++e) out.emplace_back(*e);
    return out;
  }
  void write_stdout(std::string_view text) override { write_all(text); }
  [[noreturn]] void exit_program(int code) override {
    restore_terminal();
    std::exit(code);
  }
  ChildResult run_program(const std::string& host_path, const std::vector<std::string>& argv,
                          const std::vector<std::string>* env) override {
    return run_child(host_path, argv, env);
  }
};

TerminalBackend the_backend;

}  // namespace

Tty& tty() {
  static Tty instance;
  return instance;
}

std::int64_t monotonic_ms() {
  timespec ts{};
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

void restore_terminal() {
  Tty& t = tty();
  if (!t.started || t.restored) return;
  t.restored = true;
  write_all(leave_modes(true));
  drain_input();
  set_raw(false);
}

void start_terminal() {
  Tty& t = tty();
  if (::isatty(t.in_fd) == 0 || ::isatty(t.out_fd) == 0) {
    std::fputs("Quandel needs a terminal: standard input and output must be one.\n", stderr);
    std::exit(1);
  }
  std::setlocale(LC_ALL, "");  // the locale names the terminal's character set
  t.caps = load_caps(nullptr);
  t.caps.glyphs = terminal_glyphs(t.caps.acs);
  t.mouse = t.caps.mouse && mouse_wanted();
  t.decoder_options.esc_delay_ms = esc_delay();
  t.decoder_options.terminfo_keys = t.caps.keys;
  t.decoder = Decoder(t.decoder_options);

  ::tcgetattr(t.in_fd, &t.original);
  t.raw = t.original;
  // Raw: every key reaches the launcher (Ctrl+C, Ctrl+Z and Ctrl+S too).
  t.raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR |
                                          ICRNL | IXON | IXOFF);
  t.raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  t.raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  t.raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  t.raw.c_cflag |= CS8;
  t.raw.c_cc[VMIN] = 1;
  t.raw.c_cc[VTIME] = 0;

  install_signal_handlers();
  prepare_fatal_reset(leave_modes(true));
  t.started = true;
  std::atexit(restore_terminal);
  set_raw(true);
  read_window_size();
  write_all(enter_modes(true));
  install_backend(the_backend);
}

}  // namespace platform
