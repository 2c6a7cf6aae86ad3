/*
 * Turns the build's key text into a ten-byte XOR key at compile time and matches passwords in
 * scrambled form: the typed text is scrambled, then compared with the stored field. The prompt and
 * both confirmations run the same box loop and differ only in tries and failure text. The masked
 * field refuses a character that would scramble to NUL, LF or CR, which is why scrambled text can
 * still be handled as NUL-terminated.
 */
#include "menudata/password.h"

#include <algorithm>
#include <string_view>

#include "ui/keyboard.h"
#include "ui/message_box.h"
#include "ui/mouse.h"
#include "ui/prompt_dialog.h"
#include "ui/screen.h"
#include "ui/theme.h"
#include "ui/window.h"

namespace menudata {

namespace {

#ifdef QUANDEL_PASSWORD_KEY
constexpr std::string_view KEY_TEXT = QUANDEL_PASSWORD_KEY;
#else
constexpr std::string_view KEY_TEXT = "B7E29AC4F18DD3AB95E8";
#endif
// A malformed key stops the build here, so password_key can be taken from the optional without a
// check at run time.
constexpr std::optional<PasswordKey> PARSED_KEY = parse_password_key(KEY_TEXT);
static_assert(PARSED_KEY.has_value(),
              "QUANDEL_PASSWORD_KEY must be 20 hex digits: 10 bytes, each 80-FF");

// The search ends at ten characters, so a full-length password needs no NUL after it.
std::string_view stored_text(const char* stored) {
  const char* end = std::find(stored, stored + PASSWORD_LEN, '\0');
  return {stored, static_cast<std::size_t>(end - stored)};
}

// The " ENTER PASSWORD " box and its tries, each failure shown with
// failure_text.
PasswordAnswer password_box(const char* stored, int tries, std::string_view failure_text) {
  ui::WindowRef box = ui::open_window_or_report({30, 5, 50, 7}, ui::theme.dialog_colors,
                                                {.title = " ENTER PASSWORD "});
  if (!box) return PasswordAnswer::Refused;
  const std::string_view expected = stored_text(stored);
  for (;;) {
    // Zeroed for each try, so nothing of a failed one is left behind the new text.
    std::array<char, PASSWORD_SIZE> typed{};
    if (read_masked_password(typed.data(), 6, 1) == 27) {
      ui::window_free(box);
      return PasswordAnswer::Esc;
    }
    scramble_password(typed.data());
    if (std::string_view(typed.data()) == expected) {
      ui::window_free(box);
      return PasswordAnswer::Right;
    }
    ui::error_box(failure_text);
    // Counted down after the failure, so even tries of 0 or less allows one attempt.
    if (--tries <= 0) {
      ui::window_free(box);
      return PasswordAnswer::Refused;
    }
  }
}

// The box with its own help page; the caller's page afterwards.
PasswordAnswer ask_password(const char* stored, int tries, std::string_view failure_text) {
  const ui::TopicScope topic("enterpass");
  return password_box(stored, tries, failure_text);
}

}  // namespace

const PasswordKey password_key = *PARSED_KEY;

void scramble_password(char* text) {
  for (std::size_t i = 0; i < password_key.size() && text[i] != '\0'; ++i) {
    text[i] = static_cast<char>(static_cast<std::uint8_t>(text[i]) ^ password_key[i]);
  }
}

bool password_char_allowed(int position, std::uint8_t c) {
  if (position < 0 || position >= PASSWORD_LEN || c == 0) return false;
  // A key byte has its high bit set, so ASCII never collides: 41h with key byte 80h gives C1h. A
  // high byte can: 8Ah with 80h gives 0Ah, a line feed.
  const auto scrambled =
      static_cast<std::uint8_t>(c ^ password_key[static_cast<std::size_t>(position)]);
  return scrambled != '\0' && scrambled != '\n' && scrambled != '\r';
}

int read_masked_password(char* buffer, int column, int row) {
  ui::set_text_attr(static_cast<std::uint8_t>(ui::theme.dialog_colors.highlight));
  ui::move_to(column, row);
  // Ten blanks wipe the asterisks of the previous try.
  ui::write_text("          ");
  ui::move_to(column, row);
  int count = 0;
  buffer[0] = '\0';
  for (;;) {
    const platform::KeyCode key = ui::get_key();
    if (key == platform::KEY_ESC) return 27;
    if (key == platform::KEY_BACKSPACE) {
      // A typing slip is mended here, or a protected entry stays locked.
      if (count == 0) {
        ui::beep();
        continue;
      }
      buffer[--count] = '\0';
      ui::move_to(column + count, row);
      ui::write_char(' ');
      ui::move_to(column + count, row);
      continue;
    }
    // Tested after Esc and Backspace, so a full field can still be left or corrected; it also
    // keeps count at 10 or less, the last index being for the NUL.
    if (key == platform::KEY_ENTER || count == PASSWORD_LEN) return 1;
    const auto c = static_cast<std::uint8_t>(key & 0xFF);
    if (!password_char_allowed(count, c)) {
      ui::beep();
      continue;
    }
    ui::write_char('*');
    buffer[count++] = static_cast<char>(c);
    buffer[count] = '\0';
  }
}

PasswordAnswer password_prompt(const char* stored, int tries) {
  return ask_password(stored, tries, " Invalid password ");
}

bool confirm_password(const char* scrambled) {
  return password_prompt(scrambled, 1) == PasswordAnswer::Right;
}

bool confirm_new_password(const char* scrambled) {
  return ask_password(scrambled, 1, " Passwords do not match. ") == PasswordAnswer::Right;
}

}  // namespace menudata
