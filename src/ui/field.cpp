#include "ui/field.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/ascii_case.h"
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

// A character of the stored set: ASCII from the blank on, and the code
// page's upper half, which typed and pasted characters of the locale reach.
bool is_character(KeyCode key) {
  return key >= 32 && key <= 255;
}

// The keys that end the field and keep the edit. run tests them before its own switch, so none of
// them can also act as an editing key.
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
struct Field {
  int x = 1, y = 1;  // view-relative
  std::uint8_t attr = 0;
  int max_len = 0;
  char mode = 'a';
  std::array<char, MAX_FIELD_LEN + 1> text{};
  int len = 0;
  int pos = 0;  // cursor within the text, 0..len
};

Field make_field(int x, int y, std::uint16_t attribute, std::string_view text, int max_len,
                 char mode) {
  // The clamp keeps max_len within the text array, which has one byte more than the longest field;
  // len and pos start at 0.
  Field f{x, y, static_cast<std::uint8_t>(attribute), std::clamp(max_len, 0, MAX_FIELD_LEN), mode};
  f.len = static_cast<int>(std::min<std::size_t>(text.size(), static_cast<std::size_t>(f.max_len)));
  std::copy_n(text.begin(), f.len, f.text.begin());
  return f;
}

std::string_view text_of(const Field& f) {
  return {f.text.data(), static_cast<std::size_t>(f.len)};
}

// Writes straight into the cells, so that a field ending at the view's edge
// neither wraps nor scrolls.
void put(const Field& f, int offset, std::string_view s) {
  // Field and view positions both count from 1 and direct_write_string counts from 0, hence the 2:
  // a view at column 10 with x 3 puts the first character at column 11.
  direct_write_string(screen.view.left + f.x + offset - 2, screen.view.top + f.y - 2, s, f.attr);
}

void blank(const Field& f) {
  put(f, 0, std::string(static_cast<std::size_t>(f.max_len), ' '));
}

void place_cursor(const Field& f) {
  move_to(f.x + f.pos, f.y);
}

void redraw(const Field& f) {
  hide_cursor();
  put(f, 0, text_of(f));
  // One blank is enough, since a single key removes at most one character.
  if (f.len < f.max_len) put(f, f.len, " ");  // erases what a deletion freed
  place_cursor(f);
  show_edit_cursor();
}

// Needs at < len. Removing index 1 of "abcd" moves two characters down and gives "acd"; the old
// last byte stays in the array but lies beyond len, where text_of does not look.
void erase(Field& f, int at) {
  std::memmove(&f.text[at], &f.text[at + 1], static_cast<std::size_t>(f.len - at - 1));
  --f.len;
}

// Relies on take_char having checked for room. With the cursor at 1 in "abc", X gives "aXbc" in
// insert mode and "aXc" in overwrite mode, where the text grows only at its end.
void type(Field& f, char c) {
  if (screen.insert_mode) {
    std::memmove(&f.text[f.pos + 1], &f.text[f.pos], static_cast<std::size_t>(f.len - f.pos));
    ++f.len;
  } else if (f.pos == f.len) {
    ++f.len;
  }
  f.text[f.pos++] = c;
  redraw(f);
}

// A character key: beeps when there is no room, refuses what the mode does
// not take, otherwise types it.
void take_char(Field& f, KeyCode key) {
  if ((screen.insert_mode && f.len == f.max_len) || (!screen.insert_mode && f.pos == f.max_len)) {
    beep();
    return;
  }
  if (!is_character(key)) return;
  char c = static_cast<char>(key);
  if (const std::string_view error = refusal(f.mode, c); !error.empty()) {
    error_box(error);
    return;
  }
  if (f.mode == 'A') c = platform::ascii_upper(c);
  type(f, c);
}

// Moves the cursor by delta when it stays within the text; beeps otherwise.
void step(Field& f, int delta) {
  // The cursor may stand at len, one past the last character, which is where typing appends.
  if (f.pos + delta < 0 || f.pos + delta > f.len) {
    beep();
    return;
  }
  f.pos += delta;
  place_cursor(f);
}

Edit run(Field& f, KeyCode key) {
  using namespace platform;
  for (;;) {
    if (key == KEY_ESC) return {key, false};
    if (accepts(key)) return {key, true};
    switch (key) {
      case KEY_BACKSPACE:
        if (f.pos == 0) {
          beep();
        } else {
          erase(f, --f.pos);
          redraw(f);
        }
        break;
      case KEY_DEL:
        if (f.pos < f.len) {
          erase(f, f.pos);
          redraw(f);
        } else {
          beep();
        }
        break;
      case KEY_INS:
        screen.insert_mode = !screen.insert_mode;
        show_edit_cursor();
        break;
      case KEY_HOME:
        f.pos = 0;
        place_cursor(f);
        break;
      case KEY_END:
        f.pos = f.len;
        place_cursor(f);
        break;
      case KEY_RIGHT:
        step(f, 1);
        break;
      case KEY_LEFT:
        step(f, -1);
        break;
      default:
        if (is_field_exit_key(key)) return {key, false};
        take_char(f, key);
        break;
    }
    key = get_key();
    if (key == KEY_NONE) return {key, false};
  }
}

// The first event decides whether the old text is kept (see the header).
Edit edit(Field& f) {
  using namespace platform;
  set_text_attr(f.attr);
  blank(f);
  put(f, 0, text_of(f));
  move_to(f.x, f.y);
  show_edit_cursor();
  const KeyCode key = get_key();
  if (key == KEY_ENTER || key == KEY_F10 || key == KEY_MOUSE_CLICK) return {key, true};
  if (is_character(key)) {
    f.len = 0;
    f.pos = 0;
    blank(f);
    move_to(f.x, f.y);
  }
  return run(f, key);
}

}  // namespace

platform::KeyCode edit_field(int x, int y, std::uint16_t attribute, char* text, int max_len,
                             char mode) {
  const int len = std::clamp(max_len, 0, MAX_FIELD_LEN);
  // The search stops at len, so a text with no NUL within the field is cut there and nothing
  // beyond is read.
  const auto given = static_cast<std::size_t>(std::find(text, text + len, '\0') - text);
  Field field = make_field(x, y, attribute, std::string_view(text, given), len, mode);
  const Edit result = edit(field);
  if (result.accepted) {
    const std::string_view edited = text_of(field);
    std::copy(edited.begin(), edited.end(), text);
    // The edited text is at most len long, so the NUL lands at index len at the latest, within the
    // buffer size the header asks for.
    text[edited.size()] = '\0';
  }
  return result.key;
}

platform::KeyCode edit_field(int x, int y, std::uint16_t attribute, std::string& text, int max_len,
                             char mode) {
  Field field = make_field(x, y, attribute, text, max_len, mode);
  const Edit result = edit(field);
  if (result.accepted) text.assign(text_of(field));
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
      // Relies on F1 to F10, and Alt+F1 to Alt+F10, having consecutive key codes.
      return (key >= KEY_F1 && key <= KEY_F10) || (key >= KEY_ALT_F1 && key <= KEY_ALT_F1 + 9);
  }
}

bool is_blank(std::string_view text) {
  // Only the space character counts as blank; a tab does not. An empty text passes, as all_of is
  // true for an empty range.
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

}  // namespace ui
