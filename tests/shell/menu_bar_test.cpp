/*
 * Drives the menu bar and its pull-downs with scripted keys and clicks on a fake platform, then
 * checks the characters and attributes left on the screen. The usual test queues its input first
 * and then runs the main loop, which stops when it wants more input than was queued, so the screen
 * is seen as it stood at that wait. A few tests call shell::open_menu_bar directly to see the key
 * it returns, and the last two check pull-down tables without a screen. text_at, attr_at and
 * row_attr_is count columns and rows from 1, while fake::char_at and fake::click count from 0.
 */
#include "shell/menu_bar.h"

#include <string>
#include <vector>

#include "config/config.h"
#include "fixture/case_name.h"
#include "fixture/data_files.h"
#include "help/help_viewer.h"
#include "menudata/menu_state.h"
#include "platform/fake.h"
#include "shell/main_screen.h"
#include "shell/screen_fixture.h"
#include "ui/keyboard.h"
#include "ui/prompt_dialog.h"

namespace {

namespace fake = platform::fake;
using namespace platform;

// Text-mode attributes, background in the high hex digit and ink in the low one. Of these four
// only the highlight has a background other than 7.
constexpr std::uint8_t BAR_TEXT = 0x70, BAR_BORDER = 0x71, BAR_HIGHLIGHT = 0x20, BAR_ACCENT = 0x74;

class MenuBarTest : public ScreenTest {
 protected:
  void SetUp() override {
    // The windows must exist and the entries must be loaded before draw() can paint them.
    ScreenTest::SetUp();
    give_items(5);
    draw();
  }
  // Whether a pull-down's frame stands at that rectangle.
  static void expect_pull_down(int left, int right, int bottom) {
    // The top border is in screen row 3, index 2 here, just under the titles. The corners are code
    // page 437 box characters; the casts keep bytes above 7Fh from comparing as negative where
    // char is signed.
    EXPECT_EQ(static_cast<std::uint8_t>(fake::char_at(left - 1, 2)), 0xDA);
    EXPECT_EQ(static_cast<std::uint8_t>(fake::char_at(right - 1, 2)), 0xBF);
    EXPECT_EQ(static_cast<std::uint8_t>(fake::char_at(left - 1, bottom - 1)), 0xC0);
    EXPECT_EQ(static_cast<std::uint8_t>(fake::char_at(right - 1, bottom - 1)), 0xD9);
    // The top left corner once more, this time counted from 1.
    EXPECT_EQ(attr_at(left, 3), BAR_BORDER);
  }
};

// One pull-down and the 1-based place of its frame. The top is left out because it is row 3 in
// each case. The bottom follows from the entries: the Editor has eight, in rows 4 to 11, so its
// frame ends in row 12.
struct PullDownCase {
  const char* name;
  KeyCode key;
  int left, right, bottom;
  int title_col;
  const char* title;
  const char* first_entry;
  // Entry texts start at left + 2. The hot letter is the first one in three cases, such as 17 + 2
  // = 19, but the second one in Exit, 47 + 2 + 1 = 50.
  int hot_col;  // column of the second entry's hot letter
};

const PullDownCase pull_down_cases[] = {
    {"Menus", KEY_ALT_M, 2, 18, 7, 2, " Menus ", "Applications", 4},
    {"Editor", KEY_ALT_E, 17, 32, 12, 17, " Editor ", "Add", 19},
    {"Settings", KEY_ALT_S, 32, 48, 10, 32, " Settings ", "Colors", 34},
    {"Exit", KEY_ALT_X, 47, 67, 7, 47, " Exit ", "Save Menu - EXIT", 50},
};

class PullDownTest : public MenuBarTest, public testing::WithParamInterface<PullDownCase> {};

TEST_P(PullDownTest, AltKeyOpensItAtItsRectangle) {
  const PullDownCase& c = GetParam();
  fake::push_key(c.key);
  run_main_loop();
  expect_pull_down(c.left, c.right, c.bottom);
  const int title_len = static_cast<int>(std::string_view(c.title).size());
  EXPECT_EQ(text_at(c.title_col, 2, title_len), c.title);
  EXPECT_TRUE(row_attr_is(c.title_col, 2, title_len, BAR_HIGHLIGHT));
  const int entry_len = static_cast<int>(std::string_view(c.first_entry).size());
  EXPECT_EQ(text_at(c.left + 2, 4, entry_len), c.first_entry);
  // The highlight fills the whole width between the borders, not just the text: for Menus columns
  // 3 to 17, which is 18 - 2 - 1 = 15 cells.
  EXPECT_TRUE(row_attr_is(c.left + 1, 4, c.right - c.left - 1, BAR_HIGHLIGHT));
  // The second entry is not highlighted, so it shows the resting colors: the accent on the hot
  // letter alone and plain text right after it.
  EXPECT_EQ(attr_at(c.hot_col, 5), BAR_ACCENT);
  EXPECT_EQ(attr_at(c.hot_col + 1, 5), BAR_TEXT);
  EXPECT_EQ(attr_at(c.right + 1, 4), 0x01) << "shadow over the background";
}

INSTANTIATE_TEST_SUITE_P(Bar, PullDownTest, testing::ValuesIn(pull_down_cases),
                         fixture::CaseName());

TEST_F(MenuBarTest, EscClosesTheBarAndThePullDown) {
  fake::push_key(KEY_ALT_S);
  fake::push_key(KEY_ESC);
  run_main_loop();
  // Columns 32 to 48 held the top border of Settings; the background character is back in all 17
  // of them.
  EXPECT_EQ(text_at(32, 3, 17), std::string(17, '\xB2'));
  EXPECT_EQ(text_at(1, 2, 20), "  Menus          Edi");
  // Column 33 is the S of Settings, which has lost the highlight and is a hot letter again.
  EXPECT_EQ(attr_at(33, 2), BAR_ACCENT);
  EXPECT_TRUE(row_attr_is(15, 7, 23, 0x0E)) << "the main list waits again";
}

// Left on the first title wraps round to the last one, and the mark on the title moves along with
// the pull-down.
TEST_F(MenuBarTest, LeftOnMenusOpensExit) {
  fake::push_key(KEY_ALT_M);
  fake::push_key(KEY_LEFT);
  run_main_loop();
  expect_pull_down(47, 67, 7);
  EXPECT_EQ(text_at(2, 2, 7), " Menus ");
  EXPECT_EQ(attr_at(3, 2), BAR_ACCENT) << "Menus is no longer marked";
  EXPECT_TRUE(row_attr_is(47, 2, 6, BAR_HIGHLIGHT));
}

TEST_F(MenuBarTest, RightOnExitOpensMenus) {
  fake::push_key(KEY_ALT_X);
  fake::push_key(KEY_RIGHT);
  run_main_loop();
  expect_pull_down(2, 18, 7);
}

// The two Right keys go from Exit round to Menus and on to the Editor, so the Alt code is read in
// a pull-down that was reached by arrows.
TEST_F(MenuBarTest, AltCodesJumpFromAnyPullDown) {
  fake::push_key(KEY_ALT_X);
  fake::push_key(KEY_RIGHT);
  fake::push_key(KEY_RIGHT);
  fake::push_key(KEY_ALT_S);
  run_main_loop();
  expect_pull_down(32, 48, 10);
}

// Running About closes the bar, so the second Alt+X opens Exit anew, with the highlight on the
// third entry in row 6 instead of the first. The place is kept in entry_selection, counted from 1,
// while the pull_downs array is indexed by number - 1.
TEST_F(MenuBarTest, EachPullDownRemembersItsLastEntry) {
  fake::push_key(KEY_ALT_X);
  fake::push_key('a');      // About
  fake::push_key(KEY_ESC);  // closes the About box
  fake::push_key(KEY_ALT_X);
  run_main_loop();
  EXPECT_TRUE(row_attr_is(48, 6, 19, BAR_HIGHLIGHT));
  EXPECT_EQ(shell::pull_downs[shell::EXIT_PULL_DOWN - 1].entry_selection, 3);
}

TEST_F(MenuBarTest, F10WaitsForATitle) {
  fake::push_key(KEY_F10);
  run_main_loop();
  EXPECT_TRUE(row_attr_is(2, 2, 7, BAR_HIGHLIGHT));
  // Column 2 of row 3 is where the corner of the Menus pull-down would stand.
  EXPECT_EQ(text_at(2, 3, 1), "\xB2") << "no pull-down yet";
}

// F10 starts on Menus. The letter only beeps, so Right leads from Menus to the Editor; had the
// letter chosen the Editor, Right would have led on to Settings.
TEST_F(MenuBarTest, F10ThenEnterOpensTheHighlightedPullDown) {
  const int beeps = fake::beep_count();
  fake::push_key(KEY_F10);
  fake::push_key('e');  // plain letters select no title
  fake::push_key(KEY_RIGHT);
  fake::push_key(KEY_ENTER);
  run_main_loop();
  EXPECT_EQ(fake::beep_count(), beeps + 1);
  expect_pull_down(17, 32, 12);
}

TEST_F(MenuBarTest, EscInF10ModeGivesTheMainScreenEsc) {
  menudata::menu_state.no_menu_loaded = 0;
  fake::push_key(KEY_F10);
  fake::push_key(KEY_ESC);
  // Called directly, not through the main loop, so that the returned key can be checked.
  EXPECT_EQ(shell::open_menu_bar(0).key, KEY_ESC);
  EXPECT_EQ(text_at(1, 2, 20), "  Menus          Edi");
  EXPECT_EQ(attr_at(3, 2), BAR_ACCENT);
}

TEST_F(MenuBarTest, InF10ModeAClickOnATitleOpensIt) {
  fake::push_key(KEY_F10);
  // Counted from 1 this is column 34 of row 2, inside the title that starts at column 32.
  fake::click(33, 1);  // on " Settings "
  run_main_loop();
  expect_pull_down(32, 48, 10);
}

TEST_F(MenuBarTest, InF10ModeAClickElsewhereClosesTheBar) {
  fake::push_key(KEY_F10);
  fake::click(20, 8);  // an entry row: the bar closes and the click goes no further
  run_main_loop();
  EXPECT_EQ(static_cast<std::uint8_t>(fake::char_at(16, 2)), 0xB2) << "the bar closed";
  EXPECT_EQ(attr_at(3, 2), BAR_ACCENT);
  // The highlight stays on the first entry, although the same click moves it to the third when a
  // pull-down is open.
  EXPECT_EQ(menudata::menu_state.selection, 1);
}

TEST_F(MenuBarTest, AClickOnTheBarRowSwitchesPullDowns) {
  fake::push_key(KEY_ALT_M);
  fake::click(19, 1);  // screen column 20 of row 2
  run_main_loop();
  expect_pull_down(17, 32, 12);
}

TEST_F(MenuBarTest, AClickOnATitleOpensItFromTheMainScreen) {
  fake::click(50, 1);
  run_main_loop();
  expect_pull_down(47, 67, 7);
}

// With a pull-down open the click closes the bar and still reaches the main screen. The first
// entry is in row 7, so row 9 belongs to the third.
TEST_F(MenuBarTest, AClickOnAnEntryRowClosesTheBarAndMovesTheHighlight) {
  fake::push_key(KEY_ALT_X);
  fake::click(20, 8);  // screen row 9: the third entry
  run_main_loop();
  EXPECT_EQ(menudata::menu_state.selection, 3);
  EXPECT_TRUE(row_attr_is(15, 9, 23, 0x0E));
  EXPECT_EQ(static_cast<std::uint8_t>(fake::char_at(46, 2)), 0xB2) << "the bar closed";
}

TEST_F(MenuBarTest, ARightClickInAPullDownActsAsEsc) {
  fake::push_key(KEY_ALT_E);
  // Column 21 of row 6 lies on an entry of the open Editor pull-down, yet the right button closes
  // the bar instead of choosing it.
  fake::right_click(20, 5);
  run_main_loop();
  EXPECT_EQ(static_cast<std::uint8_t>(fake::char_at(16, 2)), 0xB2);
  EXPECT_EQ(menudata::menu_state.selection, 1);
}

// A disabled pull-down still opens. Its second entry is grey over all four letters, where an
// enabled one would have the accent on its hot letter.
TEST_F(MenuBarTest, DisabledPullDownsAreGrey) {
  menudata::menu_state.menu_commands_enabled = false;
  fake::push_key(KEY_ALT_E);
  run_main_loop();
  EXPECT_EQ(text_at(19, 5, 4), "Edit");
  EXPECT_TRUE(row_attr_is(19, 5, 4, 0x78));
}

TEST_F(MenuBarTest, DisabledPullDownsDoNothing) {
  menudata::menu_state.menu_commands_enabled = false;
  fake::push_key(KEY_ALT_E);
  fake::push_key(KEY_ENTER);  // Add
  run_main_loop();
  // Still the five entries of SetUp, counted from 0: nothing was added.
  EXPECT_EQ(menudata::menu_state.last_index, 4);
  EXPECT_EQ(static_cast<std::uint8_t>(fake::char_at(16, 2)), 0xB2) << "closed as after a command";
  EXPECT_FALSE(ui::prompt_dialog->open) << "no description dialog";
}

// With no menu loaded, Esc brings an error box instead of closing the bar. Down and Enter then
// choose the second menu, slot 1, whose file is written here, and only that lets open_menu_bar
// return.
TEST_F(MenuBarTest, TheMenuBarInsistsOnAMenu) {
  write_file("QXUTIL.OPT", "QX40OPT" + fixture::opt_entry("Editor", "C:\\E.COM"));
  menudata::menu_state.no_menu_loaded = 1;
  const int beeps = fake::beep_count();
  fake::push_key(KEY_ESC);
  fake::pause(4000);  // the error box closes by itself first
  fake::push_key(KEY_DOWN);
  fake::push_key(KEY_ENTER);
  // Starts at 0, so the KEY_ESC checked below can only come from the call's return.
  KeyCode result = 0;
  EXPECT_FALSE(runs_out_of_input([&] { result = shell::open_menu_bar(1).key; }));
  EXPECT_GT(fake::beep_count(), beeps) << "\" Must load a Menu. \" was shown";
  EXPECT_EQ(result, KEY_ESC);
  EXPECT_EQ(menudata::menu_state.no_menu_loaded, 0);
  EXPECT_EQ(menudata::menu_state.current_menu, 1);
  EXPECT_EQ(text_at(12, 7, 10), "[A] Editor");
}

// The bar normally stays until a menu is loaded. When it cannot be shown there is nothing to wait
// in, so insisting would go round for ever; the call has to give up and return KEY_ESC.
TEST_F(MenuBarTest, WithoutMemoryForTheBarOrItsPullDownItStopsInsistingOnAMenu) {
  // Refused for good: the bar itself, or (after the bar) the pull-down.
  for (const int granted : {0, 1}) {
    SCOPED_TRACE(granted == 0 ? "no bar" : "no pull-down");
    menudata::menu_state.no_menu_loaded = 1;
    fake::install(dir());
    // The first granted allocations succeed and the next million are refused. With 0 the bar
    // itself fails; with 1 the bar opens and its pull-down fails.
    fake::fail_allocations(1'000'000, granted);
    KeyCode result = 0;
    EXPECT_EQ(exit_code_of([&] { result = shell::open_menu_bar(1).key; }), std::nullopt);
    EXPECT_EQ(result, KEY_ESC);
    EXPECT_LT(fake::allocation_requests(), 10) << "it went round without waiting";
    EXPECT_FALSE(shell::menu_bar.bar_window);
  }
}

// Each way to the Menus pull-down, from the highlight on the last of five
// entries to a menu of one.
struct MenuSwitchCase {
  const char* name;
  std::vector<KeyCode> keys;  // a 0 stands for a click on the " Menus " title
};

// F10 begins on Menus, so Enter alone opens it. The last case goes from the Editor to Menus and
// back before the Alt code is used.
const MenuSwitchCase menu_switch_cases[] = {
    {"AltM", {KEY_ALT_M}},
    {"F10ThenEnter", {KEY_F10, KEY_ENTER}},
    {"F10ThenAltM", {KEY_F10, KEY_ALT_M}},
    {"ClickOnTheTitle", {0}},
    {"FromAnotherPullDown", {KEY_ALT_E, KEY_LEFT, KEY_RIGHT, KEY_ALT_M}},
};

class MenuSwitchTest : public MenuBarTest, public testing::WithParamInterface<MenuSwitchCase> {};

// End puts the highlight on the fifth entry of the old menu. The new menu has one entry, so a
// highlight kept in the fifth row would stand on nothing.
TEST_P(MenuSwitchTest, AMenuSwitchPutsTheHighlightOnTheFirstEntry) {
  write_file("QXGAME.OPT", "QX40OPT" + fixture::opt_entry("Chess", "C:\\C.COM"));
  fake::push_key(KEY_END);
  for (const KeyCode key : GetParam().keys) {
    if (key == 0) {
      fake::click(3, 1);
    } else {
      fake::push_key(key);
    }
  }
  fake::push_key('g');
  run_main_loop();
  EXPECT_EQ(menudata::menu_state.current_menu, 2);
  EXPECT_EQ(menudata::menu_state.selection, 1);
  // One hot letter for one entry: B to E of the old menu are gone.
  EXPECT_EQ(shell::item_hot_letters(), "a");
  EXPECT_TRUE(row_attr_is(15, 7, 23, 0x0E)) << "the highlight is on the entry";
}

INSTANTIATE_TEST_SUITE_P(Bar, MenuSwitchTest, testing::ValuesIn(menu_switch_cases),
                         fixture::CaseName());

// The right column's first row is not the first entry: a menu chosen from
// there starts on A, in the left column.
TEST_F(MenuBarTest, AMenuChosenFromTheRightColumnStartsOnItsFirstEntry) {
  // The new menu has twenty entries too, thirteen on the left and seven on the right. With both
  // columns filled, a highlight left in the right column would land on N, a real entry, and could
  // pass unnoticed.
  std::string entries;
  for (char letter = 'A'; letter < 'A' + 20; ++letter)
    entries += fixture::opt_entry(std::string("Game ") + letter, "C:\\G.COM");
  write_file("QXGAME.OPT", "QX40OPT" + entries);
  // Replaces the five entries of SetUp, so that End reaches the right column.
  give_items(20);
  draw();
  fake::push_key(KEY_END);
  fake::push_key(KEY_ALT_M);
  fake::push_key('g');
  run_main_loop();
  EXPECT_EQ(menudata::menu_state.current_menu, 2);
  EXPECT_EQ(menudata::menu_state.selection, 1);
  EXPECT_TRUE(row_attr_is(15, 7, 23, 0x0E)) << "the highlight is on A";
  EXPECT_FALSE(row_attr_is(46, 7, 23, 0x0E)) << "not on N";
}

struct ExitCase {
  const char* name;
  KeyCode entry;
  bool saves;
};

class ExitEntryTest : public MenuBarTest, public testing::WithParamInterface<ExitCase> {};

TEST_P(ExitEntryTest, EndsTheProgram) {
  fake::push_key(KEY_ALT_X);
  fake::push_key(GetParam().entry);
  EXPECT_EQ(exit_code_of([] { shell::main_loop(); }), 0);
  // Neither file exists when the test starts, so finding one afterwards means that this way out
  // wrote it.
  EXPECT_EQ(exists("QXAPPS.OPT"), GetParam().saves);
  EXPECT_EQ(exists("QUANDEL4.CNF"), GetParam().saves);
}

INSTANTIATE_TEST_SUITE_P(Bar, ExitEntryTest,
                         testing::Values(ExitCase{"without saving", 'x', false},
                                         ExitCase{"saving", 's', true}),
                         fixture::CaseName());

TEST_F(MenuBarTest, EditorAndSettingsEntriesRunTheirCommands) {
  fake::push_key(KEY_ALT_E);
  // The a chooses Add, Sixth is the description, and the Enters see the dialog through to its end.
  fake::push_text("aSixth\r\r\r\r");
  fake::push_key(KEY_ALT_S);
  fake::push_key('s');
  run_main_loop();
  EXPECT_EQ(menudata::menu_state.last_index, 5);
  EXPECT_EQ(text_at(12, 12, 9), "[F] Sixth");
  // The s of Settings saves the configuration alone; the entries reach their file only through the
  // s of the Editor below.
  EXPECT_TRUE(exists("QUANDEL4.CNF"));
  EXPECT_FALSE(exists("QXAPPS.OPT"));

  fake::push_key(KEY_ALT_E);
  fake::push_key(KEY_END);  // not a pull-down key: the Editor opens again
  fake::push_key('s');
  run_main_loop();
  EXPECT_TRUE(exists("QXAPPS.OPT"));
}

// record_topic takes no arguments, so the list it fills stands outside the test, which empties it
// before use.
std::vector<std::string> topics;
void record_topic() {
  topics.emplace_back(help::topic_to_show());
}

TEST_F(MenuBarTest, HelpFollowsTheHighlightedTitleOrEntry) {
  topics.clear();
  // F1 now notes the topic instead of opening a help window, so the keys queued after it go on to
  // the bar.
  ui::key_loop.hot_key_code = KEY_F1;
  ui::key_loop.hot_key_handler = record_topic;
  // Six F1 keys give six topics: the main screen, the Menus title, the Editor title, the Editor's
  // second entry, the third entry of Exit, and the Menus pull-down.
  for (const KeyCode k : {KEY_F1, KEY_F10, KEY_F1, KEY_RIGHT, KEY_F1, KEY_ENTER, KEY_DOWN, KEY_F1,
                          KEY_ALT_X, KEY_DOWN, KEY_DOWN, KEY_F1, KEY_ALT_M, KEY_F1}) {
    fake::push_key(k);
  }
  run_main_loop();
  EXPECT_EQ(topics,
            (std::vector<std::string>{"mscreen", "menu", "editor", "edit", "about", "cmenus"}));
}

TEST(PullDownRectTest, WideEntriesAreMovedLeftOfColumn79) {
  const std::string wide(33, 'w');
  // An empty text ends the list, so the entry after it is not counted.
  const shell::PullDownEntry entries[] = {{"~Short"}, {wide.c_str()}, {""}, {"~Hidden"}};
  const shell::PullDown p{.entries = entries};
  EXPECT_EQ(shell::entry_count(p), 2);
  const shell::PullDownRect r = shell::pull_down_rect(4, p);
  // The frame spans the longest text plus 3, here 33 + 3 = 36. From the fourth title's column 47
  // it would reach column 83, so it is moved left until its right border stands at 79.
  EXPECT_EQ(r.left, 79 - 36);
  EXPECT_EQ(r.right, 79);
  // The top border is in row 3, the two entries are in rows 4 and 5, and the bottom border
  // follows.
  EXPECT_EQ(r.bottom, 6);
}

// A hot letter is the one after the ~, given in lower case. The result has one character per
// entry, in order; an entry without a mark holds its place with 7Fh.
TEST(PullDownTableTest, HotLettersAreTheMarkedOnes) {
  const auto letters = [](int number) {
    return shell::hot_letters_of(shell::pull_downs[static_cast<std::size_t>(number - 1)]);
  };
  EXPECT_EQ(letters(shell::EDITOR_PULL_DOWN), "aedimlps");
  EXPECT_EQ(letters(shell::SETTINGS_PULL_DOWN), "cembas");
  EXPECT_EQ(letters(shell::EXIT_PULL_DOWN), "sxa");
  const shell::PullDownEntry entries[] = {{"Pl~Ain"}, {"None"}, {"~b"}};
  // The expected text is split because a b directly after \x7F would be read as part of the
  // hexadecimal escape.
  EXPECT_EQ(shell::hot_letters_of(shell::PullDown{.entries = entries}),
            "a\x7F"
            "b");
}

}  // namespace
