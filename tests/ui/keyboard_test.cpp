#include "ui/keyboard.h"

#include <algorithm>
#include <string>
#include <vector>

#include "fixture/fake_test.h"
#include "platform/platform.h"
#include "ui/clock.h"
#include "ui/mouse.h"
#include "ui/theme.h"

namespace {

namespace fake = platform::fake;
using platform::KeyCode;

constexpr std::int32_t START = 1705312800;  // the fake's start, in seconds

// What the hot key handler saw each time it ran.
std::vector<KeyCode> handler_keys;
int handler_runs = 0;
std::vector<std::int32_t> activity_seen;

void help_viewer() {
  ++handler_runs;
  // The viewer waits in its turn; F1 reaches it as an ordinary key.
  handler_keys.push_back(ui::get_key());
  handler_keys.push_back(ui::get_key());
}

void note_activity() {
  activity_seen.push_back(ui::key_loop.last_activity);
}

class KeyboardTest : public FakeTest {
 protected:
  void SetUp() override {
    FakeTest::SetUp();
    handler_keys.clear();
    handler_runs = 0;
    activity_seen.clear();
    ui::mouse.mouse_present = ui::detect_mouse();
    ui::standard_mouse_setup();
  }
};

TEST_F(KeyboardTest, ReturnsKeysAsTheyCome) {
  for (KeyCode k : {KeyCode{'a'}, platform::KEY_ALT_M, platform::KEY_F10, platform::KEY_ENTER}) {
    fake::push_key(k);
  }
  EXPECT_EQ(ui::get_key(), 'a');
  EXPECT_EQ(ui::get_key(), 306);
  EXPECT_EQ(ui::get_key(), 324);
  EXPECT_EQ(ui::get_key(), 13);
}

TEST_F(KeyboardTest, WaitsASecondAtATimeAndKeepsTheClockRunning) {
  ui::theme.clock_colors = 0x3F;
  fake::pause(2500);
  fake::push_key('k');
  EXPECT_EQ(ui::get_key(), 'k');
  EXPECT_EQ(fake::waits(), 3) << "one wait for each whole second, none in between";
  EXPECT_EQ(ui::key_loop.last_activity, START + 2);
  // The clock as the user saw it at the last wait, and as it is now.
  std::string shown;
  for (int col = 17; col < 30; ++col) shown += static_cast<char>(fake::shown_grid()[24 * 80 + col]);
  EXPECT_EQ(shown, " 10:00:02 AM ");
  EXPECT_EQ(fake::row_text(24).substr(17, 13), " 10:00:02 AM ");
  EXPECT_EQ(fake::attr_at(17, 24), 0x3F);
}

TEST_F(KeyboardTest, MouseEventsGoThroughTheHook) {
  ui::key_loop.idle_check = note_activity;
  fake::pause(5000);
  fake::move_pointer(10, 10);
  fake::pause(3000);
  fake::right_click(10, 10);
  fake::click(70, 1);  // the "F1 = Help" area, with no help loaded
  fake::click(20, 5);
  EXPECT_EQ(ui::get_key(), 27) << "the movement ended nothing";
  EXPECT_EQ(ui::key_loop.last_activity, START + 8);
  // A pass after the movement saw it as activity.
  EXPECT_NE(std::find(activity_seen.begin(), activity_seen.end(), START + 5), activity_seen.end());
  EXPECT_EQ(ui::get_key(), 315);
  const ui::KeyEvent click = ui::get_key_event();
  EXPECT_EQ(click.key, 514);
  EXPECT_EQ(click.mouse.col(), 20) << "the click comes with its position";
  EXPECT_EQ(click.mouse.row(), 5);

  // With no hook installed an event comes back as no key.
  ui::key_loop.mouse_hook = nullptr;
  fake::move_pointer(11, 10);
  EXPECT_EQ(ui::get_key(), 0);
}

TEST_F(KeyboardTest, HotKeyOpensTheHandlerWhichReceivesItAsAnOrdinaryKey) {
  // Without a handler F1 is an ordinary key.
  ui::key_loop.hot_key_code = platform::KEY_F1;
  fake::push_key(platform::KEY_F1);
  EXPECT_EQ(ui::get_key(), 315);

  ui::key_loop.hot_key_handler = help_viewer;
  fake::push_key(platform::KEY_F1);   // opens the viewer
  fake::push_key(platform::KEY_F1);   // inside it: no second viewer
  fake::push_key(platform::KEY_ESC);  // closes it
  fake::push_key('y');                // for the waiting caller
  EXPECT_EQ(ui::get_key(), 'y');
  EXPECT_EQ(handler_runs, 1);
  EXPECT_EQ(handler_keys, (std::vector<KeyCode>{315, 27}));
  EXPECT_FALSE(ui::key_loop.hot_key_busy);

  // A click on the help area opens it too.
  fake::click(64, 1);
  fake::push_key(platform::KEY_ESC);
  fake::push_key(platform::KEY_ESC);
  fake::push_key('n');
  EXPECT_EQ(ui::get_key(), 'n');
  EXPECT_EQ(handler_runs, 2);
}

TEST_F(KeyboardTest, FlushDiscardsWaitingKeysAndBeepRings) {
  fake::push_text("ab");
  fake::push_key('c');
  platform::wait_input(platform::now_ms() + 10, platform::WaitKind::Timed);
  platform::wait_input(platform::now_ms() + 10, platform::WaitKind::Timed);
  ui::flush_keyboard();
  EXPECT_EQ(ui::get_key(), 'c');
  ui::beep();
  EXPECT_EQ(fake::beep_count(), 1);
  EXPECT_EQ(ui::now_seconds(), START);
}

}  // namespace
