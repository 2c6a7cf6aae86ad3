/*
 * Checks how menu entries travel between .OPT files and the item table. The load tests put a file
 * on disk, run load_menu_data on it and compare the table, menu_state and the screen; the save
 * tests fill the table and compare the bytes on disk. An entry is four lines, and the first one
 * follows the seven-character signature without a line break. The last fixture rewrites the file
 * after loading it, so that a save meets contents it does not know. Keys and clicks are queued
 * before the call that reads them.
 */
#include "menudata/menu_file.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <optional>
#include <random>
#include <string>

#include "config/config.h"
#include "fixture/data_files.h"
#include "menudata/items.h"
#include "menudata/menu_state.h"
#include "menudata/password.h"
#include "platform/keys.h"
#include "ui/fixed_text.h"
#include "ui/mouse.h"
#include "ui/prompt_dialog.h"

namespace {

using fixture::opt_entry;
using fixture::was_shown;
using menudata::items;
using ui::field_text;

constexpr int APPS = 0;  // catalogue slot of "QXAPPS"
constexpr int UTILS = 1;

// Loaded descriptions are held padded with blanks to 22 characters, so expected values pass
// through here before they are compared.
std::string pad(std::string text) {
  text.resize(22, ' ');
  return text;
}

// Builds a password as the configuration holds it: up to ten scrambled bytes and a final NUL. The
// array starts zeroed, so a shorter text is ended too.
std::array<char, 11> scrambled(std::string_view plain) {
  std::array<char, 11> field{};
  ui::set_field(field, plain);
  menudata::scramble_password(field.data());
  return field;
}

class MenuFileTest : public DataFilesTest {
 protected:
  void SetUp() override {
    DataFilesTest::SetUp();
    config::set_default_config();
  }
  // Fills a slot without any file. The description is padded as loading would leave it, but the
  // password is stored as given, so callers pass bytes that are already scrambled. last_index is
  // not touched: a caller must set it, or a save will not count the new entry.
  void put_item(int slot, std::string_view description, std::string_view path,
                std::string_view parameters = "", std::string_view password = "") {
    ui::set_field(items[slot].description, pad(std::string(description)));
    ui::set_field(items[slot].path, path);
    ui::set_field(items[slot].parameters, parameters);
    ui::set_field(items[slot].password, password);
  }
  // Replaces the file of the APPS menu and loads it. The result is that of load_menu_data: 1 for a
  // loaded menu, 0 for a file that is missing or has no signature, 27 for Esc at the password and
  // -1 when the password is refused.
  int load(std::string_view file) {
    write_file("QXAPPS.OPT", file);
    return menudata::load_menu_data(APPS);
  }
};

TEST_F(MenuFileTest, LoadsTheEntriesAndDrawsThem) {
  // Starting from another menu shows that the load itself makes APPS the current one.
  menudata::menu_state.current_menu = UTILS;
  ASSERT_EQ(load("QX40OPT" + opt_entry("Editor", "C:\\BIN\\EDIT.EXE", "-x README", "\xA1\xB2") +
                 opt_entry("Shell", "C:\\COMMAND.COM")),
            1);
  EXPECT_EQ(menudata::menu_state.last_index, 1);
  EXPECT_EQ(menudata::menu_state.current_menu, APPS);
  EXPECT_EQ(menudata::menu_state.no_menu_loaded, 0);
  EXPECT_EQ(ui::field_text(items[0].description), pad("Editor"));
  EXPECT_EQ(ui::field_text(items[0].path), "C:\\BIN\\EDIT.EXE");
  EXPECT_EQ(ui::field_text(items[0].parameters), "-x README");
  EXPECT_EQ(ui::field_text(items[0].password), "\xA1\xB2");
  EXPECT_EQ(ui::field_text(items[1].parameters), "");
  // "[A]" at column 12 of row 7 in the accent colour, the description from column 16.
  EXPECT_EQ(row(6).substr(11, 26), "[A] " + pad("Editor"));
  EXPECT_EQ(attr(11, 6), 0x1E);
  EXPECT_EQ(attr(15, 6), 0x1B);
  EXPECT_EQ(row(7).substr(11, 9), "[B] Shell");
  EXPECT_EQ(row(5).substr(27, 25), "[      APPLICATIONS     ]");
}

TEST_F(MenuFileTest, TheSignatureAloneIsAnEmptyMenu) {
  // An old entry in slot 0 shows that loading an empty menu also wipes what was there.
  put_item(0, "Old", "OLD.EXE");
  menudata::menu_state.last_index = 0;
  EXPECT_EQ(load("QX40OPT"), 1);
  EXPECT_EQ(menudata::menu_state.last_index, -1);
  EXPECT_EQ(menudata::menu_state.no_menu_loaded, 0);
  EXPECT_EQ(ui::field_text(items[0].path), "");
}

TEST_F(MenuFileTest, AMissingFileGivesZeroWithoutABox) {
  menudata::menu_state.current_menu = UTILS;
  menudata::menu_state.last_index = 3;
  // The failed load still empties the table and draws the new title, but current_menu stays at
  // UTILS. Callers must therefore go by the result and not by what is on screen.
  EXPECT_EQ(menudata::load_menu_data(APPS), 0);
  EXPECT_EQ(menudata::menu_state.last_index, -1);
  EXPECT_EQ(menudata::menu_state.current_menu, UTILS);
  EXPECT_EQ(platform::fake::waits(), 0);
  // The chosen menu's title is over the empty window.
  EXPECT_EQ(row(5).substr(27, 25), "[      APPLICATIONS     ]");
}

TEST_F(MenuFileTest, AFileWithoutTheSignatureIsNotAMenuDataFile) {
  const std::string entry = opt_entry("Editor", "EDIT.EXE");
  // The signature must match exactly: lower case, six characters instead of seven, an empty file,
  // a line break inside it and a wrong last character are each refused.
  for (const std::string& file : {"qx40opt" + entry, std::string("QX40OP"), std::string(),
                                  "QX4\nOPT" + entry, "QX40OPX" + entry}) {
    SCOPED_TRACE(file);
    menudata::menu_state.current_menu = UTILS;
    EXPECT_EQ(load(file), 0);
    EXPECT_TRUE(was_shown(" Not a proper .OPT file. "));
    EXPECT_EQ(menudata::menu_state.current_menu, UTILS);
    EXPECT_EQ(menudata::menu_state.last_index, -1);
  }
}

// Files this program never writes: what loading makes of them.
TEST_F(MenuFileTest, DamagedLinesLoadCutToTheirFields) {
  struct Case {
    const char* what;
    std::string file;
    int last_index;
    std::string description, path, parameters, password;  // of the last entry
  };
  // Thirty entries are four more than the table holds. Loading keeps E0 to E25, so last_index is
  // 25, and still returns 1.
  std::string many = "QX40OPT";
  for (int i = 0; i < 30; ++i) many += opt_entry("E" + std::to_string(i), "P");
  // An overlong line is cut to its field and the rest of it is skipped, not read as the next
  // field: 70 characters of path become 60, and 15 of password become 10. The case with a NUL
  // passes its length, 21, because a string built from the literal alone would end at the NUL.
  const Case cases[] = {
      {"more than 26 entries", many, 25, pad("E25"), "P", "", ""},
      {"long lines",
       "QX40OPT" + opt_entry(std::string(30, 'd'), std::string(70, 'p'), std::string(61, 'a'),
                             std::string(15, 'w')),
       0, std::string(22, 'd'), std::string(60, 'p'), std::string(60, 'a'), std::string(10, 'w')},
      {"CR LF lines", "QX40OPTEd\r\nE.EXE\r\n-a\r\npw\r\n", 0, pad("Ed"), "E.EXE", "-a", "pw"},
      {"a last line without LF", "QX40OPTEd\nE.EXE\n-a\npw", 0, pad("Ed"), "E.EXE", "-a", "pw"},
      {"missing last lines", "QX40OPT" + opt_entry("A", "A.EXE") + "Ed\nE.EXE", 1, pad("Ed"),
       "E.EXE", "", ""},
      {"a NUL inside a line", std::string("QX40OPTEd\0it\nE.EXE\n\n\n", 21), 0, pad("Ed"), "E.EXE",
       "", ""},
      {"one LF after the signature", "QX40OPT\n", 0, pad(""), "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(load(c.file), 1);
    ASSERT_EQ(menudata::menu_state.last_index, c.last_index);
    // Checking the last entry is enough to notice a line that slipped: one extra or missing line
    // would shift the fields after it. A single LF after the signature already counts as an entry
    // with empty fields, while the signature alone gives none.
    const auto& item = items[c.last_index];
    EXPECT_EQ(ui::field_text(item.description), c.description);
    EXPECT_EQ(ui::field_text(item.path), c.path);
    EXPECT_EQ(ui::field_text(item.parameters), c.parameters);
    EXPECT_EQ(ui::field_text(item.password), c.password);
  }
}

// A field that ended in CR would be saved as a CR LF line and read back
// without it: loading drops such CRs, so load, save and load agree.
TEST_F(MenuFileTest, CrsThatEndAFieldAreDroppedSoASaveLoadsBackTheSame) {
  struct Case {
    const char* what;
    std::string file;
    std::string description, path, parameters, password;
  };
  // Only CRs at the end of the stored field go. "-a\r \r" loses its last CR and keeps the first,
  // because a blank follows it; in a description that blank is mere padding, so there the CR
  // before it goes too. In the cut path the CR is character 60, so it becomes the last one kept
  // and is dropped, leaving 59.
  const Case cases[] = {
      {"a CR before a blank", "QX40OPTA\r \nC:\\A.EXE\n\n\n", pad("A"), "C:\\A.EXE", "", ""},
      {"two CRs before the LF", "QX40OPTEd\r\r\nE.EXE\r\r\n-a\r \r\n\n", pad("Ed"), "E.EXE",
       "-a\r ", ""},
      {"a CR inside a field", "QX40OPTA\rB\nX\rY.EXE\n\n\n", pad("A\rB"), "X\rY.EXE", "", ""},
      {"a CR where the field is cut", "QX40OPTEd\n" + std::string(59, 'p') + "\rxyz\n\n\n",
       pad("Ed"), std::string(59, 'p'), "", ""},
      {"a CR before a NUL", std::string("QX40OPTEd\nE.EXE\r\0junk\n\n\n", 24), pad("Ed"), "E.EXE",
       "", ""},
      {"a CR ending the file", "QX40OPTEd\nE.EXE\n-a\npw\r", pad("Ed"), "E.EXE", "-a", "pw"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(load(c.file), 1);
    // The first pass checks the file as given, the second what the program's own save made of it.
    // Both must give the same fields.
    for (int pass = 0; pass < 2; ++pass) {
      ASSERT_EQ(menudata::menu_state.last_index, 0);
      EXPECT_EQ(ui::field_text(items[0].description), c.description);
      EXPECT_EQ(ui::field_text(items[0].path), c.path);
      EXPECT_EQ(ui::field_text(items[0].parameters), c.parameters);
      EXPECT_EQ(ui::field_text(items[0].password), c.password);
      ASSERT_EQ(menudata::save_menu_data("QXAPPS"), 1);
      ASSERT_EQ(menudata::load_menu_data(APPS), 1);
    }
  }
}

// Checks the table against its limits after an arbitrary file. A failed ASSERT leaves just this
// helper, which is enough to keep the loop from indexing outside the table.
void expect_within_limits() {
  ASSERT_GE(menudata::menu_state.last_index, -1);
  ASSERT_LE(menudata::menu_state.last_index, 25);
  for (int i = 0; i <= menudata::menu_state.last_index; ++i) {
    // Loading pads the description, so its length must be exactly 22, while the other fields may
    // be shorter.
    EXPECT_EQ(ui::field_text(items[i].description).size(), 22u);
    EXPECT_LE(ui::field_text(items[i].path).size(), 60u);
    EXPECT_LE(ui::field_text(items[i].parameters).size(), 60u);
    EXPECT_LE(ui::field_text(items[i].password).size(), 10u);
  }
}

TEST_F(MenuFileTest, AFileCutAtAnyLengthLoadsItsWholeLines) {
  const std::string file = "QX40OPT" + opt_entry("Editor", "C:\\EDIT.EXE", "-x", "\xA1\xB2") +
                           opt_entry("Shell", "C:\\COMMAND.COM", "/c dir");
  for (std::size_t length = 0; length <= file.size(); ++length) {
    SCOPED_TRACE(length);
    const int result = load(file.substr(0, length));
    // The signature takes seven characters. A shorter cut is refused, and a cut at exactly seven
    // is a valid menu without entries.
    EXPECT_EQ(result, length >= 7 ? 1 : 0);
    expect_within_limits();
    // Every field read is a prefix of the one written.
    if (menudata::menu_state.last_index >= 0)
      EXPECT_EQ(std::string("C:\\EDIT.EXE").find(ui::field_text(items[0].path)), 0u);
  }
}

TEST_F(MenuFileTest, GarbageAfterTheSignatureLoadsWithinTheLimits) {
  // The fixed seed makes every run use the same files, so a round that fails can be repeated from
  // its traced number.
  std::mt19937 random(7);
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    std::string file = "QX40OPT";
    const int length = static_cast<int>(random() % 6000);
    // One byte in lf_chance is forced to LF. At 1 the file is nothing but line breaks and
    // overflows the table with empty entries; near 100 the lines are mostly longer than their
    // fields.
    const unsigned lf_chance = 1 + random() % 100;
    for (int i = 0; i < length; ++i)
      file += random() % lf_chance == 0 ? '\n' : static_cast<char>(random());
    ASSERT_EQ(load(file), 1);
    expect_within_limits();
  }
}

TEST_F(MenuFileTest, AProtectedMenuAsksItsPasswordFirst) {
  config::cfg.menus[APPS].password = scrambled("Open");
  write_file("QXAPPS.OPT", "QX40OPT" + opt_entry("New", "NEW.EXE"));
  put_item(0, "Old", "OLD.EXE");
  menudata::menu_state.last_index = 0;
  menudata::menu_state.current_menu = UTILS;

  platform::fake::push_key(platform::KEY_ESC);
  // Esc gives 27 and not the -1 of a refusal, so a caller can tell the two apart.
  EXPECT_EQ(menudata::load_menu_data(APPS), 27);
  // Each refusal shows an error box; the next try is typed after it closed.
  for (int i = 0; i < 3; ++i) {
    // Case counts, so "open" does not match "Open". The pause outlasts the error box; without it
    // the next try could be taken as the key that closes the box.
    platform::fake::push_text("open\r");
    platform::fake::pause(4000);
  }
  EXPECT_EQ(menudata::load_menu_data(APPS), -1);
  // The password comes before any change: after Esc and a refusal the old menu and its entries are
  // still in place.
  EXPECT_EQ(menudata::menu_state.current_menu, UTILS);
  EXPECT_EQ(menudata::menu_state.last_index, 0);
  EXPECT_EQ(ui::field_text(items[0].path), "OLD.EXE");

  platform::fake::push_text("Open\r");
  EXPECT_EQ(menudata::load_menu_data(APPS), 1);
  EXPECT_EQ(menudata::menu_state.current_menu, APPS);
  EXPECT_EQ(ui::field_text(items[0].path), "NEW.EXE");
}

TEST_F(MenuFileTest, SavesFourLinesPerEntryAndReloadsTheSame) {
  put_item(0, "Abc", "C:\\ABC.EXE");
  // The password fills all ten bytes, and the two blanks inside the description must survive,
  // unlike the padding at its end.
  put_item(1, "Two  words", "C:\\TWO.BAT", "-p 1", "\xA1\xB2\xC3\xD4\xE5\xF6\x87\x98\xA9\xBA");
  menudata::menu_state.last_index = 1;
  menudata::menu_state.data_modified = true;
  ASSERT_EQ(menudata::save_menu_data("QXAPPS"), 1);
  EXPECT_FALSE(menudata::menu_state.data_modified);
  const std::string expected =
      "QX40OPTAbc\nC:\\ABC.EXE\n\n\nTwo  words\nC:\\TWO.BAT\n-p 1\n"
      "\xA1\xB2\xC3\xD4\xE5\xF6\x87\x98\xA9\xBA\n";
  EXPECT_EQ(read_file("QXAPPS.OPT"), expected);
  // No file existed before this save, so there was nothing to keep as a backup.
  EXPECT_FALSE(exists("QXAPPS.BAK"));

  menudata::clear_item_table();
  ASSERT_EQ(menudata::load_menu_data(APPS), 1);
  EXPECT_EQ(menudata::menu_state.last_index, 1);
  EXPECT_EQ(ui::field_text(items[0].description), pad("Abc"));
  // The table now holds descriptions padded by loading. Saving must strip the blanks again, or the
  // file would grow and differ from the expected bytes.
  ASSERT_EQ(menudata::save_menu_data("QXAPPS"), 1);
  EXPECT_EQ(read_file("QXAPPS.OPT"), expected);
  EXPECT_EQ(read_file("QXAPPS.BAK"), expected);
}

TEST_F(MenuFileTest, SavingTwiceKeepsTheFileBeforeTheSecondSaveAsBackup) {
  put_item(0, "One", "ONE.EXE");
  menudata::menu_state.last_index = 0;
  ASSERT_EQ(menudata::save_menu_data("QXAPPS"), 1);
  const auto first = read_file("QXAPPS.OPT");
  put_item(1, "Two", "TWO.EXE");
  menudata::menu_state.last_index = 1;
  ASSERT_EQ(menudata::save_menu_data("QXAPPS"), 1);
  EXPECT_EQ(read_file("QXAPPS.BAK"), first);
  // There is no trailer after the entries, so the new file is the old one with four lines added.
  EXPECT_EQ(read_file("QXAPPS.OPT"), *first + opt_entry("Two", "TWO.EXE"));
}

TEST_F(MenuFileTest, AnEmptyTableIsNotSaved) {
  write_file("QXAPPS.OPT", "QX40OPT" + opt_entry("One", "ONE.EXE"));
  menudata::menu_state.data_modified = true;
  // The result is -1 because nothing was written, yet data_modified is cleared, so the user is not
  // asked about these changes again. The file on disk keeps its entry.
  EXPECT_EQ(menudata::save_menu_data("QXAPPS"), -1);
  EXPECT_TRUE(was_shown(" Nothing to Save "));
  EXPECT_FALSE(menudata::menu_state.data_modified);
  EXPECT_EQ(read_file("QXAPPS.OPT"), "QX40OPT" + opt_entry("One", "ONE.EXE"));
  EXPECT_FALSE(exists("QXAPPS.BAK"));
}

TEST_F(MenuFileTest, AFailedSaveIsReportedAndKeepsTheChanges) {
  const std::string old_file = "QX40OPT" + opt_entry("One", "ONE.EXE");
  write_file("QXAPPS.OPT", old_file);
  // Recording the bytes as known makes the file count as unchanged on disk. Without this the save
  // could stop at the question about changed files before it reached the backup step tested here.
  menudata::menu_files.known["QXAPPS.OPT"] = {true, {old_file.begin(), old_file.end()}};
  make_dir("QXAPPS.BAK");  // the old file cannot become the backup
  put_item(0, "Two", "TWO.EXE");
  menudata::menu_state.last_index = 0;
  menudata::menu_state.data_modified = true;
  EXPECT_EQ(menudata::save_menu_data("QXAPPS"), -1);
  EXPECT_TRUE(was_shown(" Cannot open file."));
  EXPECT_TRUE(menudata::menu_state.data_modified);
  EXPECT_EQ(read_file("QXAPPS.OPT"), old_file);
}

TEST_F(MenuFileTest, FindsTheFileWhateverItsCase) {
  // The file has a lower-case name, while opt_file_name gives the upper-case one, so loading has
  // to find it by comparing names without case.
  write_file("qxapps.opt", "QX40OPT" + opt_entry("Lower", "L.EXE"));
  ASSERT_EQ(menudata::load_menu_data(APPS), 1);
  EXPECT_EQ(ui::field_text(items[0].path), "L.EXE");
  EXPECT_EQ(menudata::opt_file_name("QXAPPS"), "QXAPPS.OPT");
}

}  // namespace

namespace {

// The menu loaded with entry "Mine" added on screen, while an editor has
// given its file another entry.
class ChangedOnDiskTest : public MenuFileTest {
 protected:
  const std::string original = "QX40OPT" + opt_entry("One", "ONE.EXE");
  // Built from original, so it must stay declared after it: members are initialised in the order
  // of their declaration.
  const std::string theirs = original + opt_entry("Theirs", "THEIRS.EXE");

