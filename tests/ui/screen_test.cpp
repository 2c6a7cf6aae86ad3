/*
 * Tests the text layer under the windows: cursor-driven writing inside a view, direct cell access,
 * saving and restoring rectangles, boxes and cursor shapes. The view, cursor position and
 * attribute are shared state that each ui:: call reads or changes, so the order of calls within a
 * test matters. Many tests copy the grid or fill it with a pattern first, so that a stray write
 * outside the intended area shows up as a difference.
 */
#include "ui/screen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "fixture/fake_test.h"
#include "grid_checks.h"
#include "platform/platform.h"
#include "ui/mouse.h"

namespace {

namespace fake = platform::fake;
using grid_checks::console_state;
using grid_checks::fill_pattern;
using platform::Cell;
using platform::make_cell;

// Grid helpers here take columns and rows from 0, while views, rectangles and boxes count from 1
// with both edges included. View column 1 of a view starting at 10 is therefore grid column 9.
class ScreenTest : public FakeTest {
 protected:
  static std::string text_at(int col, int row, int len) { return row_text(row).substr(col, len); }
  static std::string row_text(int row) { return fake::row_text(row); }
};

TEST_F(ScreenTest, WriteTextWrapsAtTheViewEdgeAndScrollsAfterTheBottomRightCell) {
  fill_pattern();
  const platform::Grid before = platform::video();
  ui::set_view(10, 5, 14, 7);  // 5 columns, 3 rows
  ui::set_text_attr(0x1E);
  // Ten characters fill two of the three rows exactly. The wrap happens as soon as the fifth
  // column is written, so the cursor already waits at column 1 of row 3 and nothing has scrolled
  // yet.
  ui::write_text("abcdefghij");
  EXPECT_EQ(text_at(9, 4, 5), "abcde");
  EXPECT_EQ(text_at(9, 5, 5), "fghij");
  EXPECT_EQ(ui::cursor_x(), 1);
  EXPECT_EQ(ui::cursor_y(), 3);
  EXPECT_EQ(fake::attr_at(9, 4), 0x1E);

  // Filling the last cell scrolls at once, not at the next character: the first row is lost, the
  // other two move up, and the cursor returns to column 1 of the new bottom row.
  ui::write_text("klmno");  // the last character lands in the bottom-right cell
  EXPECT_EQ(text_at(9, 4, 5), "fghij");
  EXPECT_EQ(text_at(9, 5, 5), "klmno");
  EXPECT_EQ(text_at(9, 6, 5), "     ");
  EXPECT_EQ(fake::attr_at(13, 6), 0x1E) << "the new row is blank in the current attribute";
  EXPECT_EQ(ui::cursor_x(), 1);
  EXPECT_EQ(ui::cursor_y(), 3);
  EXPECT_EQ(platform::cursor().col, 9);
  EXPECT_EQ(platform::cursor().row, 6);

  // Nothing outside the view changed.
  const platform::Grid& after = platform::video();
  for (int row = 0; row < 25; ++row) {
    for (int col = 0; col < 80; ++col) {
      if (col >= 9 && col <= 13 && row >= 4 && row <= 6) continue;
      ASSERT_EQ(after[row * 80 + col], before[row * 80 + col]) << col << "," << row;
    }
  }
}

TEST_F(ScreenTest, ControlCharactersMoveTheCursor) {
  ui::set_view(21, 3, 40, 6);
  // BS steps back from column 3 to column 2, so X replaces the b.
  ui::write_text("ab\bX");
  EXPECT_EQ(text_at(20, 2, 3), "aX ");
  ui::write_text("\r\b");  // at the left edge BS stays
  EXPECT_EQ(ui::cursor_x(), 1);
  // After "cd" the cursor is at column 3; LF keeps that column, so Z lands in the third cell of
  // the next row and the cursor ends at column 4.
  ui::write_text("cd\nZ");  // LF goes down and keeps the column
  EXPECT_EQ(text_at(20, 2, 2), "cd");
  EXPECT_EQ(text_at(20, 3, 3), "  Z");
  ui::write_text("\a");
  EXPECT_EQ(fake::beep_count(), 1);
  EXPECT_EQ(ui::cursor_x(), 4) << "BEL writes nothing";
  // The q goes into column 4, and the r behind the NUL must not appear even though the view's
  // length covers it.
  ui::write_text(std::string_view("q\0r", 3));  // a stored string ends at its NUL
  EXPECT_EQ(text_at(20, 3, 5), "  Zq ");
}

TEST_F(ScreenTest, ViewAndCursorIgnoreRectanglesAndPositionsOffTheScreen) {
  ui::set_view(5, 5, 20, 10);
  ui::move_to(3, 4);
  // In turn: left below 1, right past 80, bottom past 25, left beyond right, top beyond bottom.
  // Each must leave the earlier view, cursor and attribute as they were.
  for (const auto& r : std::vector<std::array<int, 4>>{
           {0, 1, 80, 25}, {1, 1, 81, 25}, {1, 1, 80, 26}, {10, 5, 9, 6}, {5, 8, 6, 7}}) {
    ui::set_view(r[0], r[1], r[2], r[3]);
  }
  EXPECT_EQ(console_state(), (std::array{5, 5, 20, 10, 3, 4, 0x07}));
  // The view is 16 columns by 6 rows, so 17 is the first column refused, and row 0 is refused too.
  // Neither call may move the cursor even in the coordinate that is valid.
  ui::move_to(17, 1);  // one past the view's width
  ui::move_to(1, 0);
  EXPECT_EQ(ui::cursor_x(), 3);
  EXPECT_EQ(ui::cursor_y(), 4);
  // The far corner is still accepted: 5 + 16 - 1 = 20 and 5 + 6 - 1 = 10 on the screen, or column
  // 19 and row 9 counted from 0.
  ui::move_to(16, 6);
  EXPECT_EQ(platform::cursor().col, 19);
  EXPECT_EQ(platform::cursor().row, 9);
}

TEST_F(ScreenTest, DirectWriteRunsOnAcrossRowsAndStopsAtTheEndOfTheGrid) {
  fill_pattern();
  const platform::Grid before = platform::video();
  ui::set_view(1, 1, 80, 25);
  ui::move_to(5, 5);
  // Direct writes count from 0 on the whole grid and ignore the view. Columns 78 and 79 take "ab",
  // and the rest continues at column 0 of the next row.
  ui::direct_write_string(78, 3, "abcd", 0x4F);
  EXPECT_EQ(text_at(78, 3, 2), "ab");
  EXPECT_EQ(text_at(0, 4, 2), "cd");
  EXPECT_EQ(fake::attr_at(1, 4), 0x4F);

  ui::direct_write_string(78, 24, "xyz", 0x70);  // the last cell, then past the end
  EXPECT_EQ(text_at(78, 24, 2), "xy");
  EXPECT_EQ(platform::video()[0], before[0]) << "no scroll";
  EXPECT_EQ(platform::video()[80], before[80]);
  // The string starts two cells before the grid: u and v are dropped one by one, and w still lands
  // in cell 0.
  ui::direct_write_string(-2, 0, "uvw", 0x70);  // cells before the grid are dropped
  EXPECT_EQ(fake::char_at(0, 0), 'w');
  ui::direct_write_string(10, -5, "s", 0x70);
  ui::direct_write_string(0, 25, "s", 0x70);
  ui::direct_write_cell(80, 24, 'k', 0x70);
  ui::direct_write_cell(-1, 0, 'k', 0x70);
  EXPECT_EQ(ui::direct_read_cell(80, 24), 0);
  EXPECT_EQ(ui::direct_read_cell(79, 24), make_cell('y', 0x70));
  EXPECT_EQ(ui::cursor_x(), 5) << "direct writes leave the cursor alone";
  EXPECT_EQ(platform::cursor().col, 4);
}

TEST_F(ScreenTest, SaveAndRestoreRectRefuseRectanglesOffTheScreen) {
  fill_pattern();
  const platform::Grid before = platform::video();
  // The filler value shows that a refused save has written nothing to the buffer.
  std::vector<Cell> buffer(80 * 25, 0xABCD);
  struct Case {
    int left, top, right, bottom;
  };
  for (const Case& c : {Case{1, 1, 81, 25}, Case{0, 1, 80, 25}, Case{1, 0, 80, 25},
                        Case{1, 1, 80, 26}, Case{5, 5, 4, 6}, Case{5, 6, 6, 5}}) {
    SCOPED_TRACE(c.left * 1000 + c.top * 100 + c.right);
    EXPECT_FALSE(ui::save_rect(c.left, c.top, c.right, c.bottom, buffer));
    EXPECT_FALSE(ui::restore_rect(c.left, c.top, c.right, c.bottom, buffer));
  }
  EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](Cell c) { return c == 0xABCD; }));
  EXPECT_EQ(platform::video(), before);

  // Three columns by two rows need 6 cells, one more than the buffer has.
  std::vector<Cell> small(5);
  EXPECT_FALSE(ui::save_rect(1, 1, 3, 2, small)) << "a buffer too small is refused";

  // The cells are stored row by row: for this 2 by 2 corner, index 0 is its top left cell and
  // index 3 the last cell of the grid.
  ASSERT_TRUE(ui::save_rect(79, 24, 80, 25, buffer));
  EXPECT_EQ(buffer[0], before[23 * 80 + 78]);
  EXPECT_EQ(buffer[3], before[24 * 80 + 79]);
  std::vector<Cell> whole(80 * 25);
  ASSERT_TRUE(ui::save_rect(1, 1, 80, 25, whole));
  // Wiping the grid first means that only the restore can make it match again.
  platform::video().fill(0);
  ASSERT_TRUE(ui::restore_rect(1, 1, 80, 25, whole));
  EXPECT_EQ(platform::video(), before);
}

