/*
 * Checks the table of menu entries in memory: clearing it, copying between slots and drawing its
 * lines. The fixture gives every slot texts that end in a letter, so a test can tell from the
 * letter which slot a text came from. The table and menu_state are globals shared with the code
 * under test, so the tests set them directly, call a function and read back the table or the
 * screen.
 */
#include "menudata/items.h"

#include <gtest/gtest.h>

#include <string>

#include "config/config.h"
#include "fixture/data_files.h"
#include "menudata/item_lines.h"
#include "menudata/menu_state.h"
#include "ui/fixed_text.h"
#include "ui/screen.h"

namespace {

using menudata::items;
using ui::field_text;

class ItemsTest : public DataFilesTest {
 protected:
  void SetUp() override {
    DataFilesTest::SetUp();
    config::set_default_config();
    for (int slot = 0; slot <= menudata::SCRATCH_SLOT; ++slot) {
      // The remainder keeps the tag a letter: slot 3 gets "d", and the scratch slot, 26, wraps
      // round to "a" like slot 0.
      const std::string tag(1, static_cast<char>('a' + slot % 26));
      ui::set_field(items[slot].description, "D" + tag);
      ui::set_field(items[slot].path, "P" + tag);
      ui::set_field(items[slot].parameters, "A" + tag);
      ui::set_field(items[slot].password, "W" + tag);
    }
  }
};

TEST_F(ItemsTest, ClearingTheTableKeepsTheScratchSlot) {
  menudata::menu_state.last_index = 25;
  menudata::clear_item_table();
  EXPECT_EQ(menudata::menu_state.last_index, -1);
  EXPECT_EQ(ui::field_text(items[0].path), "");
  EXPECT_EQ(ui::field_text(items[25].description), "");
  EXPECT_EQ(ui::field_text(items[26].path), "Pa");
  menudata::clear_scratch_slot();
  EXPECT_EQ(ui::field_text(items[26].description), "");
  EXPECT_EQ(ui::field_text(items[26].password), "");
}

TEST_F(ItemsTest, CopyingFieldsLeavesTheDescription) {
  // The first argument is the slot written and the second the slot read: slot 26 takes "Pd" from
  // slot 3 but keeps its own "Da".
  menudata::copy_item_fields(26, 3);
  EXPECT_EQ(ui::field_text(items[26].description), "Da");
  EXPECT_EQ(ui::field_text(items[26].path), "Pd");
  EXPECT_EQ(ui::field_text(items[26].parameters), "Ad");
  EXPECT_EQ(ui::field_text(items[26].password), "Wd");
  EXPECT_EQ(ui::field_text(items[3].path), "Pd");
}

TEST_F(ItemsTest, EntryLinesSitInTwoColumnsOfThirteen) {
  struct Case {
    int index, col, row;  // 0-based cell of the letter
    const char* letter;
  };
  for (const Case& c : {Case{0, 11, 6, "[A]"}, Case{12, 11, 18, "[M]"}, Case{13, 42, 6, "[N]"},
                        Case{25, 42, 18, "[Z]"}}) {
    SCOPED_TRACE(c.letter);
    // A row full of x shows which cells the calls below write.
    ui::direct_write_string(0, c.row, std::string(80, 'x'), 0x07);
    menudata::blank_item_line(c.index);
    ui::set_field(items[c.index].description, "Twenty-two characters.");
    menudata::draw_item_line(c.index);
    EXPECT_EQ(row(c.row).substr(c.col, 26), std::string(c.letter) + " Twenty-two characters.");
    EXPECT_EQ(attr(c.col, c.row), 0x1E);
    EXPECT_EQ(attr(c.col + 2, c.row), 0x1E);
    EXPECT_EQ(attr(c.col + 4, c.row), 0x1B);
    EXPECT_EQ(attr(c.col + 25, c.row), 0x1B);

    menudata::blank_item_line(c.index);
    // Blanking covers 27 cells, one more than the 26 of "[A] " and a full description, and leaves
    // the x on either side.
    EXPECT_EQ(row(c.row).substr(c.col, 27), std::string(27, ' '));
    EXPECT_EQ(attr(c.col, c.row), 0x1B);
    EXPECT_EQ(row(c.row)[c.col - 1], 'x');
    EXPECT_EQ(row(c.row)[c.col + 27], 'x');
  }
}

}  // namespace
