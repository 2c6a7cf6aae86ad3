/*
 * Plays scripted keys into the menu editing command and checks what it leaves in the
 * configuration, on the screen and in the data files. The catalogue lives in globals: the records
 * in cfg.menus, a second copy of the names for the pull-down, and a string of hot keys. The tests
 * check these together because an add, edit or delete has to change them in step. Most tests run
 * the command to its end through its pull-down entry; those that look at a list or question let it
 * run out of keys, so that the picture stays up.
 */
#include "settings/catalogue_edit.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "config/config.h"
#include "fixture/data_files.h"
#include "help/help_viewer.h"
#include "menudata/item_editor.h"
#include "menudata/items.h"
#include "menudata/menu_state.h"
#include "menudata/password.h"
#include "platform/fake.h"
#include "platform/keys.h"
#include "shell/menu_bar.h"
#include "ui/fixed_text.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/pick_list.h"
#include "ui/prompt_dialog.h"
#include "ui/window.h"

namespace {

using config::cfg;
using fixture::shown_row;
using fixture::was_shown;
using platform::fake::beep_count;
using platform::fake::push_text;
using ui::field_text;

// Slots in cfg.menus as set_default_config leaves them. They hold only until a delete: once
// Utilities is gone, Games is in slot 1.
constexpr int APPS = 0;
constexpr int UTILS = 1;
constexpr int GAMES = 2;
// "~Edit Menus" in the Settings pull-down, 0-based.
constexpr int EDIT_MENUS = 1;

// Closes an error box at once (the key itself is discarded).
constexpr std::string_view CLOSE_BOX = "\x01";

// The form in which cfg keeps a password. The array starts as zeros because copy adds no
// terminator, and the returned string ends at the first zero byte.
std::string scrambled(std::string_view plain) {
  std::array<char, menudata::PASSWORD_SIZE> text{};
  plain.copy(text.data(), menudata::PASSWORD_LEN);
  menudata::scramble_password(text.data());
  return text.data();
}

std::string name_of(int slot) {
  return std::string(ui::field_text(cfg.menus[slot].name));
}

// Reads the pull-down's own copy of the name, which can go stale while the record that name_of
// reads is right.
std::string pull_down_text(int slot) {
  return std::string(ui::field_text(config::menu_names[slot]));
}

// One letter for each menu in slot order, "aug" for the three defaults.
std::string hot_keys() {
  return std::string(ui::field_text(config::menu_hot_keys));
}

class CatalogueEditTest : public DataFilesTest {
 protected:
  void SetUp() override {
    DataFilesTest::SetUp();
    // The catalogue is global, so menus added by an earlier test would otherwise still be there.
    reset_catalogue();
    ASSERT_TRUE(ui::create_prompt_dialog());
    ui::mouse.mouse_present = ui::detect_mouse();
    ui::standard_mouse_setup();
    // Applications is the current menu unless a test changes it, which matters because the command
    // refuses to delete the current one.
    menudata::menu_state.current_menu = APPS;
    menudata::menu_state.no_menu_loaded = 0;
    // Games gets no data file here; the delete test relies on that.
    write_file("QXAPPS.OPT", "QX40OPT" + fixture::opt_entry("Editor", "EDIT.EXE"));
    write_file("QXUTIL.OPT", "QX40OPT" + fixture::opt_entry("Backup", "BACKUP.EXE"));
  }
  void TearDown() override {
    ui::prompt_dialog.reset();
    DataFilesTest::TearDown();
  }