TEST_F(ScreenTest, DrawBoxWritesOnlyTheBorder) {
  platform::video().fill(make_cell('.', 0x07));
  ui::draw_box(1, 1, 3, 3, 0x1F, ui::SingleLine);
  EXPECT_EQ(text_at(0, 0, 4), "\xDA\xC4\xBF.");
  EXPECT_EQ(text_at(0, 1, 4), "\xB3.\xB3.");
  EXPECT_EQ(text_at(0, 2, 4), "\xC0\xC4\xD9.");
  EXPECT_EQ(fake::attr_at(1, 1), 0x07) << "the centre is untouched";
  EXPECT_EQ(fake::attr_at(2, 2), 0x1F);
  EXPECT_EQ(platform::cursor().col, 2);
  EXPECT_EQ(platform::cursor().row, 2);

  // The outer index is the style number. Each string holds the corners clockwise from the top
  // left, then the vertical and the horizontal line; the mixed single and double styles are why
  // both lines are checked.
  const char* corners[] = {"\xDA\xBF\xD9\xC0\xB3\xC4", "\xC9\xBB\xBC\xC8\xBA\xCD",
                           "\xD6\xB7\xBD\xD3\xBA\xC4", "\xD5\xB8\xBE\xD4\xB3\xCD",
                           "\xC2\xC2\xD9\xC0\xB3\xC4"};
  for (int style = 0; style < 5; ++style) {
    SCOPED_TRACE(style);
    ui::draw_box(10, 10, 14, 13, 0x07, style);
    const std::string s = corners[style];
    EXPECT_EQ(fake::char_at(9, 9), s[0]);
    EXPECT_EQ(fake::char_at(13, 9), s[1]);
    EXPECT_EQ(fake::char_at(13, 12), s[2]);
    EXPECT_EQ(fake::char_at(9, 12), s[3]);
    EXPECT_EQ(fake::char_at(9, 10), s[4]);
    EXPECT_EQ(fake::char_at(10, 12), s[5]);
  }

  // A box partly off the grid draws the part that is on it and nothing else.
  platform::video().fill(make_cell('.', 0x07));
  // Only columns 78 to 80 of rows 24 and 25 are on the grid. Cells past column 80 must be dropped,
  // not run on into column 0 of the next row as a direct string write would.
  ui::draw_box(78, 24, 82, 27, 0x1F, ui::DoubleLine);
  EXPECT_EQ(text_at(77, 23, 3), "\xC9\xCD\xCD");
  EXPECT_EQ(text_at(77, 24, 3), "\xBA..");
  EXPECT_EQ(text_at(0, 0, 3), "...");
  EXPECT_EQ(text_at(0, 24, 3), "...");
}

