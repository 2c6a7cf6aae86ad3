#pragma once
// The colours the configuration chooses for what the UI library and the
// menu data draw (the error and notice boxes, the clock, the dialogs, the
// item window) and
// the attribute of the user's screen at start-up. The configuration fills it
// whenever its colours change.
#include <cstdint>

#include "ui/window.h"

namespace ui {

struct Theme {
  ColorSet error_colors;
  ColorSet dialog_colors;
  ColorSet program_colors;
  std::uint16_t clock_colors = 0;
  std::uint8_t dos_attr = 0x07;
};
extern Theme theme;

}  // namespace ui
