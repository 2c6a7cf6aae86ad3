/*
 * Drives the selection list in a small window with scripted keys and clicks. pick_list reports how
 * it ended in its result and moves the caller's selection through a reference, so both are
 * checked: Esc, for instance, cancels the list but keeps the bar where it was moved. The fixture
 * opens a window with four entries, and outcome() turns a result into a short string for the
 * tables. Settings in ui::pick_state are shared and outlive a call.
 */
#include "ui/pick_list.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "fixture/fake_test.h"
#include "platform/platform.h"
#include "ui/mouse.h"

namespace {

namespace fake = platform::fake;

// The screen above the bottom row, which the clock redraws at every wait.
bool same_above_clock(const platform::Grid& a, const platform::Grid& b) {
  return std::equal(a.begin(), a.end() - 80, b.begin());
}

using namespace platform;

// Given to the window as its fourth colour and expected on the row under the bar.
constexpr std::uint8_t HIGHLIGHT = 0x70;

// How a list ended, as the cases below write it.
std::string outcome(const ui::PickResult& r) {
  using End = ui::PickResult::End;
  switch (r.end) {
    case End::Cancelled:
      return "esc";
    case End::Chosen:
      // A hot letter and Enter or a click both choose a row; the prefix keeps them apart.
      return (r.by_letter ? "letter " : "row ") + std::to_string(r.row);
    case End::PassedKey:
      return "key " + std::to_string(r.key);
    case End::ClickedOutside:
      return "click " + std::to_string(r.click.col()) + "," + std::to_string(r.click.row());
  }
  return "?";
}

// A list of four entries in (10,5)-(30,10): entry i is on 0-based row 4 + i,
// columns 10-28.
class PickListTest : public FakeTest {
 protected:
  void SetUp() override {
    FakeTest::SetUp();
    ui::mouse.mouse_present = ui::detect_mouse();
    ui::standard_mouse_setup();
    open_list();
  }
  void TearDown() override {
    // Frees whatever window holds at the end, so a test that puts another window there must free
    // the first one itself, and before the fake is torn down.
    ui::window_free(window);
    FakeTest::TearDown();
  }
  void open_list() {
    window = ui::window_create(10, 5, 30, 10);
    // A fatal failure leaves this function only, but as it happens within SetUp the test body is
    // then not run.
    ASSERT_TRUE(window);
    ui::window_set_colors(*window, {0x17, 0x1F, 0x1E, HIGHLIGHT, 0x1C});
    ui::window_set_frame(*window, ui::SingleLine, nullptr, false, ui::Plain);
    ASSERT_EQ(ui::window_open(*window), 1);
    // Must follow window_open, since positions count from the inside of the opened window: (2,1)
    // is 0-based column 11, row 5.
    for (int i = 1; i <= 4; ++i) ui::print_at(2, i, "Entry " + std::to_string(i));
  }
  static void push(const std::vector<KeyCode>& keys) {
    for (const KeyCode k : keys) fake::push_key(k);
  }
  ui::WindowRef window;
};

// A starting row and keys, with the expected outcome, final selection and beeps.
struct KeyCase {
  std::vector<KeyCode> keys;
  // The position of a letter is its row, so in "abca" 'C' picks row 3; nullptr means a list
  // without letters.
  const char* hot;
  std::int16_t start;
  // When true, a key such as KEY_HOME ends the list and is handed to the caller; when false it is
  // ignored in silence.
  bool pass_keys;
  std::string result;
  std::int16_t selection;
  int beeps;
};

// An unmatched key beeps without hot letters, as 'x' and KEY_F11 do, but is silent with them. 353
// is 256 + 97, and 97 is 'a', so the full code has to be compared and not its low byte.
TEST_F(PickListTest, Keys) {
  const KeyCase cases[] = {
      {{KEY_UP, KEY_ENTER}, nullptr, 1, false, "row 4", 4, 0},  // wraps to the last
      {{KEY_DOWN, KEY_ENTER}, nullptr, 4, false, "row 1", 1, 0},
      {{KEY_PGDN, KEY_ENTER}, nullptr, 2, false, "row 4", 4, 0},
      {{KEY_PGUP, KEY_ENTER}, nullptr, 3, false, "row 1", 1, 0},
      {{KEY_INS, KEY_DEL, KEY_ENTER}, nullptr, 2, false, "row 2", 2, 0},
      {{KEY_HOME}, nullptr, 2, true, "key 327", 2, 0},
      {{KEY_ALT_F1 + 4}, nullptr, 2, true, "key 364", 2, 0},
      {{KEY_HOME, KEY_END, KEY_F10, KEY_ALT_M, KEY_ENTER}, nullptr, 2, false, "row 2", 2, 0},
      {{'C'}, "abca", 1, false, "letter 3", 3, 0},
      {{'a'}, "abca", 3, false, "letter 1", 1, 0},      // the first of several
      {{'z', KEY_ESC}, "abca", 2, false, "esc", 2, 0},  // no match: silent
      {{353, KEY_ESC}, "abca", 2, false, "esc", 2, 0},  // Ctrl+F4 is no 'a'
      {{'x', KEY_F11, KEY_ESC}, nullptr, 2, false, "esc", 2, 2},
      {{KEY_DOWN, KEY_ESC}, nullptr, 1, false, "esc", 2, 0},  // Esc keeps the bar
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "first key " << c.keys.front() << " from " << c.start);
    const int beeps = fake::beep_count();
    std::int16_t selection = c.start;
    push(c.keys);
    EXPECT_EQ(outcome(ui::pick_list(*window, c.hot, selection, c.pass_keys)), c.result);
    EXPECT_EQ(selection, c.selection);
    EXPECT_EQ(fake::beep_count() - beeps, c.beeps);
    // pick_state keeps the address of the caller's variable after the return, so the pointer is
    // good only as long as that variable lives.
    EXPECT_EQ(ui::pick_state.active_pick_selection, &selection);
    EXPECT_EQ(fake::pending_events(), 0u);
  }
}

