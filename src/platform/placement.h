#pragma once
// Where the 80x25 grid sits on a terminal of another size, and which grid
// cell a pointer report on the terminal names.
#include "platform/platform.h"

namespace platform {

// The terminal cell of the grid's top-left corner, how many of the grid's
// rows are shown (24 on a terminal of 24 lines), and whether the grid's last
// column is the terminal's (writing it may wrap the cursor there).
struct Placement {
  int col = 0;
  int row = 0;
  int rows = SCREEN_ROWS;
  bool right_edge = true;
};

// On a terminal of that size (at least 80x24): centred when centre is set
// (the odd cell to the right and bottom), else at the top-left corner.
Placement place_grid(int cols, int rows, bool centre);

// A pointer report at a 0-based terminal cell, as a grid cell: inside tells
// whether it is on the shown grid; col and row are the nearest shown cell.
struct GridPoint {
  int col = 0;
  int row = 0;
  bool inside = false;
};
GridPoint grid_point(const Placement& place, int col, int row);

}  // namespace platform