TEST_F(ScreenTest, CursorShapes) {
  // The argument is the insert mode; overtyping gets the other shape, as the insert_mode = false
  // case below shows.
  EXPECT_EQ(ui::edit_cursor_shape(true), 0x0607);
  EXPECT_EQ(ui::edit_cursor_shape(false), 0x0106);

  ui::screen.insert_mode = false;
  ui::show_edit_cursor();
  EXPECT_EQ(platform::cursor().shape, 0x0106);
  EXPECT_TRUE(ui::screen.edit_cursor_on);
  ui::hide_cursor();
  EXPECT_TRUE(platform::cursor_hidden(platform::cursor().shape));
  // Cleared by hand, so that finding it true afterwards proves that set_cursor_shape sets it.
  ui::screen.edit_cursor_on = false;
  ui::set_cursor_shape(0x0607);
  EXPECT_EQ(platform::cursor().shape, 0x0607);
  EXPECT_TRUE(ui::screen.edit_cursor_on);
}

TEST_F(ScreenTest, FillWorkAreaAndPrintAt) {
  // The work area starts at the third row; the row above it must keep its blanks and attribute.
  ui::fill_work_area(0xB1, 0x13);
  EXPECT_EQ(fake::attr_at(0, 1), 0x07);
  EXPECT_EQ(fake::char_at(79, 1), ' ');
  for (int row = 2; row < 25; ++row) {
    EXPECT_EQ(fake::row_text(row), std::string(80, '\xB1')) << row;
    EXPECT_EQ(fake::attr_at(40, row), 0x13);
  }
  ui::set_view(11, 11, 30, 12);
  ui::set_text_attr(0x2E);
  // The position is relative to the view: column 11 + 3 - 1 = 13 and row 11 + 2 - 1 = 12, or 12
  // and 11 counted from 0.
  ui::print_at(3, 2, "Hi");
  EXPECT_EQ(text_at(12, 11, 2), "Hi");
  EXPECT_EQ(fake::attr_at(13, 11), 0x2E);
}

TEST_F(ScreenTest, ClearViewFillsOnlyTheView) {
  fill_pattern();
  const platform::Grid before = platform::video();
  ui::set_view(3, 2, 5, 3);
  ui::move_to(2, 2);
  ui::set_text_attr(0x61);
  ui::clear_view();
  EXPECT_EQ(text_at(2, 1, 3), "   ");
  EXPECT_EQ(text_at(2, 2, 3), "   ");
  EXPECT_EQ(fake::attr_at(4, 2), 0x61);
  // One cell left of the view and one just below it stand for everything that must stay; the
  // cursor, moved to (2, 2) before, must go home to (1, 1).
  EXPECT_EQ(platform::video()[1 * 80 + 1], before[1 * 80 + 1]);
  EXPECT_EQ(platform::video()[3 * 80 + 2], before[3 * 80 + 2]);
  EXPECT_EQ(ui::cursor_x(), 1);
  EXPECT_EQ(ui::cursor_y(), 1);
}

}  // namespace
