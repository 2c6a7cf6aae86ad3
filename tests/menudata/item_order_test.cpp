#include <gtest/gtest.h>

#include <string>

#include "editor_fixture.h"
#include "fixture/data_files.h"
#include "menudata/item_editor.h"
#include "menudata/menu_file.h"
#include "menudata/menu_state.h"
#include "platform/fake.h"
#include "shell/menu_bar.h"
#include "ui/keyboard.h"

namespace {

namespace fake = platform::fake;

class ItemOrderTest : public EditorTest {
 protected:
  void show(int n) {
    give_items(n);
    draw();
  }
  // The text of entry line i (0-based) on the main item window.
  static std::string line(int i) {
    return i < 13 ? text_at(12, i + 7, 26) : text_at(43, i - 6, 26);
  }
  static void set_description(int i, std::string text) {
    text.resize(menudata::DESCRIPTION_LEN, ' ');
    ui::set_field(menudata::items[static_cast<std::size_t>(i)].description, text);
  }
};

TEST_F(ItemOrderTest, DeleteClosesTheGapAndBlanksTheOldLastLine) {
  show(5);
  protect(2, "pw");
  // The selection counts rows from 1, while protect() and line() count from 0. Deleting B moves it
  // from 3 to 2.
  menudata::menu_state.selection = 3;
  fake::push_text("by");
  run(menudata::delete_item);
  EXPECT_EQ(order(), "ACDE");
  EXPECT_EQ(plain_password(1), "pw") << "the whole entry moves";
  EXPECT_EQ(line(1), "[B] Entry C               ");
  EXPECT_EQ(line(3), "[D] Entry E               ");
  EXPECT_EQ(line(4), std::string(26, ' '));
  EXPECT_TRUE(menudata::menu_state.data_modified);
  EXPECT_EQ(menudata::menu_state.selection, 2);
  EXPECT_EQ(ui::key_loop.current_topic, "ddelete");

  // The first row stays the first row.
  menudata::menu_state.selection = 1;
  fake::push_text("aY");
  run(menudata::delete_item);
  EXPECT_EQ(order(), "CDE");
  EXPECT_EQ(menudata::menu_state.selection, 1);
}

TEST_F(ItemOrderTest, DeleteAnsweredNoOrLeftChangesNothing) {
  show(3);
  // The last two sequences leave at different steps: at the yes or no question after b was chosen,
  // and at the choice of the letter itself.
  for (const char* keys : {"bn", "bN", "b\x1b", "\x1b"}) {
    SCOPED_TRACE(keys);
    menudata::menu_state.selection = 2;
    fake::push_text(keys);
    run(menudata::delete_item);
    EXPECT_EQ(order(), "ABC");
    EXPECT_EQ(menudata::menu_state.selection, 2);
    EXPECT_FALSE(menudata::menu_state.data_modified);
    EXPECT_EQ(line(2), "[C] Entry C               ");
  }
}

TEST_F(ItemOrderTest, DeletingTheOnlyEntryDeletesTheDataFile) {
  show(1);
  write_file("QXAPPS.OPT", "QX40OPT" + fixture::opt_entry("Entry A", "C:\\PA.COM"));
  // Different contents from the .OPT file, so the check below shows that the deleted file did not
  // become the backup.
  write_file("QXAPPS.BAK", "old");
  fake::push_text("ay");
  run(menudata::delete_item);
  EXPECT_EQ(menudata::menu_state.last_index, -1);
  EXPECT_FALSE(exists("QXAPPS.OPT"));
  EXPECT_EQ(read_file("QXAPPS.BAK"), "old");
  EXPECT_EQ(menudata::menu_state.no_menu_loaded, 1);
  // The flag is down although an entry was deleted: the file went with it and no entry is left to
  // save.
  EXPECT_FALSE(menudata::menu_state.data_modified);
  EXPECT_FALSE(menudata::menu_state.menu_commands_enabled);
  EXPECT_EQ(line(0), std::string(26, ' '));
}

// The file that went is not expected back: the next save writes a new one
// without asking whether it changed on disk.
TEST_F(ItemOrderTest, AMenuFileRemovedWithItsLastEntryIsSavedAgainWithoutAQuestion) {
  write_file("QXAPPS.OPT", "QX40OPT" + fixture::opt_entry("Entry A", "C:\\PA.COM"));
  ASSERT_EQ(menudata::load_menu_data(0), 1);
  fake::push_text("ay");
  run(menudata::delete_item);
  ASSERT_FALSE(exists("QXAPPS.OPT"));
  give_items(1);
  EXPECT_EQ(menudata::save_menu_data("QXAPPS"), 1);
  EXPECT_TRUE(exists("QXAPPS.OPT"));
}

TEST_F(ItemOrderTest, InsertPutsTheNewEntryAtTheChosenLetter) {
  show(6);
  fake::push_text("dEntry X\rC:\\N.COM\r\r\r");
  run(menudata::insert_item);
  EXPECT_EQ(menudata::menu_state.last_index, 6);
  EXPECT_EQ(order(), "ABCXDEF");
  EXPECT_EQ(description(3), "Entry X               ");
  EXPECT_EQ(ui::field_text(item(3).path), "C:\\N.COM");
  EXPECT_EQ(ui::field_text(item(4).path), "C:\\PD.COM");
  EXPECT_TRUE(menudata::menu_state.data_modified);
  EXPECT_EQ(line(3), "[D] Entry X               ");
  EXPECT_EQ(line(6), "[G] Entry F               ");
}

TEST_F(ItemOrderTest, InsertGivenUpChangesNothing) {
  show(3);
  // Given up in turn at the letter, at the description, by a blank description, and at the path.
  // In the last case a description was already typed, yet no part of it may reach the table.
  for (const char* keys : {"\x1b", "b\x1b", "b  \r", "bNew\r\x1b"}) {
    SCOPED_TRACE(keys);
    fake::push_text(keys);
    run(menudata::insert_item);
    EXPECT_EQ(order(), "ABC");
    EXPECT_FALSE(menudata::menu_state.data_modified);
    EXPECT_EQ(line(1), "[B] Entry B               ");
    EXPECT_EQ(line(3), std::string(26, ' '));
  }
}

TEST_F(ItemOrderTest, InsertIntoAFullTableIsRefused) {
  // 26 entries use up the letters A to Z, so insert has no place to offer and answers with a beep.
  show(26);
  const int beeps = fake::beep_count();
  run(menudata::insert_item);
  EXPECT_EQ(fake::beep_count(), beeps + 1);
  EXPECT_EQ(menudata::menu_state.last_index, 25);
  EXPECT_FALSE(menudata::menu_state.data_modified);
}

TEST_F(ItemOrderTest, MoveTakesTheEntryOutAndPutsItAtTheTarget) {
  const struct {
    const char* keys;
    const char* order;
  } cases[] = {{"be", "ACDEBF"}, {"eb", "AEBCDF"}, {"cc", "ABCDEF"}, {"af", "BCDEFA"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    show(6);
    menudata::menu_state.data_modified = false;
    fake::push_text(c.keys);
    run(menudata::move_item);
    EXPECT_EQ(order(), c.order);
    EXPECT_TRUE(menudata::menu_state.data_modified);
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(line(i), std::string("[") + static_cast<char>('A' + i) + "] " + description(i));
    }
  }
  // The path goes with its description.
  EXPECT_EQ(ui::field_text(item(5).path), "C:\\PA.COM");
}

TEST_F(ItemOrderTest, MoveLeftAtEitherLetterChangesNothing) {
  show(4);
  // Esc at the second letter must leave the table whole, so B may not be gone before the target is
  // known.
  for (const char* keys : {"\x1b", "b\x1b"}) {
    SCOPED_TRACE(keys);
    fake::push_text(keys);
    run(menudata::move_item);
    EXPECT_EQ(order(), "ABCD");
    EXPECT_FALSE(menudata::menu_state.data_modified);
  }
}

TEST_F(ItemOrderTest, AlphabetizeSortsWithoutRegardToCase) {
  show(6);
  const char* texts[] = {"zeta", "_under", "Alpha", "beta", "9 lives", "Beta"};
  for (int i = 0; i < 6; ++i) set_description(i, texts[i]);
  protect(2, "al");
  run(menudata::alphabetize_items);
  // The underscore, 0x5F, lies between the upper-case and the lower-case letters. It comes last
  // only if letters are compared as upper case; compared as lower case it would precede Alpha.
  const char* sorted[] = {"9 lives", "Alpha", "beta", "Beta", "zeta", "_under"};
  for (int i = 0; i < 6; ++i) {
    std::string expected = sorted[i];
    expected.resize(menudata::DESCRIPTION_LEN, ' ');
    EXPECT_EQ(description(i), expected) << i;
    EXPECT_EQ(line(i), std::string("[") + static_cast<char>('A' + i) + "] " + expected);
  }
  EXPECT_EQ(plain_password(1), "al");
  EXPECT_TRUE(menudata::menu_state.data_modified);
}

TEST_F(ItemOrderTest, AlphabetizeExchangesEntriesAsItGoes) {
  // b and B compare equal, yet the exchange with A puts B first.
  show(3);
  set_description(0, "b");
  set_description(1, "B");
  set_description(2, "A");
  // Exchanging b at index 0 with A at index 2 gives A, B, b at once. A stable sort would give A,
  // b, B.
  run(menudata::alphabetize_items);
  EXPECT_EQ(description(0)[0], 'A');
  EXPECT_EQ(description(1)[0], 'B');
  EXPECT_EQ(description(2)[0], 'b');
}

}  // namespace
