#include "ui/field.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "ui/keyboard.h"
#include "ui/message_box.h"
#include "ui/mouse.h"
#include "ui/screen.h"

namespace ui {

namespace {

using platform::KeyCode;

bool is_digit(int c) {
  return c >= '0' && c <= '9';
}

// The error text for a character the mode refuses, or empty when it is taken.
std::string_view refusal(char mode, int c) {
  switch (mode) {
    case 'D':
    case 'd':
      return is_digit(c) || c == '/' ? "" : " Numbers and '/' only, please. ";
    case 'P':
    case 'p':
      return is_digit(c) || c == '-' ? "" : " Numbers and '-' only, please. ";
    case 'C':
    case 'c':
      return is_digit(c) || c == '.' ? "" : " Numbers or decimal point only. ";
    case 'N':
    case 'n':
      return is_digit(c) ? "" : " Numbers only, Please. ";
    default:
      return "";
  }
}

bool accepts(KeyCode key) {
  using namespace platform;
  switch (key) {
    case KEY_ENTER:
    case function_key(2):
    case KEY_F10:
    case KEY_UP:
    case KEY_PGUP:
    case KEY_DOWN:
    case KEY_PGDN:
      return true;
    default:
      return false;
  }
}

struct Edit {
  KeyCode key;
  bool accepted;
};

// The field on the screen and its working copy.
class Field {
 public:
  Field(int x, int y, std::uint8_t attr, std::string_view text, int max_len, char mode)
      : x_(x), y_(y), attr_(attr), max_len_(max_len), mode_(mode) {
    len_ = static_cast<int>(std::min<std::size_t>(text.size(), static_cast<std::size_t>(max_len)));
    std::copy_n(text.begin(), len_, text_.begin());
  }

  std::string_view text() const { return {text_.data(), static_cast<std::size_t>(len_)}; }

  void draw() const {
    set_text_attr(attr_);
    blank();
    put(0, text());
    move_to(x_, y_);
  }
  // The first typed character starts a new text.
  void discard() {
    len_ = 0;
    pos_ = 0;
    blank();
    move_to(x_, y_);
  }

  Edit run(KeyCode key);

 private:
  // Writes straight into the cells, so that a field ending at the view's
  // edge neither wraps nor scrolls.
  void put(int offset, std::string_view s) const {
    direct_write_string(screen.view.left + x_ + offset - 2, screen.view.top + y_ - 2, s, attr_);
  }
  void blank() const { put(0, std::string(static_cast<std::size_t>(max_len_), ' ')); }
  void place_cursor() const { move_to(x_ + pos_, y_); }
  void redraw() const {
    hide_cursor();
    put(0, text());
    if (len_ < max_len_) put(len_, " ");
    place_cursor();
    show_edit_cursor();
  }
  void type(char c);
  void erase(int at) {
    std::memmove(&text_[at], &text_[at + 1], static_cast<std::size_t>(len_ - at - 1));
    --len_;
  }

  int x_, y_;
  std::uint8_t attr_;
  int max_len_;
  char mode_;
  std::array<char, MAX_FIELD_LEN + 1> text_{};
  int len_ = 0;
  int pos_ = 0;
};

void Field::type(char c) {
  if (screen.insert_mode) {
    std::memmove(&text_[pos_ + 1], &text_[pos_], static_cast<std::size_t>(len_ - pos_));
    ++len_;
  } else if (pos_ == len_) {
    ++len_;
  }
  text_[pos_++] = c;
  redraw();
}

Edit Field::run(KeyCode key) {
  using namespace platform;
  for (;;) {
    if (key == KEY_ESC) return {key, false};
    if (accepts(key)) return {key, true};
    switch (key) {
      case KEY_BACKSPACE:
        if (pos_ == 0) {
          beep();
        } else {
          erase(--pos_);
          redraw();
        }
        break;
      case KEY_DEL:
        if (pos_ < len_) {
          erase(pos_);
          redraw();
        } else {
          beep();
        }
        break;
      case KEY_INS:
        screen.insert_mode = !screen.insert_mode;
        show_edit_cursor();
        break;
      case KEY_HOME:
        pos_ = 0;
        place_cursor();
        break;
      case KEY_END:
        pos_ = len_;
        place_cursor();
        break;
      case KEY_RIGHT:
        if (pos_ < len_) {
          ++pos_;
          place_cursor();
        } else {
          beep();
        }
        break;
      case KEY_LEFT:
        if (pos_ > 0) {
          --pos_;
          place_cursor();
        } else {
          beep();
        }
        break;
      default:
        if (is_field_exit_key(key)) return {key, false};
        if ((screen.insert_mode && len_ == max_len_) || (!screen.insert_mode && pos_ == max_len_)) {
          beep();
        } else if (key >= 32 && key <= 127) {
          char c = static_cast<char>(key);
          if (const std::string_view error = refusal(mode_, c); !error.empty()) {
            error_box(error);
          } else {
            if (mode_ == 'A' && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            type(c);
          }
        }
        break;
    }
    mouse_show();
    key = get_key();
    if (key == KEY_NONE) return {key, false};
    mouse_hide();
  }
}

// The first event decides whether the old text is kept (see the header).
Edit edit(Field& field) {
  using namespace platform;
  mouse_hide();
  field.draw();
  show_edit_cursor();
  mouse_show();
  const KeyCode key = get_key();
  mouse_hide();
  if (key == KEY_ENTER || key == KEY_F10 || key == KEY_MOUSE_CLICK) return {key, true};
  if (key >= 32 && key <= 127) field.discard();
  return field.run(key);
}

int field_length(int max_len) {
  return std::clamp(max_len, 0, MAX_FIELD_LEN);
}

}  // namespace

platform::KeyCode edit_field(int x, int y, std::uint16_t attribute, char* text, int max_len,
                             char mode) {
  const int len = field_length(max_len);
  const auto given = static_cast<std::size_t>(std::find(text, text + len, '\0') - text);
  Field field(x, y, static_cast<std::uint8_t>(attribute), std::string_view(text, given), len, mode);
  const Edit result = edit(field);
  if (result.accepted) {
    const std::string_view edited = field.text();
    std::copy(edited.begin(), edited.end(), text);
    text[edited.size()] = '\0';
  }
  return result.key;
}

platform::KeyCode edit_field(int x, int y, std::uint16_t attribute, std::string& text, int max_len,
                             char mode) {
  Field field(x, y, static_cast<std::uint8_t>(attribute), text, field_length(max_len), mode);
  const Edit result = edit(field);
  if (result.accepted) text.assign(field.text());
  return result.key;
}

bool is_field_exit_key(platform::KeyCode key) {
  using namespace platform;
  switch (key) {
    case KEY_TAB:
    case KEY_ENTER:
    case KEY_CTRL_N:
    case KEY_CTRL_Y:
    case KEY_ESC:
    case KEY_HOME:
    case KEY_UP:
    case KEY_PGUP:
    case KEY_LEFT:
    case KEY_RIGHT:
    case KEY_END:
    case KEY_DOWN:
    case KEY_PGDN:
      return true;
    default:
      return (key >= KEY_F1 && key <= KEY_F10) || (key >= KEY_ALT_F1 && key <= KEY_ALT_F1 + 9);
  }
}

bool is_blank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

}  // namespace ui
