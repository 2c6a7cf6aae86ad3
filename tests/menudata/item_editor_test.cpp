#include "menudata/item_editor.h"

#include <string>

#include "config/fixed_text.h"
#include "fixture/data_files.h"
#include "menudata/items.h"
#include "platform/fake.h"
#include "shell/global_state.h"
#include "shell/screen_fixture.h"

namespace {

namespace fake = platform::fake;
using menudata::items;

class AddItemTest : public ScreenTest {
 protected:
  static std::string description(int i) {
    return std::string(config::field_text(items[static_cast<std::size_t>(i)].description));
  }
};

TEST_F(AddItemTest, TheDescriptionDialogShowsTheNextLetter) {
  give_items(3);
  draw();
  fake::push_text("New one");
  EXPECT_TRUE(runs_out_of_input([] { menudata::add_item(); }));
  EXPECT_EQ(text_at(25, 3, 29), " Enter MENU ITEM Description ");
  EXPECT_EQ(text_at(19, 4, 3), "[D]");
  EXPECT_EQ(text_at(24, 4, 22), "New one               ");
  EXPECT_TRUE(row_attr_is(24, 4, 22, 0x1E));
}

TEST_F(AddItemTest, AddOnAnEmptyMenuCreatesEntryA) {
  draw();
  fake::push_text("Editor\rc:\\e.com\r-x\r\r");
  EXPECT_FALSE(runs_out_of_input([] { menudata::add_item(); }));
  EXPECT_EQ(shell::g.last_index, 0);
  EXPECT_TRUE(shell::g.data_modified);
  EXPECT_EQ(description(0), "Editor                ");
  EXPECT_EQ(std::string(config::field_text(items[0].path)), "C:\\E.COM");
  EXPECT_EQ(std::string(config::field_text(items[0].parameters)), "-x");
  EXPECT_EQ(text_at(12, 7, 10), "[A] Editor");
}

TEST_F(AddItemTest, AddAppendsAfterTheLastEntry) {
  give_items(25);
  draw();
  fake::push_text("Last\r\r\r\r");
  EXPECT_FALSE(runs_out_of_input([] { menudata::add_item(); }));
  EXPECT_EQ(shell::g.last_index, 25);
  EXPECT_EQ(description(25), "Last                  ");
  EXPECT_EQ(description(24).substr(0, 7), "Entry Y");
  EXPECT_EQ(text_at(43, 19, 8), "[Z] Last");

  // The table is full now.
  const int beeps = fake::beep_count();
  EXPECT_FALSE(runs_out_of_input([] { menudata::add_item(); }));
  EXPECT_EQ(fake::beep_count(), beeps + 1) << "Maximum record number has been reached";
  EXPECT_EQ(menudata::enter_item_description(26), -1);
}

TEST_F(AddItemTest, ABlankOrAbandonedDescriptionAddsNothing) {
  give_items(2);
  draw();
  const struct {
    const char* keys;
    int result;
  } cases[] = {{"   \r", 0}, {"\r", 0}, {"abc\x1b", -1}, {"abc\r\x1b", -1}, {"abc\r\r\r\x1b", -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    shell::g.data_modified = false;
    fake::push_text(c.keys);
    int result = -99;
    EXPECT_FALSE(runs_out_of_input([&] { result = menudata::enter_item_description(2); }));
    EXPECT_EQ(result, c.result);
    EXPECT_FALSE(shell::g.data_modified);
    EXPECT_EQ(shell::g.last_index, 1);
  }
}

TEST_F(AddItemTest, AbandoningTheFirstEntryOffersTheMissingFileDialog) {
  draw();
  // Esc, then Proceed asks for the first entry again.
  fake::push_text("\x1bpFirst\r\r\r\r");
  EXPECT_FALSE(runs_out_of_input([] { menudata::add_item(); }));
  EXPECT_EQ(shell::g.last_index, 0);
  EXPECT_EQ(description(0).substr(0, 5), "First");
  EXPECT_EQ(shell::g.no_menu_loaded, 0);

  // Abort there ends the program.
  TearDown();
  SetUp();
  draw();
  fake::push_text("  \ra");
  EXPECT_EQ(exit_code_of([] { menudata::add_item(); }), 0);
}

TEST_F(AddItemTest, SaveWritesTheCurrentMenusFile) {
  give_items(1);
  menudata::save_items();
  EXPECT_EQ(read_file("QXAPPS.OPT"), "QX40OPT" + fixture::opt_entry("Entry A", "C:\\PA.COM"));
}

}  // namespace
