#pragma once
// Helpers for the screen and window tests: a grid where every cell differs,
// and the text console's state in one comparable value.
#include <array>
#include <cstdint>

#include "platform/platform.h"
#include "ui/screen.h"

namespace grid_checks {

// A stray write or a lost cell shows against this grid.
inline void fill_pattern() {
  platform::Grid& grid = platform::video();
  for (std::size_t i = 0; i < grid.size(); ++i) {
    grid[i] = platform::make_cell(static_cast<std::uint8_t>('!' + i % 90),
                                  static_cast<std::uint8_t>(i % 127 + 1));
  }
}

// View left, top, right, bottom, cursor x, y, attribute.
inline std::array<int, 7> console_state() {
  ui::ViewState v;
  ui::get_view_state(v);
  return {v.left, v.top, v.right, v.bottom, v.cursor_x, v.cursor_y, v.attr};
}

}  // namespace grid_checks
