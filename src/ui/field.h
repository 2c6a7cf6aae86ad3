#pragma once
// The one-line text editor used for every typed field: insert and
// overwrite, cursor keys, optional character validation and upper-casing.
// It returns the key that ended the edit and copies the text back only for
// the keys that accept it.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/keys.h"

namespace ui {

inline constexpr int MAX_FIELD_LEN = 79;  // a larger max_len is taken as 79

// Edits the field of max_len cells at view-relative (x, y) in the given
// attribute (a ColorSet's highlight). text is NUL-terminated and its buffer
// holds at least min(max_len, 79) + 1 bytes; a longer text is cut to the
// field. Modes: 'D'/'d' digits and '/', 'P'/'p' digits and '-', 'C'/'c'
// digits and '.', 'N'/'n' digits, 'A' any character (32-255) with a-z
// upper-cased, anything else ('a') any character as typed. The insert/overwrite choice
// (ui::screen.insert_mode) carries over from field to field.
// Copied back on Enter, F2, F10, Up, PgUp, Down, PgDn and a click as the
// very first event; not on Esc, the other exit keys, or 0.
platform::KeyCode edit_field(int x, int y, std::uint16_t attribute, char* text, int max_len,
                             char mode);
// The same on a string: it is replaced only when the edit is accepted.
platform::KeyCode edit_field(int x, int y, std::uint16_t attribute, std::string& text, int max_len,
                             char mode);

// The 33 keys that end a field: Tab, Enter, Ctrl+N, Ctrl+Y, Esc, F1-F10,
// Home, Up, PgUp, Left, Right, End, Down, PgDn, Alt+F1 to Alt+F10.
bool is_field_exit_key(platform::KeyCode key);

// Whether the text is empty or holds only blanks.
bool is_blank(std::string_view text);

}  // namespace ui
