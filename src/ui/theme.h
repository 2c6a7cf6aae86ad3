#pragma once
// What the UI library draws in that the configuration chooses (the error
// and notice boxes, the clock) and the attribute of the user's screen at
// start-up. The configuration fills it whenever its colours change.
#include <cstdint>

#include "ui/window.h"

namespace ui {

struct Theme {
  ColorSet error_colors;
  std::uint16_t clock_colors = 0;
  std::uint8_t dos_attr = 0x07;
};
extern Theme theme;

}  // namespace ui
