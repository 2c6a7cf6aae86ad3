/*
 * Turns parsed pieces of terminal input (numbers, final bytes, characters, modifier bits) into
 * BIOS key codes by lookups in constant tables. The extended keys take two steps: tilde_key,
 * final_byte_key or linux_console_key names the key, then ext_key_code picks its code for the
 * modifiers held. Characters go to a code in one step, through alt_key, character_key,
 * modified_character_key or keypad_key. Nothing here keeps state, so the calls need no order among
 * themselves.
 */
#include "platform/key_table.h"

#include <array>
#include <string_view>

#include "platform/cp437.h"

namespace platform {

namespace {

// F1's scan code 0x3B (59) gives 315, the value of KEY_F1.
constexpr KeyCode ext(int scan) {
  return static_cast<KeyCode>(256 + scan);
}

// The enhanced keyboard BIOS codes: plain, Shift, Ctrl, Alt. 0 where the
// key gives what it gives with fewer modifiers (Shift on the grey keys).
struct ExtCodes {
  KeyCode plain, shift, ctrl, alt;
};

// The tests run in order of precedence, and a 0 entry falls through to the next one: Ctrl+Shift+Up
// takes the Ctrl code, while Shift+Up finds 0 and ends at the plain code.
KeyCode pick_code(const ExtCodes& codes, unsigned mods) {
  if ((mods & (MOD_ALT | MOD_META)) != 0 && codes.alt != 0) return codes.alt;
  if ((mods & MOD_CTRL) != 0 && codes.ctrl != 0) return codes.ctrl;
  if ((mods & MOD_SHIFT) != 0 && codes.shift != 0) return codes.shift;
  return codes.plain;
}

// Indexed by the value of ExtKey, so the rows must stay in the order of that enum, one for each
// key.
constexpr std::array<ExtCodes, 22> EXT_CODES = {{
    {ext(0x3B), ext(0x54), ext(0x5E), ext(0x68)},  // F1
    {ext(0x3C), ext(0x55), ext(0x5F), ext(0x69)}, {ext(0x3D), ext(0x56), ext(0x60), ext(0x6A)},
    {ext(0x3E), ext(0x57), ext(0x61), ext(0x6B)}, {ext(0x3F), ext(0x58), ext(0x62), ext(0x6C)},
    {ext(0x40), ext(0x59), ext(0x63), ext(0x6D)}, {ext(0x41), ext(0x5A), ext(0x64), ext(0x6E)},
    {ext(0x42), ext(0x5B), ext(0x65), ext(0x6F)}, {ext(0x43), ext(0x5C), ext(0x66), ext(0x70)},
    {ext(0x44), ext(0x5D), ext(0x67), ext(0x71)},  // F10
    {ext(0x85), ext(0x87), ext(0x89), ext(0x8B)},  // F11
    {ext(0x86), ext(0x88), ext(0x8A), ext(0x8C)},  // F12
    {ext(0x48), 0, ext(0x8D), ext(0x98)},          // Up
    {ext(0x50), 0, ext(0x91), ext(0xA0)},          // Down
    {ext(0x4B), 0, ext(0x73), ext(0x9B)},          // Left
    {ext(0x4D), 0, ext(0x74), ext(0x9D)},          // Right
    {ext(0x47), 0, ext(0x77), ext(0x97)},          // Home
    {ext(0x4F), 0, ext(0x75), ext(0x9F)},          // End
    {ext(0x49), 0, ext(0x84), ext(0x99)},          // PgUp
    {ext(0x51), 0, ext(0x76), ext(0xA1)},          // PgDn
    {ext(0x52), 0, ext(0x92), ext(0xA2)},          // Ins
    {ext(0x53), 0, ext(0x93), ext(0xA3)},          // Del
}};

// CSI n ~ as VT220, xterm, rxvt and the Linux console number their keys.
struct TildeRow {
  std::uint8_t number;
  ExtKey key;
  // Handed back by tilde_key beside the key; ext_key_code sees these bits only if the caller adds
  // them to its mods.
  unsigned implied_mods;
};

// The numbers have gaps (9, 10, 16, 22, 27 and 30), so rows are searched by number and not
// indexed. Home and End each have two numbers.
constexpr std::array<TildeRow, 30> TILDE_KEYS = {{
    {1, ExtKey::Home, 0},         {2, ExtKey::Ins, 0},         {3, ExtKey::Del, 0},
    {4, ExtKey::End, 0},          {5, ExtKey::PgUp, 0},        {6, ExtKey::PgDn, 0},
    {7, ExtKey::Home, 0},         {8, ExtKey::End, 0},         {11, ExtKey::F1, 0},
    {12, ExtKey::F2, 0},          {13, ExtKey::F3, 0},         {14, ExtKey::F4, 0},
    {15, ExtKey::F5, 0},          {17, ExtKey::F6, 0},         {18, ExtKey::F7, 0},
    {19, ExtKey::F8, 0},          {20, ExtKey::F9, 0},         {21, ExtKey::F10, 0},
    {23, ExtKey::F11, 0},         {24, ExtKey::F12, 0},        {25, ExtKey::F3, MOD_SHIFT},
    {26, ExtKey::F4, MOD_SHIFT},  {28, ExtKey::F5, MOD_SHIFT}, {29, ExtKey::F6, MOD_SHIFT},
    {31, ExtKey::F7, MOD_SHIFT},  {32, ExtKey::F8, MOD_SHIFT}, {33, ExtKey::F9, MOD_SHIFT},
    {34, ExtKey::F10, MOD_SHIFT},
}};

struct FinalRow {
  char final_byte;
  ExtKey key;
};

constexpr std::array<FinalRow, 10> FINAL_KEYS = {{
    {'A', ExtKey::Up},
    {'B', ExtKey::Down},
    {'C', ExtKey::Right},
    {'D', ExtKey::Left},
    {'H', ExtKey::Home},
    {'F', ExtKey::End},
    {'P', ExtKey::F1},
    {'Q', ExtKey::F2},
    {'R', ExtKey::F3},
    {'S', ExtKey::F4},
}};

// Scan codes of the letter keys, A to Z.
constexpr std::array<std::uint8_t, 26> LETTER_SCAN = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,
};

// Punctuation keys: both characters of a key give its Alt code.
struct AltRow {
  char unshifted, shifted;
  std::uint8_t scan;
};

constexpr std::array<AltRow, 11> ALT_PUNCTUATION = {{
    {'-', '_', 0x82},
    {'=', '+', 0x83},
    {'[', '{', 0x1A},
    {']', '}', 0x1B},
    {';', ':', 0x27},
    {'\'', '"', 0x28},
    {'`', '~', 0x29},
    {'\\', '|', 0x2B},
    {',', '<', 0x33},
    {'.', '>', 0x34},
    {'/', '?', 0x35},
}};

// The keys that send a control character, by that character, as the same
// keystrokes arrive without modifyOtherKeys: Ctrl+Enter is Enter, Ctrl+Tab
// Tab, Ctrl+Backspace Backspace.
struct ControlKeyRow {
  char32_t code;
  // A 0 here falls back in pick_code as for the extended keys, so Alt+Esc is plain Esc.
  ExtCodes codes;
};

constexpr std::array<ControlKeyRow, 5> CONTROL_KEYS = {{
    {'\r', {KEY_ENTER, 0, 0, ext(0x1C)}},
    {'\t', {KEY_TAB, KEY_SHIFT_TAB, 0, ext(0xA5)}},
    {0x7F, {KEY_BACKSPACE, 0, 0, ext(0x0E)}},
    {0x08, {KEY_BACKSPACE, 0, 0, ext(0x0E)}},
    {0x1B, {KEY_ESC, 0, 0, 0}},
}};

// Ctrl with a character other than a letter: the PC's control codes.
struct CtrlRow {
  char ch;
  KeyCode code;
};

// 2 and 6 stand beside @ and ^ because they share a key on a US keyboard: Ctrl gives the same code
// whichever of the two characters is reported.
constexpr std::array<CtrlRow, 8> CTRL_PUNCTUATION = {{
    {'@', ext(0x03)},
    {'2', ext(0x03)},
    {'[', 0x1B},
    {'\\', 0x1C},
    {']', 0x1D},
    {'^', 0x1E},
    {'6', 0x1E},
    {'_', 0x1F},
}};

bool is_letter(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

unsigned modifiers_from_param(unsigned param) {
  // Parameter 6 gives 5, Shift and Ctrl. Testing first keeps 0 from wrapping round to a huge
  // unsigned value with every modifier bit set.
  return param > 1 ? param - 1 : 0;
}

KeyCode ext_key_code(ExtKey key, unsigned mods) {
  // The key indexes the table unchecked, so it must be one of the enum's values.
  return pick_code(EXT_CODES[static_cast<std::size_t>(key)], mods);
}

std::optional<TildeKey> tilde_key(unsigned number) {
  for (const TildeRow& row : TILDE_KEYS) {
    if (row.number == number) return TildeKey{row.key, row.implied_mods};
  }
  return std::nullopt;
}

std::optional<ExtKey> final_byte_key(char final_byte) {
  for (const FinalRow& row : FINAL_KEYS) {
    if (row.final_byte == final_byte) return row.key;
  }
  return std::nullopt;
}

std::optional<ExtKey> linux_console_key(char final_byte) {
  if (final_byte < 'A' || final_byte > 'E') return std::nullopt;
  // Relies on F1 to F5 being the first five values of ExtKey: 'C' gives 2, which is F3.
  return static_cast<ExtKey>(final_byte - 'A');
}

std::optional<KeyCode> alt_key(unsigned char byte) {
  // Setting bit 0x20 folds capitals onto small letters: 'A' (0x41) becomes 0x61, index 0, scan
  // code 30, key 286.
  if (is_letter(byte)) return ext(LETTER_SCAN[(byte | 0x20) - 'a']);
  if (byte >= '1' && byte <= '9') return function_key(byte - '0');
  // function_key(0) would give 314, one below F1, so the digit 0 is handled apart.
  if (byte == '0') return KEY_F10;
  if (byte == '\r' || byte == '\n') return ext(0x1C);
  if (byte == 0x7F || byte == 0x08) return ext(0x0E);
  if (byte == '\t') return ext(0xA5);
  for (const AltRow& row : ALT_PUNCTUATION) {
    if (byte == static_cast<unsigned char>(row.unshifted) ||
        byte == static_cast<unsigned char>(row.shifted)) {
      return ext(row.scan);
    }
  }
  return std::nullopt;
}

std::optional<KeyCode> character_key(char32_t code_point) {
  if (const auto ch = cp437_from_unicode(code_point); ch && *ch >= 0x20) return *ch;
  return std::nullopt;
}

std::optional<KeyCode> modified_character_key(char32_t code_point, unsigned mods) {
  // These keys come first because Enter, Tab, Esc and both Backspace codes would be turned away by
  // the control range test below.
  for (const ControlKeyRow& row : CONTROL_KEYS) {
    if (row.code == code_point) return pick_code(row.codes, mods);
  }
  if (code_point >= 0x80) return character_key(code_point);  // the PC has no modified codes
  if (code_point < 0x20 || code_point == 0x7F) return std::nullopt;
  const auto c = static_cast<unsigned char>(code_point);
  if ((mods & (MOD_ALT | MOD_META)) != 0) {
    // Alt with a character that has no Alt code, such as '!', goes on to the Ctrl and Shift tests
    // and may end as the plain character.
    if (const auto key = alt_key(c)) return key;
  }
  if ((mods & MOD_CTRL) != 0) {
    // The low five bits are the letter's place in the alphabet, for either case: 'n' (0x6E) and
    // 'N' (0x4E) both give 14, KEY_CTRL_N.
    if (is_letter(c)) return static_cast<KeyCode>(c & 0x1F);
    for (const CtrlRow& row : CTRL_PUNCTUATION) {
      if (row.ch == static_cast<char>(c)) return row.code;
    }
  }
  // Only small letters are raised. What Shift makes of another key depends on the keyboard layout,
  // so a '1' reported with Shift stays '1'.
  if ((mods & MOD_SHIFT) != 0 && c >= 'a' && c <= 'z') return static_cast<KeyCode>(c - 0x20);
  return c;
}

std::optional<KeyCode> keypad_key(char final_byte) {
  // SS3 j..y are the keypad's * + , - . / 0-9; M is its Enter, X its =.
  constexpr std::string_view KEYPAD = "*+,-./0123456789";
  if (final_byte == 'M') return KEY_ENTER;
  if (final_byte == 'X') return static_cast<KeyCode>('=');
  if (final_byte >= 'j' && final_byte <= 'y') {
    // The string's order must match the finals from 'j' to 'y': 'j' is index 0, '*'; 'p' is index
    // 6, '0'; 'y' is index 15, '9'.
    return static_cast<KeyCode>(KEYPAD[static_cast<std::size_t>(final_byte - 'j')]);
  }
  return std::nullopt;
}

}  // namespace platform
