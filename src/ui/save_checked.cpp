#include "ui/save_checked.h"

#include "platform/dos_error.h"
#include "platform/platform.h"
#include "ui/keyboard.h"
#include "ui/message_box.h"
#include "ui/mouse.h"
#include "ui/prompt_dialog.h"
#include "ui/screen.h"
#include "ui/theme.h"

namespace ui {

namespace {

// The answers of the changed-file question, from window column 8 of the
// prompt dialog's row.
struct AnswerWord {
  platform::KeyCode answer;
  CellSpan word;
};
constexpr AnswerWord ANSWER_WORDS[] = {{'O', {3, 24, 32}}, {'R', {3, 36, 41}}, {'C', {3, 45, 50}}};

platform::KeyCode changed_answer() {
  hide_cursor();
  for (;;) {
    const KeyEvent in = get_key_event();
    if (in.key == platform::KEY_ESC) return 'C';
    const bool click = in.key == platform::KEY_MOUSE_CLICK;
    const platform::KeyCode upper = in.key >= 'a' && in.key <= 'z' ? in.key - 32 : in.key;
    for (const AnswerWord& answer : ANSWER_WORDS)
      if (click ? answer.word.hit(in.mouse) : upper == answer.answer) return answer.answer;
    beep();
  }
}

// 'O', 'R', or 'C' (also for Esc); 0 when the dialog cannot be opened.
platform::KeyCode ask_changed_on_disk(const char* title) {
  const TopicScope topic("changed");
  // A save asked for from the prompt dialog finds it still open: the one
  // dialog is closed before it is opened again for this question.
  if (prompt_dialog && prompt_dialog->open) window_close(*prompt_dialog);
  if (open_prompt_dialog(title) != 1) return 0;
  print_hot(8, 1, "~Overwrite - ~Reload - ~Cancel", theme.dialog_colors);
  const platform::KeyCode answer = changed_answer();
  window_close(*prompt_dialog);
  return answer;
}

}  // namespace

int save_checked(std::string_view name, std::span<const std::uint8_t> bytes,
                 std::string_view backup, platform::FileVersion& known, const char* title,
                 void (*reload)(const platform::FileVersion&), bool can_ask) {
  for (;;) {
    platform::FileVersion now;
    const int result = platform::save_file(name, bytes, backup, &known, &now);
    if (result == platform::DOS_OK) break;
    if (result != platform::SAVE_CHANGED) {
      error_box(" Cannot open file.");
      return -1;
    }
    if (!can_ask) {
      platform::save_beside(name, bytes);
      return -1;
    }
    const platform::KeyCode answer = ask_changed_on_disk(title);
    if (answer == 'R') {
      known = now;
      reload(now);
    }
    if (answer != 'O') return -1;
    // What the user agreed to overwrite; a change after the question is asked about again.
    known = std::move(now);
  }
  known = {true, {bytes.begin(), bytes.end()}};
  return 1;
}

}  // namespace ui
