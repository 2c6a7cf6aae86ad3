#pragma once
// Key codes as the BIOS reports them: 1-255 a character, 256 + scan code an
// extended key, 514 a mouse click passed on by a mouse hook, 0 no key.
#include <cstdint>

namespace platform {

using KeyCode = std::uint16_t;

inline constexpr KeyCode KEY_NONE = 0;
inline constexpr KeyCode KEY_BACKSPACE = 8;
inline constexpr KeyCode KEY_TAB = 9;
inline constexpr KeyCode KEY_ENTER = 13;
inline constexpr KeyCode KEY_CTRL_N = 14;
inline constexpr KeyCode KEY_CTRL_Y = 25;
inline constexpr KeyCode KEY_ESC = 27;
inline constexpr KeyCode KEY_SHIFT_TAB = 271;
inline constexpr KeyCode KEY_F1 = 315;  // F1-F10 are 315-324
inline constexpr KeyCode KEY_F10 = 324;
inline constexpr KeyCode KEY_F11 = 389;
inline constexpr KeyCode KEY_F12 = 390;
inline constexpr KeyCode KEY_SHIFT_F1 = 340;  // Shift+F1-F10 are 340-349
inline constexpr KeyCode KEY_CTRL_F1 = 350;   // Ctrl+F1-F10 are 350-359
inline constexpr KeyCode KEY_ALT_F1 = 360;    // Alt+F1-F10 are 360-369
inline constexpr KeyCode KEY_HOME = 327;
inline constexpr KeyCode KEY_UP = 328;
inline constexpr KeyCode KEY_PGUP = 329;
inline constexpr KeyCode KEY_LEFT = 331;
inline constexpr KeyCode KEY_RIGHT = 333;
inline constexpr KeyCode KEY_END = 335;
inline constexpr KeyCode KEY_DOWN = 336;
inline constexpr KeyCode KEY_PGDN = 337;
inline constexpr KeyCode KEY_INS = 338;
inline constexpr KeyCode KEY_DEL = 339;
inline constexpr KeyCode KEY_ALT_E = 274;
inline constexpr KeyCode KEY_ALT_S = 287;
inline constexpr KeyCode KEY_ALT_X = 301;
inline constexpr KeyCode KEY_ALT_M = 306;
inline constexpr KeyCode KEY_MOUSE_CLICK = 514;

constexpr KeyCode function_key(int n) {
  return static_cast<KeyCode>(KEY_F1 + n - 1);
}

}  // namespace platform
