#include "menudata/item_columns.h"

#include <gtest/gtest.h>

#include <functional>

#include "editor_fixture.h"
#include "fixture/case_name.h"
#include "menudata/item_editor.h"
#include "menudata/item_window.h"
#include "menudata/menu_file.h"
#include "menudata/menu_state.h"
#include "platform/fake.h"

// Each command that changes how many entries there are leaves the columns
// fitted by itself: the active column, the highlight and the item window's
// rectangle agree with the entries before anything else runs.
namespace {

using menudata::Column;

struct FitCase {
  const char* name;
  int entries;
  Column column;  // the highlight before the command
  int row;
  std::function<void()> command;
  const char* keys;
  Column column_after;
  int row_after;
  int bottom_after;  // the item window's bottom edge
};

const FitCase fit_cases[] = {
    {"DeleteInOneColumn", 5, Column::Left, 5, menudata::delete_item, "ey", Column::Left, 4, 11},
    {"DeleteInTheRightColumn", 20, Column::Right, 7, menudata::delete_item, "ty", Column::Right, 6,
     13},
    // The row moves up from the right column's first: the left column's first.
    {"DeleteTheRightColumnsOnlyEntry", 14, Column::Right, 1, menudata::delete_item, "ny",
     Column::Left, 1, 20},
    {"InsertLengthensTheRightColumn", 14, Column::Right, 1, menudata::insert_item,
     "aEntry X\rC:\\N.COM\r\r\r", Column::Right, 1, 9},
    {"AddInOneColumn", 3, Column::Left, 3, [] { menudata::add_item(); }, "Entry X\rC:\\N.COM\r\r\r",
     Column::Left, 3, 11},
    {"AddToTheRightColumn", 14, Column::Right, 1, [] { menudata::add_item(); },
     "Entry X\rC:\\N.COM\r\r\r", Column::Right, 1, 9},
    // A menu whose file is missing leaves the table empty.
    {"LoadOfAMissingFile", 20, Column::Right, 5, [] { menudata::load_menu_data(2); }, "",
     Column::Left, 1, 7},
};

class FitColumnsTest : public EditorTest, public testing::WithParamInterface<FitCase> {};

TEST_P(FitColumnsTest, ACommandThatChangesTheEntriesFitsTheColumns) {
  const FitCase& c = GetParam();
  give_items(c.entries);
  draw();
  menudata::show_row(c.column, c.row);
  platform::fake::push_text(c.keys);
  run(c.command);
  EXPECT_EQ(menudata::menu_state.active_column, c.column_after);
  EXPECT_EQ(menudata::menu_state.selection, c.row_after);
  EXPECT_EQ(menudata::item_window->bottom, c.bottom_after);
  EXPECT_EQ(menudata::item_window->left, c.column_after == Column::Right ? 45 : 14);
}

INSTANTIATE_TEST_SUITE_P(Columns, FitColumnsTest, testing::ValuesIn(fit_cases),
                         fixture::CaseName());

}  // namespace
