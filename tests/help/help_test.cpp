/*
 * Builds small help files from plain text, loads them with help::load_help and checks the page
 * index in help_state, the F1 hot key and the pages drawn on the fake screen. write_help scrambles
 * the text and puts the file where the loader looks, so it has to come before the load. The index
 * and key_loop are global, and a second load in the same test replaces the first one's pages. The
 * viewer tests queue their keys first and then call get_key or the main loop, which pass F1 to the
 * hot key handler.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "config/config.h"
#include "fixture/case_name.h"
#include "help/help_file.h"
#include "help/help_files.h"
#include "help/help_viewer.h"
#include "platform/data_dir.h"
#include "platform/fake.h"
#include "shell/menu_bar.h"
#include "shell/screen_fixture.h"
#include "shell/startup.h"
#include "ui/keyboard.h"
#include "ui/screen.h"

namespace {

namespace fake = platform::fake;
using help_files::help_file;
using help_files::page;

// The data directory is pointed at a folder of the test's own, so the pageless help file installed
// for the whole program cannot stand in for one that a test left out on purpose.
class HelpTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    saved_data_dir_ = platform::data_dir();
    platform::set_data_dir(path("installed"));
  }
  // The data directory is global to the program and outlives the fixture, so the saved one goes
  // back for the tests that follow.
  void TearDown() override {
    platform::set_data_dir(saved_data_dir_);
    ScreenTest::TearDown();
  }

  void write_help(std::string_view plain, std::string_view name = "QUANDEL4.HLP") {
    write_file(name, help_files::scrambled(plain));
  }
  // The index may be one past the last page: after a load of five pages, topic(5) is the entry
  // that ends the table.
  static const help::HelpTopic& topic(int i) {
    return help::help_state.help_topics[static_cast<std::size_t>(i)];
  }
  static bool f1_installed() {
    return ui::key_loop.hot_key_handler == help::show_help &&
           ui::key_loop.hot_key_code == platform::KEY_F1;
  }

 private:
  std::string saved_data_dir_;
};

// Covers the odd forms a page may take: text after the closing brace is ignored, "9x" reads as row
// 9, and a name of 13 letters is cut to 10.
TEST_F(HelpTest, IndexGivesEachPageItsNameSizeTextAndWindow) {
  const std::string long_line(40, 'x');
  write_help("QXHELP40\n" +
             page("{small}", "10", "5", {"first line", "second", "third one here 18!"}) +
             page("{wide}", "0", "000", {long_line}) + page("{main}extra", "3", "4", {}) +
             page("{abcdefghijklm}", "7", "9x", {"cut"}) +
             // The last page runs to the end of the file, its last line without a line feed.
             page("{last}", "2", "2", {"one"}) + "two");
  help::load_help("QUANDEL4.HLP");
  EXPECT_TRUE(f1_installed());
  ASSERT_EQ(help::help_state.topic_count, 5);
  // Width is the longest line plus 2, but 20 for the shorter pages; right is left + width and
  // bottom is top + lines + 2. For "wide", 40 letters give width 42, column 0 and row "000" become
  // 1, so right is 1 + 42 = 43 and bottom 1 + 1 + 2 = 4.
  struct Expected {
    const char* name;
    int lines, width, left, top, right, bottom;
  } expected[] = {
      {"small", 3, 20, 10, 5, 30, 10}, {"wide", 1, 42, 1, 1, 43, 4},
      {"main", 0, 20, 3, 4, 23, 6},    {"abcdefghij", 1, 20, 7, 9, 27, 12},
      {"last", 2, 20, 2, 2, 22, 6},
  };
  for (int i = 0; i < 5; ++i) {
    const Expected& e = expected[i];
    SCOPED_TRACE(e.name);
    const help::HelpTopic& t = topic(i);
    EXPECT_STREQ(t.name.data(), e.name);
    EXPECT_EQ(t.line_count, e.lines);
    EXPECT_EQ(t.width, e.width);
    ASSERT_TRUE(t.window);
    EXPECT_EQ(t.window->left, e.left);
    EXPECT_EQ(t.window->top, e.top);
    EXPECT_EQ(t.window->right, e.right);
    EXPECT_EQ(t.window->bottom, e.bottom);
    EXPECT_EQ(t.window->frame_style, ui::SingleLine);
    EXPECT_STREQ(t.window->title_text, " Help ");
    EXPECT_EQ(t.window->shadow, 1);
  }
  EXPECT_EQ(topic(5).name[0], '\0') << "the table is ended by an empty name";
  EXPECT_EQ(help::help_page_lines(topic(0)),
            (std::vector<std::string_view>{"first line", "second", "third one here 18!"}));
  EXPECT_EQ(help::help_page_lines(topic(4)), (std::vector<std::string_view>{"one", "two"}));
  // The text offset is a position in the file, just after the row line.
  EXPECT_EQ(topic(0).text_offset, std::string_view("QXHELP40\n{small}\n10\n5\n").size());
}

TEST_F(HelpTest, StrayLinesNamelessPagesAndWhatFollowsTheEndAreLeftOut) {
  // The explicit length 4 keeps the NUL inside the header; a plain literal would end there and
  // leave "{". A name that starts with NUL counts as empty, so "kept" becomes topic 0.
  write_help("QXHELP40\nnot a header\n" + page("{}", "1", "1", {"nameless"}) +
             page(std::string("{\0x}", 4), "1", "1", {"NUL first"}) +
             page("{kept}", "1", "1", {"text"}) + "{end}\n" + page("{after}", "1", "1", {}));
  help::load_help("QUANDEL4.HLP");
  ASSERT_EQ(help::help_state.topic_count, 1);
  EXPECT_STREQ(topic(0).name.data(), "kept");
  EXPECT_EQ(help::find_help_topic("after"), nullptr);
}

// Names count from p0, so p99 is the hundredth page and p100 the one too many. The surplus page is
// dropped without rejecting the file, and F1 still works.
TEST_F(HelpTest, OnlyTheFirstHundredPagesAreIndexed) {
  std::string pages;
  for (int i = 0; i < 101; ++i) pages += page("{p" + std::to_string(i) + "}", "1", "1", {"x"});
  write_help(help_file(pages));
  help::load_help("QUANDEL4.HLP");
  EXPECT_EQ(help::help_state.topic_count, 100);
  EXPECT_NE(help::find_help_topic("p99"), nullptr);
  EXPECT_EQ(help::find_help_topic("p100"), nullptr);
  EXPECT_TRUE(f1_installed());
}

struct BadFileCase {
  const char* name;
  std::string plain;  // empty: no file at all
  const char* message;
};

// A column or row has to start with a digit: "x1", " 1" and an empty line are refused, whereas
// "9x" in the index test passes as 9.
const BadFileCase bad_file_cases[] = {
    {"missing", "", " Help file not found! "},
    {"signature", "QXHELP41\n" + page("{a}", "1", "1", {}), " Invalid HELP file "},
    {"short", "QXHE", " Invalid HELP file "},
    {"column", "QXHELP40\n" + page("{a}", "x1", "1", {}), " Corrupted help file "},
    {"row", "QXHELP40\n" + page("{a}", "1", " 1", {}), " Corrupted help file "},
    {"cut after the header", "QXHELP40\n{a}\n5\n", " Corrupted help file "},
    // A good page first: the damage later still rejects the whole file.
    {"second page", help_file(page("{a}", "1", "1", {"ok"}) + page("{b}", "", "1", {})),
     " Corrupted help file "},
};

class BadHelpFileTest : public HelpTest, public testing::WithParamInterface<BadFileCase> {};

// A failed load leaves nothing half done. In the "second page" row, page "a" is sound, yet it
// cannot be found afterwards and the count is 0.
TEST_P(BadHelpFileTest, IsReportedAndLeavesF1AnOrdinaryKey) {
  const BadFileCase& c = GetParam();
  // With nothing written, the "missing" row relies on the fixture's data directory holding no help
  // file either.
  if (!c.plain.empty()) write_help(c.plain);
  help::load_help("QUANDEL4.HLP");
  EXPECT_TRUE(fixture::was_shown(c.message));
  EXPECT_EQ(ui::key_loop.hot_key_handler, nullptr);
  EXPECT_EQ(help::help_state.topic_count, 0);
  EXPECT_EQ(help::find_help_topic("a"), nullptr);
  EXPECT_TRUE(help::help_state.help_file.empty()) << "the file is closed";
}

INSTANTIATE_TEST_SUITE_P(Help, BadHelpFileTest, testing::ValuesIn(bad_file_cases),
                         fixture::CaseName());

TEST_F(HelpTest, TheInstalledFileServesWhenTheCurrentDirectoryHasNone) {
  write_help(help_file(page("{installed}", "1", "1", {})), "installed/QUANDEL4.HLP");
  help::load_help("QUANDEL4.HLP");
  EXPECT_NE(help::find_help_topic("installed"), nullptr);
  // A file in the current directory comes first.
  write_help(help_file(page("{local}", "1", "1", {})));
  // This load builds the index anew instead of adding to it, so "installed" is gone although its
  // file is still in the data directory.
  help::load_help("QUANDEL4.HLP");
  EXPECT_NE(help::find_help_topic("local"), nullptr);
  EXPECT_EQ(help::find_help_topic("installed"), nullptr);
}

TEST_F(HelpTest, StartUpLoadsTheHelpAfterTheConfiguration) {
  config::cfg = {};
  shell::startup_init();
  EXPECT_TRUE(fixture::was_shown(" Help file not found! "));
  EXPECT_EQ(ui::key_loop.hot_key_handler, nullptr);

  write_help(help_file(page("{mscreen}", "1", "1", {})));
  // Cleared again so that the colours compared below can come only from this start-up.
  config::cfg = {};
  shell::startup_init();
  EXPECT_TRUE(f1_installed());
  // The page windows take the help colours of the configuration just read.
  ASSERT_NE(help::find_help_topic("mscreen"), nullptr);
  EXPECT_EQ(help::find_help_topic("mscreen")->window->colors.text, config::cfg.HelpColors.text);
}

// Loads two pages at different places, "mscreen" at (10,5) and "edit" at (40,8), so the position
// of the text tells which page was opened.
class ViewerTest : public HelpTest {
 protected:
  void SetUp() override {
    HelpTest::SetUp();
    give_items(3);
    draw();
    write_help(help_file(page("{mscreen}", "10", "5", {"Line one", "Line \xB2 two", "3"}) +
                         page("{edit}", "40", "8", {"Editing an entry"})));
    help::load_help("QUANDEL4.HLP");
    ASSERT_TRUE(f1_installed());
    ui::key_loop.current_topic = "mscreen";
  }
  static constexpr std::uint8_t HELP_TEXT = 0x30, HELP_HIGHLIGHT = 0x31;

  // The Editor pull-down with its second entry, "Edit", highlighted, and then keys.
  static void open_editor_on_edit(std::initializer_list<platform::KeyCode> then) {
    // The keys are queued before the loop runs, because the loop takes its input from that queue.
    fake::push_key(platform::KEY_ALT_E);
    fake::push_key(platform::KEY_DOWN);
    for (const platform::KeyCode key : then) fake::push_key(key);
    run_main_loop();
  }
};

// The first F1 opens the page; 'x' and the second F1 arrive while it is open and give the two
// beeps. char_at counts from 0 and text_at from 1, so the corner at (10,5) is char_at(9, 4), and
// the first text line is text_at(11, 6), just inside the frame.
TEST_F(ViewerTest, F1ShowsThePageUntilEscAndOtherKeysRingTheBell) {
  // Out of input while the page waits: the screen holds the page.
  fake::push_key(platform::KEY_F1);
  fake::push_key('x');
  fake::push_key(platform::KEY_F1);
  EXPECT_TRUE(runs_out_of_input([] { ui::get_key(); }));
  EXPECT_EQ(fake::beep_count(), 2) << "a key and F1 itself ring the bell";
  EXPECT_EQ(static_cast<std::uint8_t>(fake::char_at(9, 4)), 0xDA);
  EXPECT_EQ(static_cast<std::uint8_t>(fake::char_at(29, 9)), 0xD9) << "(10,5)-(30,10)";
  EXPECT_EQ(text_at(18, 5, 6), " Help ");
  EXPECT_EQ(text_at(11, 6, 19), "Line one           ");
  EXPECT_EQ(text_at(11, 7, 11), "Line \xB2 two ");
  EXPECT_EQ(text_at(11, 8, 2), "3 ");
  // The [ESC] line takes the last row inside the frame, bottom - 1 = 9. It and the bottom frame
  // are the 2 rows added to the line count.
  EXPECT_EQ(text_at(11, 9, 19), " [ESC] to return   ");
  EXPECT_TRUE(row_attr_is(11, 6, 19, HELP_TEXT));
  EXPECT_TRUE(row_attr_is(11, 9, 16, HELP_HIGHLIGHT));
  EXPECT_TRUE(platform::cursor_hidden(platform::cursor().shape));
}

TEST_F(ViewerTest, EscGivesTheScreenTheTopicAndTheEditCursorBack) {
  ui::screen.edit_cursor_on = true;
  ui::show_edit_cursor();
  const platform::Cursor cursor = platform::cursor();
  const platform::Grid before = platform::video();
  // F1 and Esc are both used up inside the one get_key call, which then returns the 'q' behind
  // them.
  fake::push_key(platform::KEY_F1);
  fake::push_key(platform::KEY_ESC);
  fake::push_key('q');
  EXPECT_EQ(ui::get_key(), 'q') << "F1 is consumed by the viewer";
  EXPECT_EQ(platform::video(), before);
  EXPECT_EQ(platform::cursor().shape, cursor.shape);
  EXPECT_EQ(ui::key_loop.current_topic, "mscreen");
  EXPECT_EQ(fake::beep_count(), 0);
  EXPECT_EQ(help::help_state.viewer_busy, 0);
}

// Topic names are matched by case, so "MSCREEN" finds nothing. F1 is swallowed all the same. An
// open page would have answered 'q' with a beep, so a count of 0 also shows that none was waiting.
TEST_F(ViewerTest, NoPageForTheTopicShowsNothing) {
  for (const char* name : {"", "nosuch", "MSCREEN"}) {
    SCOPED_TRACE(name);
    ui::key_loop.current_topic = name;
    const platform::Grid before = platform::video();
    fake::push_key(platform::KEY_F1);
    fake::push_key('q');
    EXPECT_EQ(ui::get_key(), 'q');
    EXPECT_EQ(platform::video(), before);
    EXPECT_EQ(fake::beep_count(), 0);
  }
}

TEST_F(ViewerTest, APageWindowThatCannotOpenIsReported) {
  const platform::Grid before = platform::video();
  fake::fail_allocations(1);
  // Called directly, not through F1, so the failure just armed is not spent on the key loop.
  help::show_help();
  EXPECT_TRUE(fixture::was_shown("Not enough memory"));
  EXPECT_EQ(platform::video(), before);
}

// The screen above the status line when F1 was pressed.
std::string before_help;
void show_help_noting_the_screen() {
  // Each screen row takes 81 characters, 80 columns and a line feed. The first 24 rows leave out
  // the bottom one, whose clock may change between two looks.
  before_help = fake::screen_text().substr(0, 24 * 81);
  help::show_help();
}

// The fixture's topic is "mscreen", but the highlighted entry's own topic wins. Page "edit" has
// its corner at (40,8), so its text starts at (41,9).
TEST_F(ViewerTest, InAPullDownTheHighlightedEntryChoosesThePage) {
  open_editor_on_edit({platform::KEY_F1});
  EXPECT_EQ(text_at(41, 9, 16), "Editing an entry");
}

TEST_F(ViewerTest, EscFromAPullDownsPageGivesThePullDownBack) {
  // The pull-down exists only while the main loop runs, so the picture to compare with is taken by
  // a handler wrapped around show_help, at the moment F1 arrives.
  ui::key_loop.hot_key_handler = show_help_noting_the_screen;
  open_editor_on_edit({platform::KEY_F1, platform::KEY_ESC});
  ASSERT_FALSE(before_help.empty());
  EXPECT_EQ(fake::screen_text().substr(0, 24 * 81), before_help) << "the pull-down is as it was";
  EXPECT_EQ(ui::key_loop.current_topic, "main") << "the bar's own topic is back";
}

// Screen columns count from 1, so a left of 0 is free to mean that there is no window.
struct OffScreenCase {
  const char* name;
  const char* column;
  const char* row;
  std::string line;
  int left, top;  // 0: no window, nothing shown
};

// Four lines give a window 20 wide and 6 high. From (70,20) it would reach (90,26), so it is moved
// to (57,17) and ends at (77,23). A line of 78 letters needs a width of 80 and would end at column
// 81 even from column 1.
const OffScreenCase off_screen_cases[] = {
    {"too far right and down", "70", "20", "four lines", 57, 17},
    {"wider than the screen", "1", "1", std::string(78, 'w'), 0, 0},
};

class OffScreenPageTest : public ViewerTest, public testing::WithParamInterface<OffScreenCase> {};

// Shown and closed again, the page leaves the screen as it found it.
TEST_P(OffScreenPageTest, IsMovedOnOrNotShown) {
  const OffScreenCase& c = GetParam();
  // Replaces the "mscreen" page that the fixture has already loaded.
  write_help(help_file(page("{mscreen}", c.column, c.row, {c.line, "2", "3", "4"})));
  help::load_help("QUANDEL4.HLP");
  const help::HelpTopic* t = help::find_help_topic("mscreen");
  ASSERT_NE(t, nullptr);
  // A page too wide for the screen stays in the index without a window, so callers have to test
  // the window as well as the topic.
  ASSERT_EQ(static_cast<bool>(t->window), c.left != 0);
  if (t->window) {
    EXPECT_EQ(t->window->left, c.left);
    EXPECT_EQ(t->window->top, c.top);
    EXPECT_EQ(t->window->right, c.left + 20);
    EXPECT_EQ(t->window->bottom, c.top + 6);
  }
  const platform::Grid before = platform::video();
  fake::push_key(platform::KEY_F1);
  // Without a page nobody would take the Esc, and get_key would return it in place of 'q'.
  if (t->window) fake::push_key(platform::KEY_ESC);
  fake::push_key('q');
  EXPECT_EQ(ui::get_key(), 'q');
  EXPECT_EQ(platform::video(), before);
}

INSTANTIATE_TEST_SUITE_P(Help, OffScreenPageTest, testing::ValuesIn(off_screen_cases),
                         fixture::CaseName());

// Page windows hold their own copy of the colours, so a change to cfg needs refresh_help_colors to
// reach them. The five values differ, so a mix-up between text and highlight would show.
TEST_F(ViewerTest, NewHelpColoursReachEveryPage) {
  config::cfg.HelpColors = {0x17, 0x1E, 0x1B, 0x1F, 0x1A};
  help::refresh_help_colors();
  for (const char* name : {"mscreen", "edit"}) {
    const ui::ColorSet& c = help::find_help_topic(name)->window->colors;
    EXPECT_EQ(c.text, 0x17) << name;
    EXPECT_EQ(c.highlight, 0x1F) << name;
  }
}

}  // namespace
