#include "menudata/item_choice.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "editor_fixture.h"
#include "menudata/item_columns.h"
#include "menudata/item_editor.h"
#include "menudata/menu_state.h"
#include "platform/fake.h"
#include "platform/keys.h"
#include "ui/keyboard.h"
#include "ui/prompt_dialog.h"

namespace {

namespace fake = platform::fake;
using platform::KEY_ESC;

class ItemChoiceTest : public EditorTest {
 protected:
  // The main screen with n entries and the item window over the left column.
  void show(int n) {
    give_items(n);
    menudata::menu_state.no_menu_loaded = 0;
    draw();
    menudata::set_column_rect();
  }
  // The letter prompt on an open prompt dialog.
  static int prompt() {
    int result = -99;
    EXPECT_EQ(ui::open_prompt_dialog(" Letter "), 1);
    EXPECT_FALSE(runs_out_of_input([&] { result = menudata::letter_prompt(); }));
    ui::window_close(*ui::prompt_dialog);
    return result;
  }
};

TEST_F(ItemChoiceTest, LetterPromptTakesTheLettersOfTheEntriesByKeyOrClick) {
  // Clicks are 0-based cells: (10,6) is screen column 11, row 7.
  const struct {
    const char* what;
    int entries;
    std::function<void()> input;
    int result;
  } cases[] = {
      {"lower case", 3, [] { fake::push_key('b'); }, 1},
      {"upper case", 3, [] { fake::push_key('C'); }, 2},
      {"beyond the last", 3, [] { fake::push_key('d'); }, -1},
      {"not a letter", 3, [] { fake::push_key('1'); }, -1},
      {"function key", 3, [] { fake::push_key(platform::function_key(3)); }, -1},
      {"left column start", 3, [] { fake::click(10, 6); }, 0},
      {"left column end", 3, [] { fake::click(39, 8); }, 2},
      {"between the columns", 3, [] { fake::click(40, 6); }, -1},
      {"left of the list", 3, [] { fake::click(9, 6); }, -1},
      {"right column, no entry", 3, [] { fake::click(41, 6); }, -1},
      {"a row below the list", 3, [] { fake::click(20, 10); }, -1},
      {"two rows below the list", 3, [] { fake::click(20, 11); }, KEY_ESC},
      {"above the list", 3, [] { fake::click(20, 5); }, KEY_ESC},
      {"above the list, left of it", 3, [] { fake::click(5, 5); }, KEY_ESC},
      {"right click", 3, [] { fake::right_click(20, 7); }, KEY_ESC},
      {"right column start", 15, [] { fake::click(41, 6); }, 13},
      {"right column, far right", 15, [] { fake::click(79, 7); }, 14},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    show(c.entries);
    c.input();
    // A refused choice sounds the bell and waits again: Esc ends it.
    if (c.result == -1) fake::push_key(KEY_ESC);
    const int beeps = fake::beep_count();
    EXPECT_EQ(prompt(), c.result == -1 ? KEY_ESC : c.result);
    EXPECT_EQ(fake::beep_count(), beeps + (c.result == -1 ? 1 : 0));
  }
}

TEST_F(ItemChoiceTest, LetterPromptNamesTheLastLetter) {
  show(3);
  fake::push_key(KEY_ESC);
  prompt();
  EXPECT_EQ(fixture::shown_row(3).substr(30, 15), "[A] through [C]");
  EXPECT_EQ(ui::key_loop.current_topic, "letter");

  // An empty table has no letter to accept.
  show(0);
  fake::push_text("a\x1b");
  const int beeps = fake::beep_count();
  EXPECT_EQ(prompt(), KEY_ESC);
  EXPECT_EQ(fake::beep_count(), beeps + 1);
  EXPECT_EQ(fixture::shown_row(3).substr(30, 15), "[A] through [ ]");
}

TEST_F(ItemChoiceTest, PickItemShowsTheEntryAndAsksItsPassword) {
  show(3);
  protect(1, "Key");
  const struct {
    const char* keys;
    int result;
  } cases[] = {
      {"a", 0},                       // no password to ask
      {"bKey\r", 1},                  // the right password
      {"b\x1b", KEY_ESC},             // the password box left
      {"bkey\rKEY\rkEy\r", KEY_ESC},  // three wrong tries
      {"\x1b", KEY_ESC},              // the letter prompt left
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    fake::push_text(c.keys);
    int result = -99;
    EXPECT_FALSE(runs_out_of_input([&] { result = menudata::pick_item(" First ", " Second "); }));
    EXPECT_EQ(result, c.result);
    // The dialog is left open for the caller.
    EXPECT_TRUE(ui::prompt_dialog->open);
    ui::window_close(*ui::prompt_dialog);
  }
  // The entry shows under the second title while its password is asked.
  fake::push_key('b');
  EXPECT_TRUE(runs_out_of_input([] { menudata::pick_item(" First ", " Second "); }));
  EXPECT_NE(fixture::shown_row(2).find(" Second "), std::string::npos);
  EXPECT_EQ(fixture::shown_row(3).substr(18, 12), "[B]  Entry B");
  EXPECT_TRUE(fixture::was_shown(" ENTER PASSWORD "));
}

TEST_F(ItemChoiceTest, PickItemWithoutMemoryForTheDialogGivesMinusOne) {
  show(2);
  fake::fail_allocations(1);
  int result = -99;
  EXPECT_FALSE(runs_out_of_input([&] { result = menudata::pick_item(" First ", " Second "); }));
  EXPECT_EQ(result, -1);
  EXPECT_FALSE(ui::prompt_dialog->open);
}

TEST_F(ItemChoiceTest, CommandsWithoutAPromptDialogReportAndEnd) {
  // A start-up without memory leaves the dialog uncreated.
  show(3);
  ui::prompt_dialog.reset();
  for (void (*command)() :
       {menudata::edit_item, menudata::delete_item, menudata::change_item_password,
        menudata::insert_item, menudata::move_item, +[] { menudata::add_item(); }}) {
    const int beeps = fake::beep_count();
    run(command);
    EXPECT_EQ(fake::beep_count(), beeps + 1) << "Not enough memory";
    EXPECT_EQ(order(), "ABC");
    EXPECT_FALSE(menudata::menu_state.data_modified);
  }
}

}  // namespace