  void SetUp() override {
    MenuFileTest::SetUp();
    ASSERT_TRUE(ui::create_prompt_dialog());
    prepare();
  }
  // Sets the scene again for each answer, since the one before may have changed the file, the
  // table and the backup. The order matters: loading makes the original contents known, and
  // writing the other version afterwards is what makes them out of date.
  void prepare() {
    std::filesystem::remove(path("QXAPPS.BAK"));
    ASSERT_EQ(load(original), 1);
    put_item(1, "Mine", "MINE.EXE");
    menudata::menu_state.last_index = 1;
    menudata::menu_state.data_modified = true;
    write_file("QXAPPS.OPT", theirs);
  }
  std::string mine() const { return original + opt_entry("Mine", "MINE.EXE"); }
};

TEST_F(ChangedOnDiskTest, TheUserIsAskedAndEachAnswerKeepsWhatItSays) {
  // Letters count in either case. Overwriting returns 1; reloading and cancelling both return -1,
  // because in neither case were the entries on screen written.
  const struct {
    platform::KeyCode key;
    int result;
    bool file_is_mine, entries_are_theirs;
  } answers[] = {
      {'o', 1, true, false},
      {'R', -1, false, true},
      {'c', -1, false, false},
      {platform::KEY_ESC, -1, false, false},
  };
  for (const auto& a : answers) {
    SCOPED_TRACE(a.key);
    prepare();
    platform::fake::push_key('x');  // not an answer: the bell, and the question stays
    platform::fake::push_key(a.key);
    EXPECT_EQ(menudata::save_menu_data("QXAPPS"), a.result);
    EXPECT_TRUE(was_shown(" Menu file changed on disk "));
    EXPECT_EQ(read_file("QXAPPS.OPT"), a.file_is_mine ? mine() : theirs);
    // Overwriting still loses nothing: the other editor's version becomes the backup. The other
    // answers make no backup at all.
    EXPECT_EQ(read_file("QXAPPS.BAK"), a.file_is_mine ? std::optional(theirs) : std::nullopt);
    EXPECT_EQ(ui::field_text(items[1].description), pad(a.entries_are_theirs ? "Theirs" : "Mine"));
    // Overwriting and reloading leave table and file alike, so the flag is cleared. After
    // cancelling, the entries are still unsaved and the flag must stay.
    EXPECT_EQ(menudata::menu_state.data_modified, a.key != 'o' && a.key != 'R');
    if (a.entries_are_theirs) EXPECT_EQ(row(7).substr(11, 10), "[B] Theirs");
    // What the answer leaves is known: the next save asks nothing.
    if (a.key == 'o' || a.key == 'R') {
      EXPECT_EQ(menudata::save_menu_data("QXAPPS"), 1);
      EXPECT_EQ(platform::fake::pending_events(), 0u);
    }
  }
}

// A click on an answer word answers as its letter does, from the word's
// first cell to its last; a click beside the words rings the bell.
TEST_F(ChangedOnDiskTest, AClickOnAnAnswerWordAnswers) {
  // The columns are the first and last letter of each word: Overwrite covers 24 to 32, Reload 36
  // to 41 and Cancel 45 to 50.
  const struct {
    int col;
    bool file_is_mine, entries_are_theirs;
  } clicks[] = {{24, true, false}, {32, true, false},  {36, false, true},
                {41, false, true}, {45, false, false}, {50, false, false}};
  ui::mouse.mouse_present = ui::detect_mouse();
  ui::standard_mouse_setup();
  for (const auto& c : clicks) {
    SCOPED_TRACE("column " + std::to_string(c.col));
    prepare();
    // Counted before the clicks are read. The two that miss, one in the gap at column 33 and one a
    // row too high, must add exactly two beeps.
    const int beeps = platform::fake::beep_count();
    platform::fake::click(33, 3);     // between Overwrite and Reload
    platform::fake::click(c.col, 2);  // the row above the words
    platform::fake::click(c.col, 3);
    EXPECT_EQ(menudata::save_menu_data("QXAPPS"), c.file_is_mine ? 1 : -1);
    EXPECT_EQ(platform::fake::beep_count(), beeps + 2);
    EXPECT_EQ(read_file("QXAPPS.OPT"), c.file_is_mine ? mine() : theirs);
    EXPECT_EQ(ui::field_text(items[1].description), pad(c.entries_are_theirs ? "Theirs" : "Mine"));
  }
}

TEST_F(ChangedOnDiskTest, WithNobodyToAskTheFileIsLeftAndTheEntriesGoBesideIt) {
  // With false as second argument no question is asked. The result is still -1, since QXAPPS.OPT
  // itself was not saved, though the entries are kept in a file numbered beside it.
  EXPECT_EQ(menudata::save_menu_data("QXAPPS", false), -1);
  EXPECT_FALSE(was_shown(" Menu file changed on disk "));
  EXPECT_EQ(read_file("QXAPPS.OPT"), theirs);
  EXPECT_EQ(read_file("QXAPPS-1.OPT"), mine());
  EXPECT_FALSE(exists("QXAPPS.BAK"));
  // back() on an empty list is undefined, so the test has to stop here if nothing was reported.
  ASSERT_FALSE(platform::saved_beside().empty());
  EXPECT_NE(platform::saved_beside().back().find(path("QXAPPS-1.OPT")), std::string::npos);
}

}  // namespace
