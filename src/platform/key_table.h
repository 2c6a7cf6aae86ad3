#pragma once
// What the key sequences of terminals mean as BIOS key codes: the extended
// keys with their modifiers, the Alt combinations, and the numbers and final
// bytes of the escape sequences that name them. The decoder parses; these
// tables say which key a parsed sequence was.
#include <cstdint>
#include <optional>

#include "platform/keys.h"

namespace platform {

// The keys that have an extended code of their own for Shift, Ctrl or Alt.
enum class ExtKey : std::uint8_t {
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  PgUp,
  PgDn,
  Ins,
  Del
};

// Modifier bits as xterm counts them: its parameter is 1 + these bits.
inline constexpr unsigned MOD_SHIFT = 1;
inline constexpr unsigned MOD_ALT = 2;
inline constexpr unsigned MOD_CTRL = 4;
inline constexpr unsigned MOD_META = 8;

// The modifier bits of an xterm modifier parameter (0 and 1 mean none).
unsigned modifiers_from_param(unsigned param);

// The code of a key with modifiers. Alt (or Meta) counts before Ctrl, Ctrl
// before Shift; a combination the BIOS has no code for gives the plain key.
KeyCode ext_key_code(ExtKey key, unsigned mods);

// A key of the form CSI n ~ (also rxvt's CSI n $, ^, @): the key, and the
// Shift that rxvt and the Linux console imply for 25-34 (Shift+F3-F10).
struct TildeKey {
  ExtKey key;
  unsigned implied_mods;
};
std::optional<TildeKey> tilde_key(unsigned number);

// A key named by the final byte of CSI 1;m X or SS3 m X: arrows, Home, End,
// F1-F4.
std::optional<ExtKey> final_byte_key(char final_byte);

// The Linux console's ESC [ [ A-E: F1-F5.
std::optional<ExtKey> linux_console_key(char final_byte);

// Esc followed by this byte: Alt+letter (either case), F1-F10 for a digit
// (Esc 0 is F10), and the BIOS Alt codes of the punctuation keys, Enter,
// Backspace and Tab. None when the combination has no code.
std::optional<KeyCode> alt_key(unsigned char byte);

// A typed character as its key: its code page 437 code; none for one outside
// it, and none for a glyph of the control range, which would act as a
// control key.
std::optional<KeyCode> character_key(char32_t code_point);

// A character with modifiers as xterm's modifyOtherKeys reports it (CSI
// 27;m;c ~ and CSI c;m u): the key the same keystroke gives without that
// mode. Alt before Ctrl before Shift; a combination the PC has no code for
// gives the plain character. None for a code that no key sends.
std::optional<KeyCode> modified_character_key(char32_t code_point, unsigned mods);

// The application keypad's SS3 finals (Enter, digits, operators) as the
// characters the keys carry.
std::optional<KeyCode> keypad_key(char final_byte);

}  // namespace platform
