/*
 * Checks the notice box, the timed error box and the yes/no question by scripting input and a
 * clock that moves only with the fake. A box is gone again by the time its call returns, so its
 * looks are read from the picture kept at the last wait, and the live screen is used to show that
 * what was underneath came back. Keys queued beyond the closing one prove which events a box
 * consumes and which it leaves to the next reader.
 */
#include "ui/message_box.h"

#include <algorithm>
#include <string>
#include <vector>

#include "fixture/fake_test.h"
#include "platform/platform.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/theme.h"

namespace {

namespace fake = platform::fake;

// The screen above the bottom row, which the clock redraws at every wait.
bool same_above_clock(const platform::Grid& a, const platform::Grid& b) {
  return std::equal(a.begin(), a.end() - 80, b.begin());
}

using platform::KeyCode;

constexpr std::int64_t START_MS = 1705312800000;  // the fake's start, a whole second

// The shown_ helpers take 0-based columns and rows, while the tables below give 1-based edges,
// hence the many "- 1" in the checks.
class MessageBoxTest : public FakeTest {
 protected:
  void SetUp() override {
    FakeTest::SetUp();
    // The message colour 0x4E and the prompt colour 0x4F differ from the rest, so a mix-up of
    // those two shows.
    ui::theme.error_colors = {0x4E, 0x47, 0x4F, 0x47, 0x47};
    ui::mouse.mouse_present = ui::detect_mouse();
    ui::standard_mouse_setup();
  }
  // What the user saw at the last wait.
  static std::uint8_t shown_char(int col, int row) {
    // A cell holds the character in its low byte and the colour in its high byte; the cast keeps
    // the low one.
    return static_cast<std::uint8_t>(fake::shown_grid()[row * 80 + col]);
  }
  static std::uint8_t shown_attr(int col, int row) {
    return static_cast<std::uint8_t>(fake::shown_grid()[row * 80 + col] >> 8);
  }
  static std::string shown_text(int col, int row, std::size_t len) {
    std::string s;
    for (std::size_t i = 0; i < len; ++i) s += static_cast<char>(shown_char(col + int(i), row));
    return s;
  }
};

// The top edge is missing because it is the same for all cases, 1-based row 11.
struct NoticeCase {
  int lines, length;
  int left, right, bottom;  // absolute, 1-based
};

// The width is the text plus 4 columns: 40 characters give 44, from 19 to 62. Left and right add
// up to 81, which centres the box on 80 columns. The bottom is 13 plus the number of lines, so 6
// lines end at row 19.
TEST_F(MessageBoxTest, NoticeIsCentredAndSizedByItsLines) {
  const NoticeCase cases[] = {
      {6, 40, 19, 62, 19},   // the documented example
      {2, 10, 27, 54, 15},   // short lines still make 24 columns of text
      {10, 50, 14, 67, 23},  // the most that fits with the shadow
  };
  for (const NoticeCase& c : cases) {
    SCOPED_TRACE(c.lines * 100 + c.length);
    fake::install(dir());
    const std::string text(c.length, 'x');
    std::vector<std::string_view> lines(c.lines, text);
    // An empty line ends the list and takes no row in the box.
    lines.push_back("");
    const platform::Grid before = platform::video();
    fake::push_key('q');
    ui::notice_box(lines);
    // Two opposite corners are enough to fix all four edges.
    EXPECT_EQ(shown_char(c.left - 1, 10), 0xD6);
    EXPECT_EQ(shown_char(c.right - 1, c.bottom - 1), 0xBD);
    EXPECT_EQ(shown_text(c.left + 1, 11, c.length), text);  // line 1 at interior (2,1)
    EXPECT_EQ(shown_text(c.left + 1, 10 + c.lines, c.length), text);
    EXPECT_EQ(shown_text(c.left + 2, 11 + c.lines, 13), "Press any key");
    EXPECT_EQ(shown_attr(c.left + 2, 11 + c.lines), 0x4F);
    EXPECT_EQ(shown_attr(c.left + 1, 11), 0x4E);
    EXPECT_EQ(shown_char(c.right + 1, c.bottom), ' ');  // shadow keeps the character
    EXPECT_EQ(shown_attr(c.right + 1, c.bottom), 0x00);
    EXPECT_TRUE(same_above_clock(platform::video(), before)) << "the box is removed after the key";
    EXPECT_EQ(fake::pending_events(), 0u);
  }
}

// The empty first line ends the list at once, so the text after it is not reached.
TEST_F(MessageBoxTest, NoticeWithEmptyFirstLineShowsNothingAndWaitsForNothing) {
  const std::string_view lines[] = {"", " more "};
  ui::notice_box(lines);
  EXPECT_EQ(fake::waits(), 0);
}

TEST_F(MessageBoxTest, NoticeEndsOnAClickButNotOnAMovement) {
  const std::string_view lines[] = {" A notice "};
  fake::move_pointer(5, 5);
  fake::click(5, 5);
  fake::push_key('k');
  ui::notice_box(lines);
  // Had the movement ended the box, the click would still be waiting and would come back here
  // instead of 'k'.
  EXPECT_EQ(ui::get_key(), 'k');
}

// The left edge is at 1-based column 25 and the right edge at 27 plus the length, but not below
// 40: 22 characters give 49, 13 give exactly 40, and "x" is widened to 40.
TEST_F(MessageBoxTest, ErrorBoxGeometry) {
  struct Case {
    std::string_view message;
    int right;  // 1-based
  };
  const Case cases[] = {{" Short text. ", 40}, {"x", 40}, {" Help file not found! ", 49}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    fake::push_key('q');
    ui::error_box(c.message);
    EXPECT_EQ(shown_char(24, 13), 0xDA);
    EXPECT_EQ(shown_char(c.right - 1, 15), 0xD9);
    EXPECT_EQ(shown_text(25, 14, c.message.size()), c.message);
    EXPECT_EQ(shown_attr(25, 14), 0x4E);
  }
}

// The box ends when the clock's whole second is three past the one it opened in. Opened 900 ms
// into a second it lives 3000 - 900 = 2100 ms, and at 999 ms it lives 2001.
TEST_F(MessageBoxTest, ErrorBoxLivesTwoToThreeSecondsOrUntilAKey) {
  struct Case {
    std::int64_t start_offset;  // ms past a whole second
    std::int64_t key_after;     // -1: no key
    std::int64_t lived;
  };
  const Case cases[] = {{0, -1, 3000}, {900, -1, 2100}, {999, -1, 2001}, {300, 1000, 1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start_offset * 10000 + c.key_after);
    fake::install(dir());
    // Must follow install, which starts the fake at its own time.
    fake::set_clock(START_MS + c.start_offset);
    if (c.key_after >= 0) {
      fake::pause(c.key_after);
      fake::push_key('x');
      // A second key, to show that the box takes just the one that closes it.
      fake::push_key('z');
    }
    ui::error_box(" Failure ");
    EXPECT_EQ(fake::clock() - START_MS - c.start_offset, c.lived);
    EXPECT_EQ(fake::beep_count(), 1);
    if (c.key_after >= 0) {
      EXPECT_EQ(ui::get_key(), 'z') << "the closing key is consumed";
    }
  }
}

TEST_F(MessageBoxTest, ErrorBoxFlushesKeysAndKeepsAClickForTheNextWait) {
  fake::push_text("ab");
  // A wait whose deadline is now brings one letter into the keyboard buffer, so two waits are
  // needed for "ab"; a key still in the script would not be flushed.
  platform::wait_input(fake::clock(), platform::WaitKind::Timed);
  platform::wait_input(fake::clock(), platform::WaitKind::Timed);
  ui::error_box(" Failure ");
  fake::push_key('c');
  EXPECT_EQ(ui::get_key(), 'c') << "the second buffered key was flushed";

  // The click arrives while the box is up, half a second after it opens.
  fake::pause(500);
  fake::click(30, 6);
  const std::int64_t start = fake::clock();
  ui::error_box(" Failure ");
  EXPECT_GE(fake::clock() - start, 2000) << "a click does not close the box";
  const ui::KeyEvent click = ui::get_key_event();
  EXPECT_EQ(click.key, platform::KEY_MOUSE_CLICK);
  EXPECT_EQ(click.mouse.col(), 30);
  EXPECT_EQ(click.mouse.row(), 6);
}

// The failure is armed anew before each box because it covers one allocation. A box that cannot be
// made neither waits nor beeps.
TEST_F(MessageBoxTest, BoxesWithoutMemoryAreSkipped) {
  fake::fail_allocations(1);
  ui::error_box(" Failure ");
  const std::string_view lines[] = {" A notice "};
  fake::fail_allocations(1);
  ui::notice_box(lines);
  EXPECT_EQ(fake::waits(), 0);
  EXPECT_EQ(fake::beep_count(), 0);
}

// Letters count in either case, and a key that is no answer rings once while the question goes on
// waiting. 345 is 256 + 89, and 89 is 'Y', so a comparison of the low byte alone would take it for
// a yes.
TEST_F(MessageBoxTest, AskYesNoTakesOnlyItsAnswers) {
  struct Case {
    std::vector<KeyCode> keys;
    ui::YesNo answer;
    int bells;
  };
  using ui::YesNo;
  const Case cases[] = {
      {{'y'}, YesNo::Yes, 0},
      {{'N'}, YesNo::No, 0},
      {{platform::KEY_ESC}, YesNo::Esc, 0},
      {{platform::KEY_MOUSE_CLICK}, YesNo::Yes, 0},          // stands for a click anywhere
      {{345, 'x', platform::KEY_ENTER, 'n'}, YesNo::No, 3},  // Shift+F6 is not a Y
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.front());
    fake::install(dir());
    // The mouse is set up again on the newly installed fake, or the click case would have no hook
    // to turn the click into a key.
    ui::mouse.mouse_present = ui::detect_mouse();
    ui::standard_mouse_setup();
    for (const KeyCode k : c.keys) {
      if (k == platform::KEY_MOUSE_CLICK) {
        fake::click(40, 10);
      } else {
        fake::push_key(k);
      }
    }
    EXPECT_EQ(ui::ask_yes_no(), c.answer);
    EXPECT_EQ(fake::beep_count(), c.bells);
  }
}

}  // namespace
