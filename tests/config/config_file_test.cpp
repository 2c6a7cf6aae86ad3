/*
 * Compares QUANDEL4.CNF byte for byte with files built here by hand, and checks what loading,
 * saving and the defaults do to cfg, the global settings. Most tests write a file, load it, look
 * at cfg and menu_names, and some save again to compare the bytes or the backup. Loading returns 1
 * when the magic is right, however short or odd the rest, and 0 otherwise; saving returns 1, or -1
 * when the file was not written. Because cfg outlives a load, tests that load several files clear
 * it in between, so that no value left from the round before can pass for a loaded one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "config/config.h"
#include "fixture/data_files.h"
#include "menudata/menu_state.h"
#include "platform/fake.h"
#include "shell/startup.h"
#include "ui/fixed_text.h"
#include "ui/prompt_dialog.h"

namespace {

using config::cfg;
using fixture::menu_record;
using fixture::was_shown;
using ui::field_text;

// Builds the string byte by byte, so zeros are kept where a plain literal would end at the first
// one. Values are cut to 8 bits.
std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}

// Five attributes as the file stores them: 16-bit little-endian words.
std::string color_words(std::initializer_list<int> attrs) {
  // Five attributes make 10 bytes: 0x19 becomes 19 00. The high byte is fixed at zero, so an
  // attribute must fit in 0xFF.
  std::string out;
  for (int a : attrs) out += bytes({a, 0});
  return out;
}

// A record is 77 bytes: name 17, title 26, data file 13, password 11 and help topic 9, each with
// room for its NUL, and one byte for the hot key.
const std::string APPS =
    menu_record("~Applications", "[      APPLICATIONS     ]", "QXAPPS", 'a', "", "amenus");
const std::string UTILS =
    menu_record("~Utilities", "[   UTILITY  PROGRAMS   ]", "QXUTIL", 'u', "", "umenus");
const std::string GAMES =
    menu_record("~Games", "[  GAMES  GAMES  GAMES  ]", "QXGAME", 'g', "", "gmenus");

// In order: the magic (7 bytes), the default menu (77), auto save and blanking minutes, the screen
// program up to its NUL, the title and clock colours, six colour sets of 10 bytes, then the
// catalogue. An empty screen program is stored as NONE; the explicit length 5 keeps its NUL in the
// string.
const std::string DEFAULT_FILE =
    "QX40CNF" + APPS + bytes({1, 3}) + std::string("NONE\0", 5) + bytes({0x5E, 0x17}) +
    color_words({0x19, 0, 0, 0, 0}) + color_words({0x31, 0x30, 0x34, 0x1E, 0x31}) +
    color_words({0x70, 0x71, 0x71, 0x20, 0x74}) + color_words({0x1B, 0x1F, 0x1C, 0x0E, 0x1E}) +
    color_words({0x30, 0x3B, 0x3F, 0x31, 0x1B}) + color_words({0x4E, 0x47, 0x4E, 0x47, 0x47}) +
    APPS + UTILS + GAMES;

// A file with a value other than the default in every part; n = 12.
const std::string PROGRAM = "C:\\SAVER.EXE";
const std::string WORK = menu_record("~Work", "[         WORK          ]", "WORK", 'w', "\xC1\xD2");
// The parts before the catalogue end at 149 + 12 = 161, and four menus bring the file to 161 + 4 *
// 77 = 469 bytes. Each colour set starts with its own value, 0x21 to 0x26, so that two sets read
// in the wrong order would show.
const std::string CUSTOM_FILE =
    "QX40CNF" + WORK + bytes({0, 7}) + PROGRAM + '\0' + bytes({0x12, 0x34}) +
    color_words({0x21, 1, 2, 3, 4}) + color_words({0x22, 1, 2, 3, 4}) +
    color_words({0x23, 1, 2, 3, 4}) + color_words({0x24, 1, 2, 3, 4}) +
    color_words({0x25, 1, 2, 3, 4}) + color_words({0x26, 1, 2, 3, 4}) + WORK + UTILS +
    menu_record("~Tools", "[         TOOLS         ]", "TOOLS", 't') + GAMES;

class ConfigFileTest : public DataFilesTest {
 protected:
  // Clears memory after writing, so that what a test then finds was put there by the load and not
  // by the longer or shorter file before it.
  void write_prefix(const std::string& file, std::size_t length) {
    write_file("QUANDEL4.CNF", file.substr(0, length));
    cfg = {};
    config::menu_names = {};
  }
};

TEST_F(ConfigFileTest, DefaultsAreSavedByteForByte) {
  config::set_default_config();
  ASSERT_EQ(config::save_config(), 1);
  // The fixed parts take 149 bytes; the 4 are the letters of NONE, so three menus give 153 + 231 =
  // 384.
  EXPECT_EQ(DEFAULT_FILE.size(), 149u + 4 + 3 * 77);
  EXPECT_EQ(read_file("QUANDEL4.CNF"), DEFAULT_FILE);
  EXPECT_FALSE(exists("QUANDEL4.BAK"));
  // The empty screen program stays empty in memory.
  EXPECT_EQ(cfg.screen_program, "");
}

// ScreenColors.border stays 0x55 because the defaults set only some fields; a caller that wants a
// blank start must clear cfg first.
TEST_F(ConfigFileTest, DefaultsFillTheFirstThreeSlotsAndKeepTheRest) {
  cfg.menus[3] = cfg.menus[0];
  ui::set_field(cfg.menus[3].name, "~Mine");
  cfg.ScreenColors.border = 0x55;
  config::set_default_config();
  EXPECT_EQ(ui::field_text(cfg.menus[2].name), "~Games");
  EXPECT_EQ(cfg.menus[2].hot_key, 'g');
  EXPECT_EQ(ui::field_text(cfg.menus[3].name), "~Mine");
  EXPECT_EQ(cfg.ScreenColors.text, 0x19);
  EXPECT_EQ(cfg.ScreenColors.border, 0x55);
  EXPECT_EQ(ui::field_text(config::menu_names[1]), "~Utilities");
  // After the defaults the default entry is the first slot itself, so a change to one changes the
  // other. After a load it is the record at the front of the file, which can differ from the first
  // slot.
  EXPECT_EQ(&config::default_menu_entry(), &cfg.menus[0]);
}

TEST_F(ConfigFileTest, LoadsEveryPartAndSavesTheSameBytes) {
  write_file("QUANDEL4.CNF", CUSTOM_FILE);
  ASSERT_EQ(config::load_config("QUANDEL4.CNF"), 1);
  EXPECT_EQ(ui::field_text(config::default_menu_entry().name), "~Work");
  // Bytes above 0x7F must come through a load unchanged.
  EXPECT_EQ(ui::field_text(config::default_menu_entry().password), "\xC1\xD2");
  EXPECT_EQ(cfg.auto_save, 0);
  EXPECT_EQ(cfg.blank_minutes, 7);
  EXPECT_EQ(cfg.screen_program, PROGRAM);
  EXPECT_EQ(cfg.TitleColors, 0x12);
  EXPECT_EQ(cfg.ClockColors, 0x34);
  EXPECT_EQ(cfg.ScreenColors.text, 0x21);
  EXPECT_EQ(cfg.DialogColors.text, 0x22);
  EXPECT_EQ(cfg.DropDownColors.text, 0x23);
  EXPECT_EQ(cfg.ProgramColors.text, 0x24);
  EXPECT_EQ(cfg.HelpColors.text, 0x25);
  EXPECT_EQ(cfg.ErrorColors.text, 0x26);
  EXPECT_EQ(cfg.ErrorColors.accent, 4);
  EXPECT_EQ(config::count_menus(), 4);
  EXPECT_EQ(ui::field_text(cfg.menus[2].data_file), "TOOLS");
  EXPECT_EQ(ui::field_text(config::menu_names[3]), "~Games");
  EXPECT_EQ(ui::field_text(config::menu_names[4]), "");

  ASSERT_EQ(config::save_config(), 1);
  EXPECT_EQ(read_file("QUANDEL4.CNF"), CUSTOM_FILE);
  // The backup is the file as it was before this save, which here held the same bytes.
  EXPECT_EQ(read_file("QUANDEL4.BAK"), CUSTOM_FILE);
}

TEST_F(ConfigFileTest, SavingTwiceKeepsTheFileBeforeTheSecondSaveAsBackup) {
  config::set_default_config();
  ASSERT_EQ(config::save_config(), 1);
  cfg.blank_minutes = 9;
  ASSERT_EQ(config::save_config(), 1);
  EXPECT_EQ(read_file("QUANDEL4.BAK"), DEFAULT_FILE);
  ASSERT_EQ(config::load_config("QUANDEL4.CNF"), 1);
  EXPECT_EQ(cfg.blank_minutes, 9);
}

TEST_F(ConfigFileTest, AFailedSaveIsReportedAndKeepsThePreviousFile) {
  config::set_default_config();
  ASSERT_EQ(config::save_config(), 1);
  make_dir("QUANDEL4.BAK");  // the old file cannot become the backup
  // Makes the new contents differ from the old, so that the last check can tell whether the file
  // was touched.
  cfg.blank_minutes = 9;
  EXPECT_EQ(config::save_config(), -1);
  EXPECT_TRUE(was_shown(" Cannot open file."));
  EXPECT_EQ(read_file("QUANDEL4.CNF"), DEFAULT_FILE);
}

// The answer comes from comparing the settings with those last loaded, saved or set as defaults,
// not from a flag raised by an edit. That is why undoing both edits gives false again.
TEST_F(ConfigFileTest, UnsavedChangesAreThoseTheFileLacks) {
  write_file("QUANDEL4.CNF", DEFAULT_FILE);
  ASSERT_EQ(config::load_config("QUANDEL4.CNF"), 1);
  EXPECT_FALSE(config::config_has_unsaved_changes());
  const std::uint16_t minutes = cfg.blank_minutes;
  cfg.blank_minutes = 9;
  ui::set_field(cfg.menus[3].name, "~Tools");  // a menu added
  EXPECT_TRUE(config::config_has_unsaved_changes());
  cfg.blank_minutes = minutes;
  cfg.menus[3] = {};
  EXPECT_FALSE(config::config_has_unsaved_changes()) << "the changes were undone";

  cfg.auto_save = 0;
  make_dir("QUANDEL4.BAK");  // the old file cannot become the backup
  EXPECT_EQ(config::save_config(), -1);
  EXPECT_TRUE(config::config_has_unsaved_changes()) << "a failed save keeps them";
  std::filesystem::remove(path("QUANDEL4.BAK"));
  EXPECT_EQ(config::save_config(), 1);
  EXPECT_FALSE(config::config_has_unsaved_changes());

  // Without a file the defaults are what it is taken to hold.
  config::set_default_config();
  // The file on disk still has auto save 0 while the defaults have 1, yet nothing counts as
  // unsaved: set_default_config makes the defaults the new base of comparison.
  EXPECT_FALSE(config::config_has_unsaved_changes());
}

TEST_F(ConfigFileTest, AMissingFileIsReportedAndChangesNothing) {
  cfg.blank_minutes = 5;
  EXPECT_EQ(config::load_config("QUANDEL4.CNF"), 0);
  EXPECT_TRUE(was_shown(" Cannot open QUANDEL4.CNF file."));
  EXPECT_EQ(cfg.blank_minutes, 5);
  EXPECT_EQ(config::count_menus(), 0);
}

// The magic is compared exactly, case included, and all 7 bytes must be there: a 6-byte file and
// an empty one fail as well. Despite the message, load_config does not fill in the defaults
// itself, so the catalogue stays empty.
TEST_F(ConfigFileTest, AFileWithoutTheMagicIsReportedAndChangesNothing) {
  const std::string rest = DEFAULT_FILE.substr(7);
  for (const std::string& file : {"qx40cnf" + rest, std::string("QX40CN"), std::string(),
                                  "QX4\nCNF" + rest, "QX40CNG" + rest}) {
    SCOPED_TRACE(file.substr(0, 7));
    write_file("QUANDEL4.CNF", file);
    cfg = {};
    EXPECT_EQ(config::load_config("QUANDEL4.CNF"), 0);
    EXPECT_TRUE(was_shown(" Not a valid config file - Using defaults. "));
    EXPECT_EQ(config::count_menus(), 0);
  }
}

TEST_F(ConfigFileTest, AScreenProgramBeginningWithNoneLoadsAsEmpty) {
  // 7 for the magic, 77 for the default menu and 2 for auto save and minutes. The tail starts 5
  // bytes later, after NONE and its NUL.
  const std::size_t program_at = 86;
  const std::string tail = DEFAULT_FILE.substr(program_at + 5);
  for (const auto& [stored, loaded] : {std::pair<std::string, std::string>{"NONE", ""},
                                       {"NONEXT.EXE", ""},
                                       {"C:\\NONE.EXE", "C:\\NONE.EXE"}}) {
    write_file("QUANDEL4.CNF", DEFAULT_FILE.substr(0, program_at) + stored + '\0' + tail);
    ASSERT_EQ(config::load_config("QUANDEL4.CNF"), 1);
    EXPECT_EQ(cfg.screen_program, loaded) << stored;
    // The error colours come last before the catalogue, so they are right only if reading went on
    // just after the stored name's NUL, whatever its length.
    EXPECT_EQ(cfg.ErrorColors.text, 0x4E) << stored;
  }
}

TEST_F(ConfigFileTest, OversizedPartsAreCutToTheirLimits) {
  std::string menus;
  for (int i = 0; i < 20; ++i)
    menus += menu_record("~" + std::string(1, static_cast<char>('A' + i)), "[x]", "M",
                         static_cast<char>('a' + i));
  // The name field is 17 bytes, so it now runs into the title with no NUL between; the load must
  // stop at 16 characters.
  std::string record = APPS;
  record.replace(0, 17, std::string(17, 'N'));  // a name without its NUL
  // The minutes are 200, which loads as 10, and the program has 200 letters, of which 79 are kept.
  // The 62 bytes from offset 91 are the title and clock colours and the six sets, 2 + 60.
  const std::string file = "QX40CNF" + record + bytes({1, 200}) + std::string(200, 'X') + '\0' +
                           DEFAULT_FILE.substr(91, 62) + menus;
  write_file("QUANDEL4.CNF", file);
  ASSERT_EQ(config::load_config("QUANDEL4.CNF"), 1);
  EXPECT_EQ(cfg.screen_program, std::string(79, 'X'));
  EXPECT_EQ(cfg.blank_minutes, 10);
  EXPECT_EQ(ui::field_text(config::default_menu_entry().name), std::string(16, 'N'));
  // Shows that the letters beyond the 79th were skipped and not read as colours.
  EXPECT_EQ(cfg.ErrorColors.border, 0x47);
  // Of the 20 menus "~A" to "~T" the first sixteen are kept, so "~P" is the last and the slot
  // after it stays empty.
  EXPECT_EQ(config::count_menus(), 16);
  EXPECT_EQ(ui::field_text(cfg.menus[15].name), "~P");
  EXPECT_EQ(ui::field_text(cfg.menus[16].name), "");
  EXPECT_EQ(ui::field_text(config::menu_names[16]), "");
}

// A file holds the catalogue it was saved with: slots after its last menu do
// not survive a reload (leaving the colour editor discards an added menu).
TEST_F(ConfigFileTest, ReloadingEndsTheCatalogueAtTheFilesLastMenu) {
  config::set_default_config();
  ASSERT_EQ(config::save_config(), 1);
  // The added menu is put in both cfg.menus and menu_names, since the load has to clear it from
  // both.
  cfg.menus[3] = cfg.menus[1];
  ui::set_field(cfg.menus[3].name, "~Added");
  ui::set_field(config::menu_names[3], "~Added");
  ASSERT_EQ(config::load_config("QUANDEL4.CNF"), 1);
  EXPECT_EQ(config::count_menus(), 3);
  EXPECT_EQ(ui::field_text(config::menu_names[3]), "");
}

// Every prefix of a valid file: the parts it holds whole are taken, the part
// it ends inside and everything after take their defaults.
TEST_F(ConfigFileTest, AFileCutAtAnyLengthLoadsWhatItHolds) {
  const std::size_t n = PROGRAM.size();
  for (std::size_t length = 0; length <= CUSTOM_FILE.size(); ++length) {
    SCOPED_TRACE(length);
    write_prefix(CUSTOM_FILE, length);
    const int result = config::load_config("QUANDEL4.CNF");
    if (length < 7) {
      EXPECT_EQ(result, 0);
      EXPECT_EQ(config::count_menus(), 0);
      continue;
    }
    ASSERT_EQ(result, 1);
    // Each limit is the offset where a part ends: 84 is 7 + 77, and 86 adds auto save and minutes.
    // The program counts only with its NUL, hence 87 + n, or 99; the clock byte ends at 101 and
    // the first colour set at 111.
    EXPECT_EQ(ui::field_text(config::default_menu_entry().name),
              length >= 84 ? "~Work" : "~Applications");
    EXPECT_EQ(cfg.blank_minutes, length >= 86 ? 7 : 3);
    EXPECT_EQ(cfg.screen_program, length >= 87 + n ? PROGRAM : "");
    EXPECT_EQ(cfg.ClockColors, length >= 89 + n ? 0x34 : 0x17);
    EXPECT_EQ(cfg.ScreenColors.text, length >= 99 + n ? 0x21 : 0x19);
    EXPECT_EQ(cfg.HelpColors.text, length >= 139 + n ? 0x25 : 0x30);
    EXPECT_EQ(cfg.ErrorColors.text, length >= 149 + n ? 0x26 : 0x4E);
    // A menu counts only when all its 77 bytes are there. With n = 12, 237 bytes hold none and
    // give the three default menus, while 238 hold one, and the catalogue is then that menu alone.
    const std::size_t records = length >= 149 + n ? (length - 149 - n) / 77 : 0;
    if (records == 0) {
      EXPECT_EQ(config::count_menus(), 3);
      EXPECT_EQ(ui::field_text(cfg.menus[0].name), "~Applications");
    } else {
      EXPECT_EQ(config::count_menus(), static_cast<int>(records));
      EXPECT_EQ(ui::field_text(cfg.menus[0].name), "~Work");
    }
    EXPECT_EQ(ui::field_text(config::menu_names[0]), ui::field_text(cfg.menus[0].name));
  }
}

// Whatever follows the magic, the record keeps its limits, and what was
// loaded is saved so that it loads back the same.
TEST_F(ConfigFileTest, GarbageAfterTheMagicLoadsWithinTheLimits) {
  // A fixed seed gives the same files on every run, so a failing round can be repeated.
  std::mt19937 random(20240115);
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    std::string file = "QX40CNF";
    const int length = static_cast<int>(random() % 2000);
    // About a third of the rounds add no extra zeros. In the others one byte in 1 to 200 is made
    // zero, so strings end early or run long; a chance of 1 makes the whole file zeros.
    const unsigned zero_chance = random() % 3 == 0 ? 0 : 1 + random() % 200;
    for (int i = 0; i < length; ++i)
      file += zero_chance != 0 && random() % zero_chance == 0 ? '\0' : static_cast<char>(random());
    write_file("QUANDEL4.CNF", file);
    cfg = {};
    ASSERT_EQ(config::load_config("QUANDEL4.CNF"), 1);
    EXPECT_LE(cfg.screen_program.size(), 79u);
    EXPECT_LE(cfg.blank_minutes, 10);
    for (const config::MenuEntry& e : cfg.menus) {
      EXPECT_LE(ui::field_text(e.name).size(), 16u);
      EXPECT_LE(ui::field_text(e.title).size(), 25u);
      EXPECT_LE(ui::field_text(e.data_file).size(), 12u);
      EXPECT_LE(ui::field_text(e.password).size(), 10u);
      EXPECT_LE(ui::field_text(e.help_topic).size(), 8u);
    }
    for (const ui::ColorSet* set : {&cfg.ScreenColors, &cfg.DialogColors, &cfg.DropDownColors,
                                    &cfg.ProgramColors, &cfg.HelpColors, &cfg.ErrorColors})
      for (std::uint16_t attr : {set->text, set->border, set->title, set->highlight, set->accent})
        EXPECT_LE(attr, 0xFF);
    // The first save may differ from the garbage, as values were cut to their limits. Only the two
    // saves are compared: once cut, the settings must no longer change.
    ASSERT_EQ(config::save_config(), 1);
    const auto saved = read_file("QUANDEL4.CNF");
    ASSERT_EQ(config::load_config("QUANDEL4.CNF"), 1);
    ASSERT_EQ(config::save_config(), 1);
    EXPECT_EQ(read_file("QUANDEL4.CNF"), saved);
  }
}

}  // namespace

namespace {

// Another launcher saved the settings with the second and third menus
// swapped while this one, showing the second menu, changed the blanking.
TEST_F(ConfigFileTest, SettingsChangedOnDiskAreOverwrittenOnlyAfterAskingOrLoadedAgain) {
  for (const platform::KeyCode answer : {platform::KeyCode{'O'}, platform::KeyCode{'R'}}) {
    SCOPED_TRACE(answer);
    config::set_default_config();
    ASSERT_EQ(config::save_config(), 1);
    std::swap(cfg.menus[1], cfg.menus[2]);
    // Written past save_config, so that this launcher does not know of the change and has to find
    // it out when it saves.
    const std::vector<std::uint8_t> theirs = config::config_bytes();
    write_file("QUANDEL4.CNF", theirs);
    ASSERT_TRUE(ui::create_prompt_dialog());
    // Puts this launcher's own order back in memory, with QXUTIL in slot 1 again.
    config::set_default_config();
    config::config_file.reloaded = shell::after_config_reload;
    menudata::menu_state.current_menu = 1;  // QXUTIL
    cfg.blank_minutes = 9;
    // The answer is queued first because save_config asks and waits for the key before it returns.
    platform::fake::push_key(answer);
    // Overwriting saves and returns 1, with the other launcher's file kept as backup. Reloading
    // writes nothing and returns -1, the result of a failed save too, and the change to 9 minutes
    // is lost.
    EXPECT_EQ(config::save_config(), answer == 'O' ? 1 : -1);
    EXPECT_TRUE(was_shown(" Settings file changed on disk "));
    if (answer == 'O') {
      EXPECT_EQ(read_file("QUANDEL4.BAK"), std::string(theirs.begin(), theirs.end()));
      EXPECT_EQ(cfg.blank_minutes, 9);
    } else {
      // Their catalogue, with the menu on screen followed to its new slot.
      EXPECT_EQ(read_file("QUANDEL4.CNF"), std::string(theirs.begin(), theirs.end()));
      EXPECT_EQ(cfg.blank_minutes, 3);
      EXPECT_EQ(ui::field_text(cfg.menus[1].data_file), "QXGAME");
      EXPECT_EQ(menudata::menu_state.current_menu, 2);
      EXPECT_FALSE(config::config_has_unsaved_changes());
    }
    // The menu state is global, so the slot chosen here would otherwise carry over to the next
    // round and to later tests.
    menudata::reset_menudata_state();
  }
}

}  // namespace
