#include "ui/message_box.h"

#include <algorithm>

#include "platform/platform.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "ui/theme.h"
#include "ui/window.h"

namespace ui {

namespace {

constexpr int NOTICE_MIN_WIDTH = 24;
constexpr int ERROR_MIN_WIDTH = 15;
constexpr std::int64_t ERROR_SECONDS = 3;

std::string_view cut(std::string_view text) {
  return text.substr(0, MAX_MESSAGE_LEN);
}

std::uint8_t low_byte(std::uint16_t attribute) {
  return static_cast<std::uint8_t>(attribute);
}

// A framed box in the error colours, opened; none when it cannot be had.
WindowRef open_error_colored(int left, int top, int right, int bottom, int frame,
                             const char* title) {
  return open_new_window({left, top, right, bottom}, theme.error_colors,
                         {.frame_style = frame, .title = title});
}

}  // namespace

void notice_box(std::span<const std::string_view> lines) {
  std::size_t count = 0;
  int width = NOTICE_MIN_WIDTH;
  while (count < lines.size() && count < MAX_NOTICE_LINES && !lines[count].empty()) {
    width = std::max(width, static_cast<int>(cut(lines[count]).size()));
    ++count;
  }
  if (count == 0) return;
  const int rows = static_cast<int>(count);
  const int left = (80 - width) / 2 - 1;
  WindowRef box =
      open_error_colored(left, 11, left + width + 3, rows + 13, DoubleSides, " -= NOTICE =- ");
  if (!box) return;
  for (int i = 0; i < rows; ++i) {
    move_to(2, i + 1);
    write_text(cut(lines[i]));
  }
  set_text_attr(low_byte(box->colors.title));
  move_to(3, rows + 1);
  write_text("Press any key");
  hide_cursor();
  get_key();
  window_free(box);
}

void error_box(std::string_view message) {
  // Counted from the whole second, so the box stays two to three seconds.
  const std::int64_t deadline = (platform::now_ms() / 1000 + ERROR_SECONDS) * 1000;
  const std::string_view text = cut(message);
  const int width = std::max(static_cast<int>(text.size()) + 2, ERROR_MIN_WIDTH);
  WindowRef box = open_error_colored(25, 14, 25 + width, 16, SingleLine, " OH-OH ERROR! ");
  if (!box) return;
  move_to(1, 1);
  write_text(text);
  beep();
  // Only keys end the wait; a mouse event stays recorded for the next get_key.
  while (platform::now_ms() < deadline) {
    if (platform::key_waiting()) {
      platform::take_key();
      break;
    }
    platform::wait_input(deadline, platform::WaitKind::Timed);
  }
  platform::flush_keys();
  window_free(box);
}

YesNo ask_yes_no() {
  hide_cursor();
  for (;;) {
    const platform::KeyCode key = get_key();
    if (key == platform::KEY_ESC) return YesNo::Esc;
    if (key == platform::KEY_MOUSE_CLICK) return YesNo::Yes;
    if (key == 'Y' || key == 'y') return YesNo::Yes;
    if (key == 'N' || key == 'n') return YesNo::No;
    write_char('\a');
  }
}

}  // namespace ui
