/*
 * Checks what happens when the user picks another menu. The tests start with the APPS menu loaded,
 * queue the user's answers and call select_menu, which first settles unsaved changes, then asks
 * for a password if the new menu has one, then loads its file or offers to start a missing one. A
 * step that fails or is given up ends the change, and the tests check which menu, entries and
 * command state are left. The queue must hold the answers in the order of these steps.
 */
#include "menudata/menu_select.h"

#include <gtest/gtest.h>

#include <string>

#include "config/config.h"
#include "fixture/data_files.h"
#include "menudata/items.h"
#include "menudata/menu_file.h"
#include "menudata/menu_state.h"
#include "menudata/password.h"
#include "platform/fake.h"
#include "platform/keys.h"
#include "shell/menu_bar.h"
#include "ui/fixed_text.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/prompt_dialog.h"

namespace {

using fixture::opt_entry;
using fixture::shown_row;
using fixture::was_shown;
using menudata::items;
using platform::fake::push_key;
using ui::field_text;

constexpr int APPS = 0;
constexpr int UTILS = 1;
constexpr int GAMES = 2;  // has no data file

const std::string APPS_FILE = "QX40OPT" + opt_entry("Editor", "EDIT.EXE");
// Two entries against the one of APPS, so last_index tells which menu is loaded: 1 here, 0 there.
const std::string UTILS_FILE =
    "QX40OPT" + opt_entry("Backup", "BACKUP.EXE") + opt_entry("Check", "CHKDSK.EXE");

bool commands_enabled() {
  return menudata::menu_state.menu_commands_enabled;
}

class MenuSelectTest : public DataFilesTest {
 protected:
  void SetUp() override {
    DataFilesTest::SetUp();
    config::set_default_config();
    menudata::menu_state.menu_commands_enabled = true;
    ASSERT_TRUE(ui::create_prompt_dialog());
    ui::mouse.mouse_present = ui::detect_mouse();
    ui::standard_mouse_setup();
    write_file("QXAPPS.OPT", APPS_FILE);
    write_file("QXUTIL.OPT", UTILS_FILE);
    ASSERT_EQ(menudata::load_menu_data(APPS), 1);
  }
  // The dialog is a variable of the ui namespace and not a member of the fixture, so it is
  // released by hand.
  void TearDown() override {
    ui::prompt_dialog.reset();
    DataFilesTest::TearDown();
  }
  // An edit of the Apps menu that has not been saved.
  void modify() {
    // Changing the path makes the saved file differ from APPS_FILE, and the flag is what makes
    // select_menu deal with the entries before it replaces them.
    ui::set_field(items[0].path, "VI.EXE");
    menudata::menu_state.data_modified = true;
  }
  // Stores the password as the configuration expects it. Scrambling works in place, so the plain
  // text has to be in the field first.
  void protect(int slot, std::string_view plain) {
    ui::set_field(config::cfg.menus[slot].password, plain);
    menudata::scramble_password(config::cfg.menus[slot].password.data());
  }
};

TEST_F(MenuSelectTest, ChoosingAMenuLoadsItAndEnablesTheCommands) {
  menudata::enter_no_menu_state();
  EXPECT_FALSE(commands_enabled());
  menudata::select_menu(UTILS);
  EXPECT_EQ(menudata::menu_state.current_menu, UTILS);
  EXPECT_EQ(menudata::menu_state.no_menu_loaded, 0);
  EXPECT_EQ(menudata::menu_state.last_index, 1);
  EXPECT_EQ(ui::field_text(items[1].path), "CHKDSK.EXE");
  EXPECT_TRUE(commands_enabled());
}

TEST_F(MenuSelectTest, ModifiedEntriesAreSavedOrDroppedAsTheUserAnswers) {
  struct Case {
    platform::KeyCode answer;
    bool saved;
  };
  // Esc counts as no: the changes are dropped and the new menu is still loaded. It does not cancel
  // the choice of menu.
  for (const Case& c : {Case{'y', true}, Case{'N', false}, Case{platform::KEY_ESC, false}}) {
    SCOPED_TRACE(c.answer);
    // The round answered with yes changes the file, and each round ends in the other menu, so both
    // are set up afresh.
    write_file("QXAPPS.OPT", APPS_FILE);
    ASSERT_EQ(menudata::load_menu_data(APPS), 1);
    // The default configuration saves by itself, so the question appears only after this is
    // switched off.
    config::cfg.auto_save = 0;
    modify();
    push_key('x');  // not an answer: the bell, and the question stays
    push_key(c.answer);
    const int beeps = platform::fake::beep_count();
    menudata::select_menu(UTILS);
    EXPECT_TRUE(was_shown(" Menu Data has been Modified "));
    EXPECT_TRUE(was_shown("SAVE file  [Y-N]"));
    EXPECT_GT(platform::fake::beep_count(), beeps);
    EXPECT_FALSE(menudata::menu_state.data_modified);
    EXPECT_EQ(menudata::menu_state.current_menu, UTILS);
    EXPECT_EQ(read_file("QXAPPS.OPT"),
              c.saved ? "QX40OPT" + opt_entry("Editor", "VI.EXE") : APPS_FILE);
  }
}

TEST_F(MenuSelectTest, AutomaticSaveSavesWithoutAsking) {
  // auto_save is left at its default. No wait for a key means that no question was shown.
  modify();
  menudata::select_menu(UTILS);
  EXPECT_EQ(platform::fake::waits(), 0);
  EXPECT_EQ(read_file("QXAPPS.OPT"), "QX40OPT" + opt_entry("Editor", "VI.EXE"));
  EXPECT_EQ(menudata::menu_state.current_menu, UTILS);
}

// The save question answered yes but the file cannot be written: the
// entries stay on screen instead of being replaced by the other menu's.
TEST_F(MenuSelectTest, AFailedSaveKeepsTheModifiedMenu) {
  // A directory with the backup's name makes the save fail. select_menu must notice that before it
  // loads, as loading would overwrite the only copy of the changes.
  make_dir("QXAPPS.BAK");
  modify();
  menudata::select_menu(UTILS);
  EXPECT_TRUE(was_shown(" Cannot open file."));
  EXPECT_EQ(menudata::menu_state.current_menu, APPS);
  EXPECT_TRUE(menudata::menu_state.data_modified);
  EXPECT_EQ(ui::field_text(items[0].path), "VI.EXE");
  EXPECT_EQ(read_file("QXAPPS.OPT"), APPS_FILE);
}

TEST_F(MenuSelectTest, EscAtThePasswordKeepsThePreviousMenu) {
  protect(UTILS, "Key");
  config::cfg.auto_save = 0;
  modify();
  // The first key answers the save question, the second the password prompt after it. The change
  // of menu is then given up, although the user has already declined to save.
  push_key('n');
  push_key(platform::KEY_ESC);
  menudata::select_menu(UTILS);
  EXPECT_EQ(menudata::menu_state.current_menu, APPS);
  EXPECT_EQ(menudata::menu_state.no_menu_loaded, 0);
  EXPECT_EQ(menudata::menu_state.last_index, 0);
  EXPECT_TRUE(commands_enabled());
}

TEST_F(MenuSelectTest, ARefusedPasswordLeavesNoMenuOnlyWhenNoneWasLoaded) {
  protect(UTILS, "Key");
  // The round with a menu loaded has to come first, because enter_no_menu_state unloads it for the
  // second.
  for (bool loaded : {true, false}) {
    SCOPED_TRACE(loaded);
    if (!loaded) menudata::enter_no_menu_state();
    for (int i = 0; i < 3; ++i) {
      platform::fake::push_text("key\r");
      platform::fake::pause(4000);  // after the error box
    }
    menudata::select_menu(UTILS);
    // current_menu is APPS in both rounds, even with no menu loaded, so it says nothing unless
    // no_menu_loaded is checked as well.
    EXPECT_EQ(menudata::menu_state.current_menu, APPS);
    EXPECT_EQ(menudata::menu_state.no_menu_loaded, loaded ? 0 : 1);
    EXPECT_EQ(menudata::menu_state.last_index, loaded ? 0 : -1);
    EXPECT_EQ(commands_enabled(), loaded);
  }
}

// A menu's password may be typed wrong twice: the third try still opens it.
TEST_F(MenuSelectTest, AMenuPasswordHasThreeTries) {
  protect(UTILS, "Key");
  for (const char* wrong : {"key\r", "KEY\r"}) {
    platform::fake::push_text(wrong);
    platform::fake::pause(4000);  // after the error box
  }
  platform::fake::push_text("Key\r");
  menudata::select_menu(UTILS);
  EXPECT_EQ(menudata::menu_state.current_menu, UTILS);
  EXPECT_EQ(menudata::menu_state.last_index, 1);
  // An empty queue shows that all three tries were read, and that no earlier one was accepted.
  EXPECT_EQ(platform::fake::pending_events(), 0U);
}

TEST_F(MenuSelectTest, AbortInTheMissingFileDialogLeavesNoMenu) {
  struct Case {
    const char* keys;
    int click_col;  // on the answer row first, when not 0
    bool proceeds;  // and then gives up at the description
  };
  // Abort covers columns 32 to 36 and Proceed 40 to 46. In the last case the click on 46 proceeds
  // and the Esc after it gives up at the description; with no click the same Esc would abort the
  // dialog.
  for (const Case& c : {Case{"a", 0, false}, Case{"A", 0, false}, Case{"\x1b", 0, false},
                        Case{"", 32, false}, Case{"p\x1b", 0, true}, Case{"\x1b", 46, true}}) {
    SCOPED_TRACE(testing::Message() << c.keys << " " << c.click_col);
    // Each round ends without a menu, so APPS is loaded and the commands are enabled again.
    // Otherwise the checks at the end would pass without select_menu doing anything.
    ASSERT_EQ(menudata::load_menu_data(APPS), 1);
    menudata::menu_state.menu_commands_enabled = true;
    // The click goes into the queue before the keys, so it answers the dialog and the keys are
    // left for what follows.
    if (c.click_col != 0) platform::fake::click(c.click_col, 12);
    platform::fake::push_text(c.keys);
    menudata::select_menu(GAMES);
    if (c.proceeds) {
      EXPECT_TRUE(was_shown(" Enter MENU ITEM Description "));
    } else {
      EXPECT_EQ(shown_row(12).substr(32, 15), "Abort - Proceed");
      EXPECT_EQ(shown_row(13).substr(33, 12), " F1 for HELP");
      EXPECT_NE(shown_row(11).substr(22, 35).find(" Menu Data File not found "), std::string::npos);
      EXPECT_EQ(ui::key_loop.current_topic, "noptfile");
    }
    EXPECT_EQ(menudata::menu_state.no_menu_loaded, 1);
    EXPECT_EQ(menudata::menu_state.last_index, -1);
    EXPECT_FALSE(commands_enabled());
    // The chosen menu's title over an empty window.
    EXPECT_EQ(row(5).substr(27, 25), "[  GAMES  GAMES  GAMES  ]");
    EXPECT_EQ(row(6).substr(11, 3), "   ");
  }
}

TEST_F(MenuSelectTest, ProceedInTheMissingFileDialogMakesTheFirstEntry) {
  // A key, or a click on the first or the last letter of the word.
  for (const int click_col : {0, 40, 46}) {
    SCOPED_TRACE(click_col);
    menudata::enter_no_menu_state();
    // The round before leaves its new entry unsaved. If the flag stayed set, the save question
    // would come first and take the answers meant for the dialog.
    menudata::menu_state.data_modified = false;
    if (click_col == 0) push_key('P');
    if (click_col != 0) platform::fake::click(click_col, 12);
    // Description and path, then two empty answers for the prompts that remain.
    platform::fake::push_text("Games\rC:\\G.EXE\r\r\r");
    menudata::select_menu(GAMES);
    EXPECT_EQ(menudata::menu_state.current_menu, GAMES);
    EXPECT_EQ(menudata::menu_state.no_menu_loaded, 0);
    EXPECT_TRUE(commands_enabled());
    ASSERT_EQ(menudata::menu_state.last_index, 0);
    // The entry exists only in the table so far; the flag makes sure it is saved later.
    EXPECT_TRUE(menudata::menu_state.data_modified);
    EXPECT_EQ(ui::field_text(items[0].path), "C:\\G.EXE");
    EXPECT_EQ(row(6).substr(11, 9), "[A] Games");
  }
}

// The handler takes no arguments, so its calls are counted in a variable outside the test, which
// has to be reset before use.
int help_calls = 0;
void count_help() {
  ++help_calls;
}

TEST_F(MenuSelectTest, TheMissingFileDialogIgnoresOtherKeysAndShowsHelpOnAClick) {
  help_calls = 0;
  ui::key_loop.hot_key_handler = count_help;
  push_key('x');
  // Column 40 is also the first letter of Proceed one row up, so this shows that the row decides
  // what a click means.
  platform::fake::click(40, 13);  // "F1 for HELP"
  platform::fake::click(50, 12);  // beside the words
  platform::fake::click(36, 12);  // the last letter of Abort
  const int beeps = platform::fake::beep_count();
  // Set beforehand to show that the dialog merely reports Abort, as 0, and leaves it to its caller
  // to enter the state without a menu.
  menudata::menu_state.no_menu_loaded = 0;
  EXPECT_EQ(menudata::missing_data_file_dialog(), 0);
  EXPECT_EQ(help_calls, 1);
  EXPECT_EQ(platform::fake::beep_count(), beeps + 2);
  EXPECT_EQ(menudata::menu_state.no_menu_loaded, 0);
}

}  // namespace