  // Runs the command as its pull-down entry does, on the keys; every key
  // must be taken.
  static void run(std::string_view keys) {
    // The whole script is queued before the command starts, since the call does not return between
    // keys.
    push_text(keys);
    exit_code_of([] {
      shell::pull_downs[shell::SETTINGS_PULL_DOWN - 1].entries[EDIT_MENUS].command(EDIT_MENUS);
    });
    // A key left over means the command ended sooner than the script expected, and it would also
    // be read by the next run.
    EXPECT_EQ(platform::fake::pending_events(), 0u);
  }
  // The three default menus and nothing after them.
  static void reset_catalogue() {
    // Clearing comes first so that the slots after the defaults are empty, and the hot keys are
    // rebuilt last, from the menus just set.
    cfg.menus = {};
    config::menu_names = {};
    config::set_default_config();
    config::rebuild_menu_hot_keys();
  }
  static void protect(int slot, std::string_view plain) {
    ui::set_field(cfg.menus[slot].password, scrambled(plain));
  }
  // Menus after the three defaults up to n, named ~D, ~E, ...
  static void fill_catalogue(int n) {
    // Slot 3 becomes ~D with hot key d, and slot 15 becomes ~P with p. Slot 6 gets g, which Games
    // has already, so hot keys are not unique in a filled catalogue.
    for (int i = 3; i < n; ++i) {
      const std::string name = "~" + std::string(1, static_cast<char>('A' + i));
      ui::set_field(cfg.menus[i].name, name);
      ui::set_field(config::menu_names[i], name);
      cfg.menus[i].hot_key = static_cast<char>('a' + i);
    }
    config::rebuild_menu_hot_keys();
  }
};

TEST_F(CatalogueEditTest, TheActionListAndTheMenuListStartWhereTheyShould) {
  // True when the command was still waiting with the script used up; its list is then on the
  // screen for the checks below.
  EXPECT_TRUE(runs_out_of_input([] { settings::edit_menus_command(); }));
  EXPECT_EQ(ui::key_loop.current_topic, "anmenu");
  EXPECT_NE(row(3).substr(31, 22).find(" CHANGE MENUS "), std::string::npos);
  const std::array<std::string_view, 4> lines = {"Add new Menu", "Edit existing Menu",
                                                 "Delete a Menu", "Passwords"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(row(4 + i).substr(33, lines[i].size()), lines[i]);
    // The first line carries the highlight, so its hot letter is not in the accent colour.
    if (i > 0) EXPECT_EQ(attr(33, 4 + i), cfg.DropDownColors.accent) << lines[i];
  }
  EXPECT_EQ(attr(40, 4), cfg.DropDownColors.highlight);

  // The menu list starts on the default menu, here Utilities.
  cfg.default_menu = UTILS;
  push_text("e");
  EXPECT_TRUE(runs_out_of_input([] { settings::edit_menus_command(); }));
  EXPECT_EQ(ui::key_loop.current_topic, "pickmenu");
  EXPECT_NE(row(5).substr(30, 19).find(" MENUS "), std::string::npos);
  EXPECT_EQ(row(6).substr(32, 12), "Applications");
  EXPECT_EQ(row(8).substr(32, 5), "Games");
  // The bottom border, 1 + 17 + 1 = 19 columns, comes right after the third menu: the box is as
  // tall as the catalogue.
  EXPECT_EQ(row(9).substr(30, 19), "\xC0" + std::string(17, '\xC4') + "\xD9");
  EXPECT_EQ(attr(40, 7), cfg.DropDownColors.highlight);
  EXPECT_EQ(attr(40, 6), cfg.DropDownColors.text);
}

// Counted from 0, Edit is action 1 and starts on slot 1, Delete is 2 and starts on slot 2, and
// Passwords is 3, past the last slot, so it starts on 2.
TEST_F(CatalogueEditTest, WithoutTheDefaultMenuTheListStartsOnTheActionsNumber) {
  ui::set_field(cfg.default_menu_record.name, "~Gone");
  cfg.default_menu = -1;
  struct Case {
    const char* action;
    int expected;  // the menu Enter chooses
  };
  // Passwords is the fourth action; with three menus the list stops at the last.
  for (const Case& c : {Case{"e", UTILS}, Case{"d", GAMES}, Case{"p", GAMES}}) {
    SCOPED_TRACE(c.action);
    protect(c.expected, "pw");  // the password prompt shows which menu was chosen
    run(std::string(c.action) + "\r\x1b");
    EXPECT_TRUE(was_shown(" ENTER PASSWORD "));
    // Only the expected menu may be protected, or the prompt would not tell which one was chosen.
    cfg.menus[c.expected].password = {};
  }
}

// The hot key is the character after the first ~, in lower case. The title drops every ~ and
// centres the rest in 23 columns with an odd blank on the right: "My Tools" has 8 letters, so 7
// blanks go before it and 8 after. A name keeps 16 characters, the ~ included, so the final f is
// lost.
TEST_F(CatalogueEditTest, AddingAMenuTakesItsHotKeyAndBuildsItsTitle) {
  struct Case {
    const char* typed;
    const char* name;
    char hot_key;
    const char* title;
  };
  for (const Case& c :
       {Case{"~My Tools", "~My Tools", 'm', "[       My Tools        ]"},
        Case{"~Big ~Games", "~Big ~Games", 'b', "[       Big Games       ]"},
        Case{"s~Ystem", "s~Ystem", 'y', "[        sYstem         ]"},
        Case{"~1234567890abcdef", "~1234567890abcde", '1', "[    1234567890abcde    ]"}}) {
    SCOPED_TRACE(c.typed);
    reset_catalogue();
    // The last Enter answers the password prompt with nothing, which leaves the menu unprotected.
    run(std::string("a") + c.typed + "\rtools\r\r");
    const config::MenuEntry& added = cfg.menus[3];
    EXPECT_EQ(name_of(3), c.name);
    EXPECT_EQ(added.hot_key, c.hot_key);
    EXPECT_EQ(ui::field_text(added.title), c.title);
    EXPECT_EQ(ui::field_text(added.data_file), "TOOLS");
    EXPECT_EQ(ui::field_text(added.password), "");
    EXPECT_EQ(ui::field_text(added.help_topic), "cmenus");
    EXPECT_EQ(pull_down_text(3), c.name);
    EXPECT_EQ(hot_keys(), std::string("aug") + c.hot_key);
    EXPECT_EQ(config::count_menus(), 4);
    // Only the name was proved: the data file comes with the first save.
    EXPECT_FALSE(exists("TOOLS.OPT"));
  }
}

TEST_F(CatalogueEditTest, ANameWithoutAHotLetterIsReadAgain) {
  // A ~ at the end marks no letter, so it is refused like a name without one.
  for (const char* refused : {"Tools", "Tools~", ""}) {
    SCOPED_TRACE(refused);
    reset_catalogue();
    const int beeps = beep_count();
    run(std::string("a") + refused + "\r" + std::string(CLOSE_BOX) + "~Tools\rTOOLS\r\r");
    EXPECT_GT(beep_count(), beeps) << "\" Must specify Hot Key ( ~ ). \"";
    EXPECT_EQ(name_of(3), "~Tools");
    EXPECT_EQ(cfg.menus[3].hot_key, 't');
  }
}

TEST_F(CatalogueEditTest, AnAbandonedAddLeavesTheCatalogueAsItWas) {
  // Esc at the name, at the data file, after a refused name and in the action list. Up to the data
  // file nothing is stored; Esc at the later password prompt still adds the menu.
  for (const std::string keys :
       {std::string("a\x1b"), std::string("a~Tools\r\x1b"),
        std::string("a\r") + std::string(CLOSE_BOX) + "\x1b", std::string("\x1b")}) {
    SCOPED_TRACE(keys);
    run(keys);
    EXPECT_EQ(config::count_menus(), 3);
    EXPECT_EQ(pull_down_text(3), "");
    EXPECT_EQ(hot_keys(), "aug");
    EXPECT_EQ(ui::prompt_dialog->open, false);
  }
}

TEST_F(CatalogueEditTest, TheSixteenthMenuIsTheLast) {
  fill_catalogue(16);
  run("a");
  EXPECT_TRUE(was_shown(" Maximum number of menus exist. "));
  EXPECT_EQ(config::count_menus(), 16);

  // Frees the last slot by hand, in the record and in the pull-down's copy, before the hot keys
  // are rebuilt.
  cfg.menus[15] = {};
  config::menu_names[15] = {};
  config::rebuild_menu_hot_keys();
  run("a~Zip\rZIP\r\r");
  EXPECT_EQ(config::count_menus(), 16);
  EXPECT_EQ(pull_down_text(15), "~Zip");
  EXPECT_EQ(hot_keys(), "augdefghijklmnoz");

  // The pointer reaches the list's sixteenth line, below its usual range.
  platform::fake::push_text("d");
  // The list's first menu is on row 6, so the sixteenth is on 6 + 15 = 21.
  platform::fake::click(35, 21);
  // The script is empty because the letter and the click are queued already, in that order.
  run("");
  EXPECT_EQ(config::count_menus(), 15);
  EXPECT_EQ(pull_down_text(15), "");
  EXPECT_EQ(hot_keys(), "augdefghijklmno");
  // Afterwards the pointer keeps to its usual rows: a click that low is lost.
  platform::fake::click(35, 21);
  EXPECT_TRUE(runs_out_of_input([] { settings::edit_menus_command(); }));
}

TEST_F(CatalogueEditTest, AnExistingDataFileIsUsedOnlyWhenTheUserSaysSo) {
  struct Case {
    const char* answer;
    const char* data_file;
  };
  // No, or Esc, reads the name again; the second name is new.
  for (const Case& c : {Case{"y", "QXAPPS"}, Case{"n", "FRESH"}, Case{"\x1b", "FRESH"}}) {
    SCOPED_TRACE(c.answer);
    reset_catalogue();
    // Only y goes straight on to the password; the other answers need a second file name first.
    run(std::string("a~New\rqxapps\r") + c.answer + (c.answer[0] == 'y' ? "" : "FRESH\r") + "\r");
    EXPECT_EQ(ui::field_text(cfg.menus[3].data_file), c.data_file);
    // Saying yes only takes the name over; the entries in the file are still there after the
    // command.
    EXPECT_EQ(read_file("QXAPPS.OPT"), "QX40OPT" + fixture::opt_entry("Editor", "EDIT.EXE"));
  }

  // The Enters choose the highlighted menu and keep its name and data file. That file exists, so
  // the question comes up for a menu's own file too.
  push_text("e\r\r\r");
  EXPECT_TRUE(runs_out_of_input([] { settings::edit_menus_command(); }));
  EXPECT_EQ(ui::key_loop.current_topic, "filexist");
  EXPECT_NE(shown_row(9).substr(22, 34).find(" File already exists "), std::string::npos);
  EXPECT_EQ(shown_row(10).substr(24, 25), "This file already exists.");
  EXPECT_EQ(shown_row(11).substr(24, 31), "Would you like to overwrite it?");
  EXPECT_EQ(shown_row(13).substr(33, 9), "Yes or No");
  // The grid has 80 cells to a row with the attribute in the high byte; this is the Y of "Yes" at
  // column 33, row 13.
  EXPECT_EQ(platform::fake::shown_grid()[13 * 80 + 33] >> 8, cfg.ErrorColors.accent);
}

TEST_F(CatalogueEditTest, ADataFileThatCannotBeMadeIsReadAgain) {
  // A directory of that name makes creating the file fail.
  make_dir("BAD.OPT");
  const int beeps = beep_count();
  // The blank name is read again without an error box, so no closing key follows it.
  run("a~New\rBAD\r" + std::string(CLOSE_BOX) + "   \rGOOD\r\r");
  EXPECT_GT(beep_count(), beeps) << "\" Unable to create file. \"";
  EXPECT_EQ(ui::field_text(cfg.menus[3].data_file), "GOOD");
  // Trying whether the file can be made must not leave it behind.
  EXPECT_FALSE(exists("GOOD.OPT"));
}

TEST_F(CatalogueEditTest, ANewMenuGetsAPasswordOnlyWhenItIsConfirmed) {
  struct Case {
    const char* keys;  // after the name and the data file
    std::string stored;
  };
  // The menu is added in every case; only a password typed the same way twice is stored. Blanks
  // count as no password.
  for (const Case& c : {Case{"pw\rpw\r", scrambled("pw")}, Case{"pw\rpx\r", ""},
                        Case{"pw\r\x1b", ""}, Case{"  \r", ""}, Case{"\x1b", ""},
                        // The key after the tenth character ends the field and is dropped.
                        Case{"0123456789x0123456789y", scrambled("0123456789")}}) {
    SCOPED_TRACE(c.keys);
    reset_catalogue();
    run(std::string("a~Safe\rSAFE\r") + c.keys);
    EXPECT_EQ(name_of(3), "~Safe");
    EXPECT_EQ(ui::field_text(cfg.menus[3].password), c.stored);
  }
}

TEST_F(CatalogueEditTest, EditingAProtectedMenuAsksItsPasswordAndKeepsIt) {
  protect(UTILS, "key");
  // Three wrong tries end the command.
  run("eu" + std::string("bad\r") + std::string(CLOSE_BOX) + "bad\r" + std::string(CLOSE_BOX) +
      "bad\r" + std::string(CLOSE_BOX));
  EXPECT_EQ(name_of(UTILS), "~Utilities");
  run("eu\x1b");
  EXPECT_EQ(name_of(UTILS), "~Utilities");

  // No Enter follows the data file: a menu that has a password is not asked for a new one.
  run("eukey\r~Tools\rTOOLS\r");
  EXPECT_EQ(name_of(UTILS), "~Tools");
  EXPECT_EQ(ui::field_text(cfg.menus[UTILS].title), "[         Tools         ]");
  EXPECT_EQ(ui::field_text(cfg.menus[UTILS].data_file), "TOOLS");
  // The help topic stays that of Utilities, while an added menu gets "cmenus".
  EXPECT_EQ(ui::field_text(cfg.menus[UTILS].help_topic), "umenus");
  EXPECT_EQ(ui::field_text(cfg.menus[UTILS].password), scrambled("key"));
  EXPECT_EQ(pull_down_text(UTILS), "~Tools");
  EXPECT_EQ(hot_keys(), "atg");
}

TEST_F(CatalogueEditTest, TheCurrentMenusEntriesGoToItsNewDataFile) {
  menudata::items = {};
  ui::set_field(menudata::items[0].description, "Editor");
  ui::set_field(menudata::items[0].path, "EDIT.EXE");
  // The index of the last entry, so 0 means one entry in memory.
  menudata::menu_state.last_index = 0;
  run("ea~Apps\rNEWAPPS\r\r");
  // The edit changes only where the current menu's entries will go. This save writes them to the
  // new file, and the old file stays.
  menudata::save_items();
  EXPECT_EQ(read_file("NEWAPPS.OPT"), "QX40OPT" + fixture::opt_entry("Editor", "EDIT.EXE"));
  EXPECT_TRUE(exists("QXAPPS.OPT"));
}

TEST_F(CatalogueEditTest, DeletingAMenuMovesTheLaterOnesDownAndRemovesItsFile) {
  write_file("QXUTIL.BAK", "old");
  menudata::menu_state.current_menu = GAMES;
  cfg.default_menu = GAMES;
  shell::pull_downs[shell::MENUS_PULL_DOWN - 1].entry_selection = 3;
  // A copy, not a reference: the delete moves other records into these slots.
  const config::MenuEntry games = cfg.menus[GAMES];
  run("du");
  EXPECT_EQ(config::count_menus(), 2);
  EXPECT_EQ(cfg.menus[1].name, games.name);
  EXPECT_EQ(cfg.menus[1].title, games.title);
  EXPECT_EQ(cfg.menus[1].data_file, games.data_file);
  EXPECT_EQ(name_of(2), "");
  EXPECT_EQ(pull_down_text(1), "~Games");
  EXPECT_EQ(pull_down_text(2), "");
  EXPECT_EQ(hot_keys(), "ag");
  EXPECT_FALSE(exists("QXUTIL.OPT"));
  EXPECT_TRUE(exists("QXUTIL.BAK"));
  EXPECT_EQ(shell::pull_downs[shell::MENUS_PULL_DOWN - 1].entry_selection, 1);
  // The current and the default menu are still Games.
  EXPECT_EQ(menudata::menu_state.current_menu, 1);
  EXPECT_EQ(config::default_menu_entry().name, games.name);
  EXPECT_FALSE(ui::prompt_dialog->open);

  // Games never had a data file; a deleted default menu stays the default
  // only as the record it was.
  menudata::menu_state.current_menu = APPS;
  cfg.default_menu = 1;
  run("dg");
  EXPECT_EQ(config::count_menus(), 1);
  EXPECT_EQ(hot_keys(), "a");
  EXPECT_EQ(cfg.default_menu, -1);
  EXPECT_EQ(config::default_menu_entry().name, games.name);
  EXPECT_TRUE(exists("QXAPPS.OPT"));
}

TEST_F(CatalogueEditTest, SomeMenusCannotBeDeleted) {
  protect(UTILS, "key");
  run("da");
  EXPECT_TRUE(was_shown(" You may not delete current MENU. "));
  // Esc at the password and Esc in the menu list both leave the menu and its file alone.
  run("du\x1b");
  run("d\x1b");
  EXPECT_EQ(config::count_menus(), 3);
  EXPECT_TRUE(exists("QXAPPS.OPT"));
  EXPECT_TRUE(exists("QXUTIL.OPT"));
  EXPECT_FALSE(ui::prompt_dialog->open);

  run("dukey\r");
  EXPECT_EQ(config::count_menus(), 2);
  EXPECT_FALSE(exists("QXUTIL.OPT"));
}

TEST_F(CatalogueEditTest, PasswordsAreAddedChangedAndRemoved) {
  run("pgnew\rnew\r");  // a new password is typed twice
  EXPECT_EQ(ui::field_text(cfg.menus[GAMES].password), scrambled("new"));
  EXPECT_EQ(ui::key_loop.current_topic, "password");

  struct Case {
    std::string keys;  // after the old password
    std::string stored;
  };
  for (const Case& c :
       {Case{"\x1b", scrambled("new")}, Case{"other\rother\r", scrambled("other")}, Case{"\r", ""},
        // A second typing that differs, or Esc there, changes nothing.
        Case{"other\rohter\r" + std::string(CLOSE_BOX), scrambled("new")},
        Case{"other\r\x1b", scrambled("new")}}) {
    SCOPED_TRACE(c.keys);
    // Set again for each case, because the one before may have changed or removed the password.
    protect(GAMES, "new");
    push_text("pgnew\r");
    EXPECT_TRUE(runs_out_of_input([] { settings::edit_menus_command(); }));
    EXPECT_NE(shown_row(2).find(" Add - Delete - Change  Password "), std::string::npos);
    EXPECT_EQ(shown_row(3).substr(18, 5), "Games");
    EXPECT_EQ(shown_row(3).substr(45, 10), std::string(10, ' ')) << "the password is not shown";
    // The run above was cut off while waiting, so its dialog is still open and has to be closed
    // before the command runs again.
    ui::window_close(*ui::prompt_dialog);
    run("pgnew\r" + c.keys);
    EXPECT_EQ(ui::field_text(cfg.menus[GAMES].password), c.stored);
  }

  // A wrong old password, or Esc, changes nothing.
  protect(GAMES, "new");
  run("pg\x1b");
  // An empty answer counts as a wrong try, so these are the three that end the command.
  run("pg\r" + std::string(CLOSE_BOX) + "x\r" + std::string(CLOSE_BOX) + "y\r" +
      std::string(CLOSE_BOX));
  run("p\x1b");
  EXPECT_EQ(ui::field_text(cfg.menus[GAMES].password), scrambled("new"));
  EXPECT_FALSE(ui::prompt_dialog->open);
}

TEST_F(CatalogueEditTest, HelpShowsTheCommandsTopicNotThePullDowns) {
  // Static so that the handler can set it without a capture.
  static std::string topic;
  ui::key_loop.hot_key_code = platform::KEY_F1;
  ui::key_loop.hot_key_handler = [] { topic = help::topic_to_show(); };
  // From the Settings pull-down, F1 in the command's first list.
  push_text("e");
  platform::fake::push_key(platform::KEY_F1);
  push_text("\x1b");
  // The e opens Edit Menus from the pull-down, F1 arrives in its action list, and Esc leaves. The
  // pull-down is still underneath, so its own topic could be picked up by mistake.
  shell::open_menu_bar(shell::SETTINGS_PULL_DOWN);
  EXPECT_EQ(topic, "anmenu");
  EXPECT_EQ(platform::fake::pending_events(), 0u);
}

}  // namespace
