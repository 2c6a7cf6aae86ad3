/*
 * Ties terminal and grid coordinates together: place_grid() fixes the offset that grid_point()
 * later subtracts from a pointer report.
 */
#include "platform/placement.h"

#include <algorithm>

namespace platform {

Placement place_grid(int cols, int rows, bool centre) {
  Placement place;
  place.rows = rows >= SCREEN_ROWS ? SCREEN_ROWS : SCREEN_ROWS - 1;
  place.right_edge = cols <= SCREEN_COLS;
  if (centre) {
    // 101 columns leave 21 over: 10 go to the left and 11 to the right.
    place.col = std::max(cols - SCREEN_COLS, 0) / 2;
    place.row = std::max(rows - SCREEN_ROWS, 0) / 2;
  }
  return place;
}

GridPoint grid_point(const Placement& place, int col, int row) {
  GridPoint p;
  p.col = col - place.col;
  p.row = row - place.row;
  // Decided before the clamp, after which every point would count as inside.
  p.inside = p.col >= 0 && p.col < SCREEN_COLS && p.row >= 0 && p.row < place.rows;
  p.col = std::clamp(p.col, 0, SCREEN_COLS - 1);
  p.row = std::clamp(p.row, 0, place.rows - 1);
  return p;
}

}  // namespace platform
