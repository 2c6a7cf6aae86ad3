#include "settings/settings.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "config/config.h"
#include "fixture/data_files.h"
#include "help/help_viewer.h"
#include "launch/after_run.h"
#include "launch/blanker.h"
#include "menudata/menu_state.h"
#include "platform/drives.h"
#include "platform/fake.h"
#include "platform/keys.h"
#include "settings/about_box.h"
#include "shell/menu_bar.h"
#include "ui/fixed_text.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/prompt_dialog.h"

namespace {

using config::cfg;
using fixture::shown_row;
using fixture::was_shown;
using platform::fake::push_key;
using platform::fake::push_text;
using ui::field_text;

constexpr int UTILS = 1;
constexpr int GAMES = 2;

// The prompt dialog's line is screen row 4 (0-based 3); its interior starts
// at column 18 (0-based 17).
std::string prompt_field(int x, int length) {
  return shown_row(3).substr(static_cast<std::size_t>(16 + x), static_cast<std::size_t>(length));
}

class SettingsTest : public DataFilesTest {
 protected:
  void SetUp() override {
    DataFilesTest::SetUp();
    config::set_default_config();
    config::rebuild_menu_hot_keys();
    ASSERT_TRUE(ui::create_prompt_dialog());
    ui::mouse.mouse_present = ui::detect_mouse();
    ui::standard_mouse_setup();
  }
  void TearDown() override {
    ui::prompt_dialog.reset();
    DataFilesTest::TearDown();
  }
};

// F1 records the page the help viewer would show.
struct HelpProbe {
  static inline std::vector<std::string> topics;
  static void record() { topics.emplace_back(help::topic_to_show()); }
  HelpProbe() {
    topics.clear();
    ui::key_loop.hot_key_code = platform::function_key(1);
    ui::key_loop.hot_key_handler = record;
  }
};

TEST_F(SettingsTest, DefaultMenuStartsOnTheCurrentOneAndEscKeepsIt) {
  struct Case {
    std::vector<platform::KeyCode> keys;
    int expected;
  };
  const Case cases[] = {
      {{platform::KEY_ESC}, GAMES},
      {{platform::KEY_ENTER}, GAMES},
      {{platform::KEY_DOWN, platform::KEY_ENTER}, 0},  // wraps from the last menu
      {{'u'}, UTILS},
  };
  for (const Case& c : cases) {
    cfg.default_menu = GAMES;
    for (platform::KeyCode key : c.keys) push_key(key);
    settings::choose_default_menu();
    EXPECT_EQ(cfg.default_menu, c.expected);
  }
  EXPECT_TRUE(was_shown(" MENUS "));
}

// The list of a full catalogue reaches below the pointer's usual range,
// which is widened while the list is open and narrowed again afterwards
// (the pointer cannot press outside it).
TEST_F(SettingsTest, TheLastMenuOfAFullCatalogueCanBeClicked) {
  for (int i = 3; i < config::MAX_MENUS; ++i) {
    const std::string name = "~" + std::string(1, static_cast<char>('h' + i)) + " menu";
    ui::set_field(cfg.menus[static_cast<std::size_t>(i)].name, name);
    cfg.menus[static_cast<std::size_t>(i)].hot_key = name[1];
  }
  config::rebuild_menu_hot_keys();
  platform::fake::click(35, 21);  // line 16 of the list
  settings::choose_default_menu();
  EXPECT_EQ(cfg.default_menu, config::MAX_MENUS - 1);

  platform::fake::click(35, 21);  // outside the usual range: never arrives
  EXPECT_TRUE(runs_out_of_input([] { ui::get_key(); }));
}

TEST_F(SettingsTest, ASavedDefaultMenuIsTheOneReadAtTheNextStart) {
  push_key('g');
  settings::choose_default_menu();
  settings::save_settings();
  cfg = {};
  ASSERT_EQ(config::load_config(config::CONFIG_FILE), 1);
  EXPECT_EQ(ui::field_text(config::default_menu_entry().name), "~Games");
}

TEST_F(SettingsTest, CommandsStartedFromThePullDownShowTheirOwnHelpTopics) {
  menudata::menu_state.no_menu_loaded = 0;
  const HelpProbe probe;
  // F1 on the pull-down's first entry, then in Default Menu's list.
  push_key(platform::function_key(1));
  push_text("m");
  push_key(platform::function_key(1));
  push_key(platform::KEY_ESC);
  shell::open_menu_bar(shell::SETTINGS_PULL_DOWN);
  // F1 at both questions of Blanking.
  push_text("b");
  push_key(platform::function_key(1));
  push_text("4\r");
  push_key(platform::function_key(1));
  push_key(platform::KEY_ESC);
  shell::open_menu_bar(shell::SETTINGS_PULL_DOWN);
  EXPECT_EQ(HelpProbe::topics, (std::vector<std::string>{"colors", "pickmenu", "btime", "bname"}));
  EXPECT_EQ(platform::fake::pending_events(), 0u);
}

TEST_F(SettingsTest, BlankingStoresAnAcceptedTimeAndPath) {
  struct Case {
    std::string_view name;
    platform::KeyCode first;  // pushed before the typed keys; 0 none
    std::string_view typed;   // "\r" Enter, "\x1b" Esc, "\t" Tab
    int minutes;
    std::string program;
  };
  const Case cases[] = {
      // A Linux name keeps the case it is typed in.
      {"time and path", 0, "7\r~/bin/Saver.sh\r", 7, "~/bin/Saver.sh"},
      {"empty time is off", platform::KEY_DEL, "\r\r", 0, "OLD.EXE"},
      {"Esc at the time", 0, "9\x1b", 3, "OLD.EXE"},
      {"Esc at the path keeps the time", 0, "5\rnew\x1b", 5, "OLD.EXE"},
      {"blanks give no program", 0, "2\r   \r", 2, ""},
      // Up accepts the text and Tab leaves it, but only Enter goes on.
      {"other keys read again", platform::KEY_UP, "8\t\r\r", 3, "OLD.EXE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cfg.blank_minutes = 3;
    cfg.screen_program = "OLD.EXE";
    if (c.first != 0) push_key(c.first);
    push_text(c.typed);
    settings::set_blanking();
    EXPECT_EQ(cfg.blank_minutes, c.minutes);
    EXPECT_EQ(cfg.screen_program, c.program);
    EXPECT_EQ(platform::fake::pending_events(), 0u);
    EXPECT_FALSE(ui::prompt_dialog->open);
  }
}

// The range message is an error box: it chirps, goes by itself, and the
// time is read again with the setting unchanged until a valid one comes.
TEST_F(SettingsTest, ABlankingTimeAboveTenIsRefusedAndReadAgain) {
  cfg.blank_minutes = 3;
  const int beeps = platform::fake::beep_count();
  push_text("11\r");
  platform::fake::pause(4000);
  push_key(platform::KEY_ESC);
  settings::set_blanking();
  EXPECT_EQ(platform::fake::beep_count(), beeps + 1);
  EXPECT_EQ(cfg.blank_minutes, 3);
  EXPECT_EQ(prompt_field(20, 2), "11");  // read again in the dialog, as typed

  push_text("11\r");
  platform::fake::pause(4000);
  push_text("10\r");
  push_key(platform::KEY_ESC);
  settings::set_blanking();
  EXPECT_EQ(cfg.blank_minutes, 10);
  EXPECT_EQ(platform::fake::pending_events(), 0u);
}

// The key loop's blanker reads the settings as they are at each pass: a key
// after 61 idle seconds only ends the blanking, unless the blanker is off.
TEST_F(SettingsTest, TheBlankingTimeSetHereDrivesTheBlanker) {
  launch::start_place.start_drive = platform::current_drive();
  launch::start_place.start_dir = platform::current_dir();
  struct Case {
    std::string_view typed;
    std::string_view keys;  // typed after the idle time
    platform::KeyCode delivered;
  };
  const Case cases[] = {{"1\r\x1b", "bc", 'c'}, {"0\r\x1b", "b", 'b'}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ui::key_loop.idle_check = nullptr;
    push_text(c.typed);
    settings::set_blanking();
    ui::key_loop.idle_check = &launch::screen_blanker;
    ui::key_loop.last_activity = ui::now_seconds();
    platform::fake::pause(61'000);
    push_text(c.keys);
    EXPECT_EQ(ui::get_key(), c.delivered);
    EXPECT_EQ(platform::fake::pending_events(), 0u);
  }
}

TEST_F(SettingsTest, AutoSaveFollowsTheFirstLetterOfTheAnswer) {
  struct Case {
    std::uint16_t stored;
    std::vector<platform::KeyCode> keys;
    std::string shown;  // the field at the last wait
    std::uint16_t expected;
  };
  const Case cases[] = {
      {0, {'y', platform::KEY_ENTER}, "Y  ", 1},
      {1, {'N', platform::KEY_ENTER}, "N  ", 0},
      {1, {'x', 'y', platform::KEY_ENTER}, "XY ", 0},
      {1, {platform::KEY_ESC}, "YES", 1},
      {0, {platform::KEY_ESC}, "NO ", 0},
      {5, {platform::KEY_ESC}, "NO ", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    cfg.auto_save = c.stored;
    for (platform::KeyCode key : c.keys) push_key(key);
    settings::set_auto_save();
    EXPECT_EQ(prompt_field(20, 3), c.shown);
    EXPECT_EQ(cfg.auto_save, c.expected);
    EXPECT_FALSE(ui::prompt_dialog->open);
  }
  EXPECT_EQ(ui::key_loop.current_topic, "asave");
}

TEST_F(SettingsTest, AboutShowsItsTextsUntilAnyKeyOrClick) {
  // Every row but the clock's.
  const auto rows = [] {
    std::vector<std::string> text;
    for (int r = 0; r < platform::SCREEN_ROWS - 1; ++r) text.push_back(row(r));
    return text;
  };
  const std::vector<std::string> before = rows();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    if (i == 0) push_key(platform::KEY_ESC);
    if (i == 1) push_key('q');
    if (i == 2) platform::fake::click(40, 12);
    settings::show_about();
    // Interior (1,1) is screen column 15, row 7 (0-based 14, 6).
    EXPECT_NE(shown_row(5).find(" QUANDEL! "), std::string::npos);
    EXPECT_EQ(shown_row(7).substr(33, 12), "Version 4.03");
    EXPECT_EQ(shown_row(8).substr(29, 9), "Compiled ");
    // The box's own build date (this test may be compiled on another day),
    // 10 or 11 characters long.
    const std::string date = settings::build_date();
    EXPECT_EQ(shown_row(8).substr(38, date.size()), date);
    EXPECT_EQ(shown_row(17).substr(19, 40), "Memory swapping menued program launcher.");
    EXPECT_EQ(platform::fake::shown_grid()[7 * platform::SCREEN_COLS + 33] >> 8,
              cfg.HelpColors.text);
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(platform::fake::pending_events(), 0u);
  }
}

TEST_F(SettingsTest, AboutCentresEveryLineInTheBox) {
  push_key(platform::KEY_ESC);
  settings::show_about();
  // The interior: screen columns 15 to 64, rows 7 to 20 (0-based 14, 6).
  int lines = 0;
  for (int r = 6; r <= 19; ++r) {
    const std::string interior = shown_row(r).substr(14, 50);
    const std::size_t first = interior.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    ++lines;
    const std::size_t right = interior.size() - 1 - interior.find_last_not_of(' ');
    EXPECT_LE(first > right ? first - right : right - first, 1u)
        << "row " << r + 1 << ": \"" << interior << '"';
    EXPECT_GE(right, 1u) << "row " << r + 1 << " touches the frame";
  }
  EXPECT_EQ(lines, 10);
}

TEST(BuildDateText, TheDayLosesItsPadding) {
  EXPECT_EQ(settings::build_date_text("Jan  5 2027"), "Jan 5 2027");
  EXPECT_EQ(settings::build_date_text("Dec 22 2026"), "Dec 22 2026");
}

}  // namespace
