// A test pattern on the terminal back end for the end-to-end tests:
// coloured cells, glyphs, a second counter and the codes of the keys typed.
// q ends it, r runs a line-mode child, f a full-screen one, n a program
// that does not exist, d a child that shows what input reached it, m
// switches pointer reports on.
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "platform/terminal.h"

namespace {

void put(int col, int row, std::string_view text, std::uint8_t attr) {
  for (const char ch : text) {
    if (col >= platform::SCREEN_COLS) return;
    platform::video()[row * platform::SCREEN_COLS + col++] =
        platform::make_cell(static_cast<std::uint8_t>(ch), attr);
  }
}

void clear_row(int row) {
  put(0, row, std::string(platform::SCREEN_COLS, ' '), 0x07);
}

void draw_pattern() {
  platform::video().fill(platform::make_cell(' ', 0x07));
  put(0, 1, "WHITE-ON-BLUE", 0x1F);
  put(0, 2, "YELLOW-ON-RED", 0x4E);
  put(0, 3, "YELLOW-ON-MAGENTA", 0x5E);
  put(0, 4, "\xC9\xCD\xBB\xBA\xC8\xBC\xDA\xC4\xBF\xB3\xC0\xD9\xB0\xB1\xB2\xDB\xFE\x01", 0x07);
  // Runs of one glyph, which a terminal may repeat (REP).
  put(0, 5, std::string(20, '\xB2') + std::string(20, '\xCD') + std::string(20, '-'), 0x07);
  put(0, 6, "keys:", 0x07);
  put(0, 24, "BOTTOM-ROW", 0x70);
  platform::cursor() = {5, 10, 0x0607};
}

std::string keys_line = "keys:";

void on_mouse(int condition, int x, int y) {
  clear_row(8);
  put(0, 8,
      "mouse " + std::to_string(condition) + " " + std::to_string(x / 8) + " " +
          std::to_string(y / 8),
      0x07);
}

std::string describe(const platform::ChildResult& r) {
  switch (r.end) {
    case platform::ChildResult::End::Exited:
      return "Exited " + std::to_string(r.value);
    case platform::ChildResult::End::Signaled:
      return "Signaled " + std::to_string(r.value);
    case platform::ChildResult::End::NotStarted:
      break;
  }
  return "NotStarted " + std::to_string(r.value);
}

void run_child(const std::string& path, const std::vector<std::string>& argv) {
  platform::video().fill(platform::make_cell(' ', 0x07));
  platform::cursor() = {0, 12, 0x0607};  // below the rows the probe keeps drawing
  const platform::ChildResult r = platform::run_program(path, argv, nullptr);
  put(0, 20, "result: " + describe(r), 0x1F);
}

}  // namespace

int main() {
  platform::start_terminal();
  draw_pattern();
  for (int seconds = 0;; ++seconds) {
    put(0, 0, "tick " + std::to_string(seconds) + " ", 0x1F);
    const std::int64_t next = (platform::now_ms() / 1000 + 1) * 1000;
    while (platform::now_ms() < next) {
      platform::wait_input(next, platform::WaitKind::Idle);
      while (platform::key_waiting()) {
        const platform::KeyCode key = platform::take_key();
        if (key == 'q') platform::exit_program(0);
        if (key == 'r') run_child("/bin/sh", {"sh", "-c", "echo CHILD-OUTPUT; exit 3"});
        if (key == 'n') run_child("/nonexistent/program", {"program"});
        if (key == 'd') {
          run_child("/bin/sh", {"sh", "-c",
                                "stty -icanon min 0 time 20; echo READY; "
                                "printf 'TYPED=[%s]' \"$(head -c 16)\""});
        }
        if (key == 'f') {
          // A full-screen program switches screens itself; then the
          // launcher's screen comes back whole.
          run_child("/bin/sh", {"sh", "-c", "printf '\\033[?1049hFULL\\033[?1049l'"});
          draw_pattern();
          platform::invalidate_screen();
        }
        if (key == 'm') platform::mouse_set_handler(0x0B, on_mouse);
        keys_line += ' ';
        keys_line += std::to_string(key);
        clear_row(6);
        put(0, 6, keys_line.substr(keys_line.size() > 80 ? keys_line.size() - 80 : 0), 0x07);
      }
    }
  }
}