TEST_F(PickListTest, AListWithoutRowsKeepsItsBarWhereItIs) {
  // The main list over an empty menu: the window's bottom edge is its top + 1.
  ui::window_free(window);
  // From 5 to 6 there is no row between the edges, where the usual 5 to 10 leaves four.
  window = ui::window_create(10, 5, 30, 6);
  ASSERT_TRUE(window);
  ui::window_set_colors(*window, {0x17, 0x1F, 0x1E, HIGHLIGHT, 0x1C});
  for (const KeyCode key : {KEY_UP, KEY_DOWN, KEY_PGUP, KEY_PGDN}) {
    std::int16_t selection = 1;
    push({key, KEY_ESC});
    // Even with pass_keys true the four moving keys stay in the list, so the outcome is Esc and
    // not a passed key.
    EXPECT_EQ(outcome(ui::pick_list(*window, "", selection, true)), "esc");
    EXPECT_EQ(selection, 1) << key;
  }
}

// The clicks are played first, then the keys.
struct ClickCase {
  bool pull_down;
  std::vector<std::pair<int, int>> clicks;  // 0-based cells
  std::vector<KeyCode> then;
  std::string result;
  std::int16_t selection;
};

// Entries cover columns 10 to 28 and the frame stands at 9 and 29, so a click on the frame counts
// as outside. On row 7, which is entry 3, the first click moves the bar from entry 1 and the
// second one chooses; with a pull-down one click does both.
TEST_F(PickListTest, Clicks) {
  const ClickCase cases[] = {
      {false, {{9, 6}}, {}, "click 9,6", 1},        // left frame
      {false, {{15, 9}}, {}, "click 15,9", 1},      // bottom frame
      {false, {{29, 6}}, {}, "click 29,6", 1},      // right frame
      {false, {{15, 7}, {15, 7}}, {}, "row 3", 3},  // moves the bar, then chooses
      {false, {{28, 7}}, {KEY_ESC}, "esc", 3},
      {false, {{15, 5}}, {}, "row 1", 1},  // on the bar already
      {true, {{10, 8}}, {}, "row 4", 4},   // a pull-down chooses at once
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.clicks.front().first << "," << c.clicks.front().second);
    // Set for every case because the flag is shared and would otherwise keep the previous case's
    // value.
    ui::pick_state.pull_down_active = c.pull_down;
    std::int16_t selection = 1;
    for (const auto& [col, row] : c.clicks) fake::click(col, row);
    push(c.then);
    EXPECT_EQ(outcome(ui::pick_list(*window, "abcd", selection, false)), c.result);
    EXPECT_EQ(selection, c.selection);
    EXPECT_EQ(fake::pending_events(), 0u);
  }
}

// The bar recolours its row while the list waits and the old colours are back when it returns, so
// the picture at the last wait is compared with the screen taken before.
TEST_F(PickListTest, HighlightsOnlyWhileWaitingAndLeavesTheEntriesAsFound) {
  const Grid before = video();
  std::int16_t selection = 2;
  fake::push_key(KEY_ENTER);
  EXPECT_EQ(outcome(ui::pick_list(*window, nullptr, selection, false)), "row 2");
  const Grid& shown = fake::shown_grid();
  for (int col = 10; col <= 28; ++col) {
    // Selection 2 is on row 4 + 2 = 6; the high byte is the colour and the low byte the character,
    // which must not change.
    EXPECT_EQ(shown[6 * 80 + col] >> 8, HIGHLIGHT) << col;
    EXPECT_EQ(shown[6 * 80 + col] & 0xFF, before[6 * 80 + col] & 0xFF) << col;
  }
  EXPECT_EQ(shown[5 * 80 + 10] >> 8, 0x17);
  EXPECT_EQ(shown[6 * 80 + 9], before[6 * 80 + 9]) << "the frame keeps its colour";
  EXPECT_TRUE(same_above_clock(video(), before));
  // After a choice the cursor is visible again, unlike after the outside click below.
  EXPECT_EQ(cursor().shape, 0x0607);

  fake::click(9, 6);
  EXPECT_EQ(outcome(ui::pick_list(*window, nullptr, selection, false)), "click 9,6");
  EXPECT_TRUE(cursor_hidden(cursor().shape)) << "a click outside leaves the cursor hidden";
  EXPECT_TRUE(same_above_clock(video(), before));
}

}  // namespace
