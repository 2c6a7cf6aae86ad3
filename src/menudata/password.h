#pragma once
// Passwords: the scrambling they are held and stored in, the masked entry
// field, and the prompt that guards menus and entries. The scrambling is the
// file format's, not encryption: it only keeps passwords from being read at
// a glance.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace menudata {

inline constexpr int PASSWORD_LEN = 10;           // characters
inline constexpr std::size_t PASSWORD_SIZE = 11;  // bytes of a field, with the NUL

using PasswordKey = std::array<std::uint8_t, PASSWORD_LEN>;

// Reads a key given as 20 hex digits (10 pairs, any case), every byte
// 80h-FFh; none when the text is malformed. Usable at compile time.
constexpr std::optional<PasswordKey> parse_password_key(std::string_view hex) {
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  if (hex.size() != 2 * PASSWORD_LEN) return std::nullopt;
  PasswordKey key{};
  for (std::size_t i = 0; i < key.size(); ++i) {
    const int high = digit(hex[2 * i]);
    const int low = digit(hex[2 * i + 1]);
    if (high < 0 || low < 0 || high < 8) return std::nullopt;
    key[i] = static_cast<std::uint8_t>(high * 16 + low);
  }
  return key;
}

// The build's key (the build setting QUANDEL_PASSWORD_KEY, else the
// built-in default). Files written with one key are read only by a build
// with the same key.
extern const PasswordKey password_key;

// Scrambles or unscrambles (the same operation) a NUL-terminated text in
// place: character i (0-9) is XORed with key byte i; characters after the
// tenth are left alone.
void scramble_password(char* text);

// Whether c may stand at position i of a password: its scrambled form must
// not be NUL, LF or CR, so that every stored password survives the
// line-based files.
bool password_char_allowed(int position, std::uint8_t c);

// Reads up to 10 characters at (column, row) of the current view, echoing
// '*', into buffer (at least 11 bytes; NUL-terminated, plain). Backspace
// takes back the last character (the bell when there is none); every other
// key but Esc and Enter is one character (its low byte), and one that could
// not be stored is refused with the bell. 1 on Enter or on a key after the
// tenth character (that key is not taken); 27 on Esc.
int read_masked_password(char* buffer, int column, int row);

// Right: a typed one matched. Refused: every try failed, or the box could
// not be opened (after ui::report_system_error).
enum class PasswordAnswer { Right, Esc, Refused };

// Asks for the password in its own box, up to tries times, showing
// " Invalid password " after each wrong one. stored is the scrambled password.
PasswordAnswer password_prompt(const char* stored, int tries);

// True when the user types the scrambled password once more.
bool confirm_password(const char* scrambled);
// The same for a new password that replaces another (or none) at once:
// a different one says " Passwords do not match. " instead.
bool confirm_new_password(const char* scrambled);

}  // namespace menudata
