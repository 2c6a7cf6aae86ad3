#pragma once
// The main list's two columns of entries: the item window's rectangle over
// the active one and the highlight's row in it. Every change of the entries
// or of the highlight goes through these, so the highlight is always on an
// entry (on the first row while there is none).
#include "menudata/menu_state.h"

namespace menudata {

// Entries per column: A to M on the left, N to Z on the right.
inline constexpr int COLUMN_ROWS = 13;

// More entries than the left column holds.
bool two_columns();

// The highlight on row (1-based) of column, which becomes the active one;
// a row past the column's last entry is its last entry.
void show_row(Column column, int row);

// The active column, its rectangle and the highlight brought within the
// entries; the commands that change how many there are end with it.
void fit_columns();

// Gives the item window the rectangle of the active column; its bottom is 1
// (no rows) while no menu is loaded.
void set_column_rect();

}  // namespace menudata
