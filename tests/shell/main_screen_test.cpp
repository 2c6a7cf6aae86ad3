/*
 * Draws the main screen on the fake platform, feeds it queued keys and clicks, and compares cells,
 * menu state and the last entry run with worked-out values. A loop test needs the order entries,
 * draw, input, run_main_loop, which returns once the queue is used up. Outcomes are read from the
 * shared menudata::menu_state and menudata::item_window, where selection counts rows from 1 within
 * the active column. Clicks and char_at count cells from 0, but text_at, attr_at and row_attr_is
 * count from 1.
 */
#include "shell/main_screen.h"

#include <string>
#include <vector>

#include "fixture/case_name.h"
#include "menudata/item_columns.h"
#include "menudata/item_window.h"
#include "menudata/menu_state.h"
#include "platform/fake.h"
#include "shell/screen_fixture.h"
#include "ui/clock.h"
#include "ui/mouse.h"

namespace {

namespace fake = platform::fake;
using namespace platform;
using menudata::Column;

// What each cell of a freshly drawn main screen holds with the default
// colours and no entries: 1-based column and row.
struct ExpectedCell {
  std::uint8_t ch;
  std::uint8_t attr;
};

// The regions overlap, so the order of the tests matters: title line, bar and clock line come
// first, then the window's title, its frame, its interior, and last the backdrop with the shadow.
// The first match returns.
ExpectedCell expected_cell(int col, int row) {
  const std::string_view bar_visible =
      "  Menus          Editor         Settings       Exit                 F1 = Help   ";
  const auto at = [](std::string_view s, int col) {
    return static_cast<std::uint8_t>(s[static_cast<std::size_t>(col - 1)]);
  };
  if (row == 1) return {at(shell::TITLE_LINE, col), 0x5E};
  if (row == 2) {
    // The accented columns are the letters M, E, S, the x of Exit, and both characters of F1.
    const bool accent = col == 3 || col == 18 || col == 33 || col == 49 || col == 69 || col == 70;
    return {at(bar_visible, col), static_cast<std::uint8_t>(accent ? 0x74 : 0x70)};
  }
  if (row == 25) {
    // The time starts at column 18 and the filler brings the line to 40 characters, so the date
    // starts at column 41. The 80 trailing blanks make sure that every column has a character to
    // index.
    const std::string line = std::string(17, ' ') + ui::time_text() +
                             std::string(40 - 17 - ui::time_text().size(), ' ') + ui::date_text() +
                             std::string(80, ' ');
    return {at(line, col), 0x17};
  }
  const std::string_view title = "[      APPLICATIONS     ]";
  // Has to come before the frame test, because the title lies on the frame's top row. Column 28
  // maps to the title's first character, column 52 to its 25th.
  if (row == 6 && col >= 28 && col < 28 + 25) return {at(title, col - 27), 0x1C};
  // The outer test also lets through cells in line with the frame but outside it; the inner one
  // drops them to the backdrop below. Corners need both a side column and an end row: (70,20)
  // gives 0xBC, while (70,10) gives the upright 0xBA.
  if (col == 10 || col == 70 || row == 6 || row == 20) {
    if (col >= 10 && col <= 70 && row >= 6 && row <= 20) {
      const bool top = row == 6, bottom = row == 20;
      std::uint8_t ch = 0xCD;
      if (col == 10) ch = top ? 0xC9 : bottom ? 0xC8 : 0xBA;
      if (col == 70) ch = top ? 0xBB : bottom ? 0xBC : 0xBA;
      return {ch, 0x1F};
    }
  }
  if (col > 10 && col < 70 && row > 6 && row < 20) return {' ', 0x1B};
  // The shadow is two columns wide on the right, starting one row below the window's top, and one
  // row high underneath, starting two columns in. It changes only the attribute; the backdrop
  // character 0xB2 stays.
  const bool right_shadow = (col == 71 || col == 72) && row >= 7 && row <= 20;
  const bool bottom_shadow = row == 21 && col >= 12 && col <= 72;
  return {0xB2, static_cast<std::uint8_t>(right_shadow || bottom_shadow ? 0x01 : 0x19)};
}

TEST_F(ScreenTest, EmptyMainScreenMatchesTheLayoutCellForCell) {
  draw();
  std::vector<std::string> wrong;
  for (int row = 1; row <= 25; ++row) {
    for (int col = 1; col <= 80; ++col) {
      const ExpectedCell want = expected_cell(col, row);
      const auto got_ch = static_cast<std::uint8_t>(fake::char_at(col - 1, row - 1));
      const std::uint8_t got_attr = attr_at(col, row);
      if (got_ch != want.ch || got_attr != want.attr) {
        wrong.push_back("(" + std::to_string(col) + "," + std::to_string(row) + ")");
      }
    }
  }
  // The message is built only when the check fails, so wrong.front() is not reached with an empty
  // list.
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " cells differ, first " << wrong.front() << "\n"
                             << fake::screen_text();
}

// A column holds 13 entries on screen rows 7 to 19, so of 14 entries A to M fill the left one and
// N begins the right one.
TEST_F(ScreenTest, EntriesStandInTwoColumnsUnderTheHighlightOfTheActiveOne) {
  give_items(14);
  draw();
  run_main_loop();
  EXPECT_EQ(text_at(12, 7, 11), "[A] Entry A");
  EXPECT_EQ(attr_at(12, 7), 0x1E);
  EXPECT_EQ(text_at(12, 19, 11), "[M] Entry M");
  EXPECT_EQ(text_at(43, 7, 11), "[N] Entry N");
  EXPECT_EQ(attr_at(43, 7), 0x1E);
  EXPECT_EQ(attr_at(47, 7), 0x1B);
  // The bar covers columns 15 to 37 of the first row.
  EXPECT_TRUE(row_attr_is(15, 7, 23, 0x0E));
  EXPECT_EQ(attr_at(14, 7), 0x1E);
  EXPECT_EQ(attr_at(38, 7), 0x1B);
  // The bottom is the frame's row: 7 plus the column's 13 entries.
  EXPECT_EQ(menudata::item_window->bottom, 20);
}

TEST_F(ScreenTest, RightMovesTheHighlightToTheRightColumn) {
  give_items(14);
  draw();
  fake::push_key(KEY_RIGHT);
  run_main_loop();
  // The right column lies 31 columns further on: the bar moves from 15 to 46 and the window's left
  // edge from 14 to 45.
  EXPECT_TRUE(row_attr_is(46, 7, 23, 0x0E));
  EXPECT_EQ(attr_at(16, 7), 0x1B);
  EXPECT_EQ(menudata::item_window->left, 45);
  EXPECT_EQ(menudata::item_window->right, 69);
  EXPECT_EQ(menudata::item_window->bottom, 8);  // one row: entry N
}

// The expected state after the keys, starting from the first row of the left column.
struct LoopCase {
  const char* name;
  int items;
  std::vector<KeyCode> keys;
  Column column;
  std::int16_t selection;
  char ran;  // letter of the entry run, 0 for none
};

// With more than 13 entries the rest go to the right column, so its row 2 is entry 15, the letter
// O. With 13 or fewer that column is empty and Right changes nothing.
const LoopCase loop_cases[] = {
    {"Right with 13 entries", 13, {KEY_RIGHT}, Column::Left, 1, 0},
    {"Right keeps the row", 26, {KEY_DOWN, KEY_DOWN, KEY_RIGHT}, Column::Right, 3, 0},
    {"Right ends on its last row", 20,
     [] {
       // Eleven steps down from row 1 reach row 12, but 20 entries leave only 7 on the right, so
       // the selection is cut to 7.
       std::vector<KeyCode> k(11, KEY_DOWN);
       k.push_back(KEY_RIGHT);
       return k;
     }(),
     Column::Right, 7, 0},
    {"Left comes back on the same row", 26, {KEY_RIGHT, KEY_DOWN, KEY_LEFT}, Column::Left, 2, 0},
    {"End with 26 entries is Z", 26, {KEY_END}, Column::Right, 13, 0},
    {"End with 5 entries", 5, {KEY_END}, Column::Left, 5, 0},
    {"Home", 26, {KEY_RIGHT, KEY_DOWN, KEY_HOME}, Column::Left, 1, 0},
    {"Enter on the right column", 26, {KEY_RIGHT, KEY_DOWN, KEY_ENTER}, Column::Right, 2, 'O'},
    {"hot letter of the left column", 26, {KEY_RIGHT, 'c'}, Column::Left, 3, 'C'},
    {"hot letter of the right column", 26, {'q'}, Column::Right, 4, 'Q'},
    {"Enter on the left column", 4, {KEY_DOWN, KEY_ENTER}, Column::Left, 2, 'B'},
    {"keys that do nothing",
     26,
     {KEY_DOWN, KEY_ESC, function_key(3), function_key(9), KEY_ALT_F1, KEY_ALT_F1 + 4},
     Column::Left,
     2,
     0},
};

class MainLoopTest : public ScreenTest, public testing::WithParamInterface<LoopCase> {};

TEST_P(MainLoopTest, KeysMoveBetweenColumnsAndRunEntries) {
  const LoopCase& c = GetParam();
  give_items(c.items);
  draw();
  for (const KeyCode k : c.keys) fake::push_key(k);
  run_main_loop();
  EXPECT_EQ(menudata::menu_state.active_column, c.column);
  EXPECT_EQ(menudata::menu_state.selection, c.selection);
  EXPECT_EQ(last_run_letter(), c.ran);
}

INSTANTIATE_TEST_SUITE_P(Screen, MainLoopTest, testing::ValuesIn(loop_cases), fixture::CaseName());

TEST_F(ScreenTest, TheHighlightFollowsTheActiveColumn) {
  give_items(26);
  draw();
  fake::push_key(KEY_END);
  run_main_loop();
  EXPECT_EQ(menudata::item_window->bottom, 20);
  EXPECT_TRUE(row_attr_is(46, 19, 23, 0x0E)) << "Z is highlighted";
}

TEST_F(ScreenTest, AClickInTheOtherColumnSelectsThereAndSwitches) {
  give_items(26);
  draw();
  fake::click(50, 8);  // right column, third row
  run_main_loop();
  EXPECT_EQ(menudata::menu_state.active_column, Column::Right);
  EXPECT_EQ(menudata::menu_state.selection, 3);
  EXPECT_TRUE(row_attr_is(46, 9, 23, 0x0E));
}

// Right is pressed first so that the click at column 5 has a column to switch from. That click is
// on screen row 11, the fifth list row, and the two later clicks must leave this selection alone.
TEST_F(ScreenTest, ClicksBesideTheListMoveTheHighlight) {
  give_items(26);
  draw();
  fake::push_key(KEY_RIGHT);
  fake::click(5, 10);         // left of the window, row 11
  fake::right_click(20, 12);  // Esc: nothing
  fake::click(20, 3);         // above the list's rows: nothing
  run_main_loop();
  EXPECT_EQ(menudata::menu_state.active_column, Column::Left);
  EXPECT_EQ(menudata::menu_state.selection, 5);
  EXPECT_TRUE(row_attr_is(15, 11, 23, 0x0E));
  EXPECT_EQ(last_run_letter(), 0);
}

// One click selects and a second on the same row runs, so a single click on a row without the
// highlight starts nothing.
TEST_F(ScreenTest, AClickOnTheChosenRowRunsItsEntry) {
  give_items(3);
  draw();
  fake::click(20, 7);  // row 8: the second entry gets the highlight
  fake::click(20, 7);  // and the second click runs it
  run_main_loop();
  EXPECT_EQ(last_run_letter(), 'B');
}

// The 514 passed in is the key to hand back when no title is hit, as at columns 0 and 62 or on
// another row. A title's zone runs from one column before its text up to the next zone, so the gap
// after a title belongs to it.
TEST_F(ScreenTest, BarClickGivesTheAltKeyOfTheTitleUnderIt) {
  const struct {
    int col;
    KeyCode key;
  } cases[] = {{0, 514},        {1, KEY_ALT_M},  {16, KEY_ALT_M}, {17, KEY_ALT_E}, {31, KEY_ALT_E},
               {32, KEY_ALT_S}, {46, KEY_ALT_S}, {47, KEY_ALT_X}, {61, KEY_ALT_X}, {62, 514}};
  const auto click_at = [](int col, int row) {
    // Mouse positions are in units of 8 to a cell, hence the factor.
    return ui::MouseEvent{platform::MOUSE_LEFT, static_cast<std::uint16_t>(col * 8),
                          static_cast<std::uint16_t>(row * 8)};
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shell::bar_click(514, click_at(c.col, 1)), c.key) << "column " << c.col;
  }
  EXPECT_EQ(shell::bar_click(514, click_at(20, 2)), 514);
}

// A click beside the active column, on row 11 of the list: up to column 39
// (0-based) it is a row of the left column, from column 40 one of the right
// column, which holds fewer rows; past the window's edges it switches.
TEST_F(ScreenTest, AClickBesideTheListTakesTheRowOfTheColumnUnderIt) {
  // Sixteen entries put 13 on the left and 3 on the right, so row 11 holds on the left and is cut
  // to 3 on the right. With 5 entries the right column is empty and the row is cut to 5 on both
  // sides.
  const struct {
    int items;
    int col;
    KeyCode key;
    int selection;
  } cases[] = {{16, 9, KEY_LEFT, 11}, {16, 10, 514, 11}, {16, 39, 514, 11},
               {16, 40, 514, 3},      {16, 41, 514, 3},  {16, 42, KEY_RIGHT, 3},
               {5, 9, KEY_LEFT, 5},   {5, 40, 514, 5},   {5, 42, KEY_RIGHT, 5}};
  ui::Window left_column;
  left_column.left = 14;
  left_column.top = 6;
  left_column.right = 38;
  left_column.bottom = 20;
  for (const auto& c : cases) {
    SCOPED_TRACE("column " + std::to_string(c.col) + ", " + std::to_string(c.items) + " items");
    // last_index is the 0-based index of the last entry, one less than the count.
    menudata::menu_state.last_index = c.items - 1;
    const ui::MouseEvent click{platform::MOUSE_LEFT, static_cast<std::uint16_t>(c.col * 8), 16 * 8};
    const shell::ListClick clicked = shell::item_click(514, click, left_column);
    EXPECT_EQ(clicked.key, c.key);
    EXPECT_EQ(clicked.row, c.selection);
  }
}

TEST_F(ScreenTest, EmptyingTheMenuKeepsTheHighlightOnARow) {
  give_items(1);
  draw();
  // As the delete of the last entry leaves it.
  menudata::menu_state.last_index = -1;
  // Called after last_index changes, so that the columns are fitted to a menu without entries
  // before the loop runs.
  menudata::fit_columns();
  fake::push_key(function_key(3));
  fake::push_key(KEY_ENTER);
  fake::click(20, 8);  // beside the list's rows
  run_main_loop();
  // Row 1 is kept even with no entries; a selection of 0 would put the bar on screen row 6, the
  // frame's top.
  EXPECT_EQ(menudata::menu_state.selection, 1);
  EXPECT_EQ(last_run_letter(), 0) << "an empty menu has nothing to run";
  EXPECT_EQ(attr_at(20, 6), 0x1F) << "the bar stays off the frame";
}

}  // namespace
