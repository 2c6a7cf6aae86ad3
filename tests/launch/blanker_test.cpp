/*
 * Checks when the screen blanker starts, what it shows and what it leaves behind. Most tests set
 * the idle time with idle_for, queue keys in the fake and call screen_blanker directly; others
 * install it as idle_check and let get_key call it while waiting. Because the blanker restores the
 * screen before it returns, the black screen is read from what the fake last showed, and
 * platform::video() is compared with the copy taken in SetUp.
 */
#include "launch/blanker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "launch/after_run.h"
#include "launch_test.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/screen.h"

namespace {

using namespace launch_test;

class Blanker : public LaunchTest {
 protected:
  // Row 1 is filled with a visible pattern so that a black screen and a restored one differ. The
  // copy must be taken after that. One minute sets the limit to 60 seconds.
  void SetUp() override {
    LaunchTest::SetUp();
    for (int i = 0; i < 80; ++i) platform::video()[80 + i] = platform::make_cell('M', 0x1E);
    before_ = platform::video();
    config::cfg.blank_minutes = 1;
  }

  // Idle for the given seconds on the platform clock.
  static void idle_for(int seconds) { ui::key_loop.last_activity = ui::now_seconds() - seconds; }

  // A cell has its attribute in the high byte and its character in the low byte; both are checked,
  // since a blank on a coloured background is not black.
  static bool shown_black() {
    const platform::Grid& shown = fake::shown_grid();
    return std::all_of(shown.begin(), shown.end(),
                       [](platform::Cell c) { return (c >> 8) == 0 && (c & 0xFF) == ' '; });
  }

  platform::Grid before_{};
};

// With a limit of 60 seconds, 60 idle seconds do nothing and 61 blank the screen. The key that
// ends it also restarts the idle time. With ten minutes, 600 seconds are again not enough, so the
// count of waits stays at 1.
TEST_F(Blanker, StartsOnlyWhenTheLimitIsExceededByAWholeSecond) {
  idle_for(60);
  launch::screen_blanker();
  EXPECT_EQ(fake::waits(), 0);

  idle_for(61);
  fake::push_key('x');
  launch::screen_blanker();
  EXPECT_TRUE(shown_black());
  EXPECT_EQ(fake::pending_events(), 0u);
  EXPECT_EQ(ui::key_loop.last_activity, ui::now_seconds());
  EXPECT_EQ(platform::video(), before_);

  config::cfg.blank_minutes = 10;
  idle_for(600);
  launch::screen_blanker();
  EXPECT_EQ(fake::waits(), 1);
}

// In the key loop: a key typed after 60 idle seconds is delivered; one
// typed after 61 finds the screen blanked and only brings it back.
TEST_F(Blanker, TimesTheIdleMinutesOnThePlatformClock) {
  ui::key_loop.idle_check = &launch::screen_blanker;
  ui::key_loop.last_activity = ui::now_seconds();
  // The pause is in milliseconds, so this is exactly the limit and the key arrives before blanking
  // begins.
  fake::pause(60'000);
  fake::push_key('a');
  EXPECT_EQ(ui::get_key(), 'a');
  fake::pause(61'000);
  fake::push_key('b');
  fake::push_key('c');
  EXPECT_EQ(ui::get_key(), 'c');  // 'b' ended the blanking
}

// A last activity of 0 makes the idle time as long as the clock allows. Nothing may happen even
// so, and last_activity must stay untouched.
TEST_F(Blanker, IsOffWithZeroMinutes) {
  config::cfg.blank_minutes = 0;
  ui::key_loop.last_activity = 0;
  launch::screen_blanker();
  EXPECT_EQ(fake::waits(), 0);
  EXPECT_EQ(ui::key_loop.last_activity, 0);
}

// Neither the two pointer moves nor the half minute between them ends the wait. Only 'x' does, and
// the blanker takes no key beyond it.
TEST_F(Blanker, OnlyAKeyEndsTheBlankScreenAndTheKeyIsSwallowed) {
  ui::mouse.mouse_present = true;
  ui::standard_mouse_setup();
  idle_for(61);
  fake::move_pointer(10, 10);
  fake::pause(30'000);
  fake::move_pointer(20, 12);
  fake::push_key('x');
  fake::push_key('y');
  launch::screen_blanker();
  EXPECT_TRUE(shown_black());
  EXPECT_EQ(fake::pending_events(), 1u);  // 'y' is still to come
  EXPECT_FALSE(platform::key_waiting());
  EXPECT_EQ(platform::video(), before_);
}

// The wait it interrupted goes on as it was: screen, cursor and mouse hook.
TEST_F(Blanker, GivesTheInterruptedWaitBackAsItWas) {
  ui::mouse.mouse_present = true;
  ui::standard_mouse_setup();
  // The hook and the cursor shape are set to particular values before the wait, so the checks at
  // the end show that both came back.
  ui::key_loop.mouse_hook = &ui::grid_mouse_hook;
  ui::set_cursor_shape(0x0607);
  ui::key_loop.idle_check = &launch::screen_blanker;
  idle_for(61);
  fake::push_key('x');
  fake::push_key('y');
  EXPECT_EQ(ui::get_key(), 'y');
  EXPECT_EQ(above_clock(platform::video()), above_clock(before_));
  EXPECT_EQ(platform::cursor().shape, 0x0607);
  EXPECT_EQ(ui::key_loop.mouse_hook, &ui::grid_mouse_hook);
}

// With a screen program set, the blanker runs it on the black screen instead of waiting for a key.
// The checks sit in the callback because the swap file and the black screen exist only during the
// run. The program changes the directory, and the blanker has to undo that.
TEST_F(Blanker, RunsTheScreenProgramAndComesBackToTheStartDirectory) {
  write_file("savers/saver", "");
  make_dir("elsewhere");
  make_dir("tmp");
  fake::set_env("TMP", "\\tmp");
  config::cfg.screen_program = "\\SAVERS\\SAVER";
  idle_for(61);
  bool ran = false;
  fake::on_run([&](const fake::Run& r) {
    EXPECT_EQ(r.argv, (std::vector<std::string>{path("savers/saver")}));
    EXPECT_TRUE(exists("tmp/QXMENU~~.SWP"));
    EXPECT_EQ(platform::video()[80] >> 8, 0);  // on the black screen
    platform::change_dir("\\elsewhere");
    ran = true;
    return ChildResult{};
  });
  launch::screen_blanker();
  EXPECT_TRUE(ran);
  EXPECT_EQ(fake::waits(), 0);
  EXPECT_EQ(platform::current_dir(), launch::start_place.start_dir);
  EXPECT_EQ(platform::video(), before_);
  EXPECT_EQ(ui::key_loop.last_activity, ui::now_seconds());
}

// Without a saved copy the screen could not be restored, so it is left alone. The idle time still
// starts again, which puts off the next attempt by a full limit.
TEST_F(Blanker, DoesNotBlankWithoutMemoryToSaveTheScreen) {
  idle_for(61);
  fake::fail_allocations(1);
  launch::screen_blanker();  // no wait for a key
  EXPECT_EQ(ui::key_loop.last_activity, ui::now_seconds());
  EXPECT_EQ(platform::video(), before_);
}

TEST_F(Blanker, ReportsAScreenProgramThatFailsOnTheBlackScreen) {
  config::cfg.screen_program = "\\SAVERS\\MISSING";
  idle_for(61);
  launch::screen_blanker();
  EXPECT_EQ(shown_error(), " Program file not found. ");
  // Row 1 held the pattern from SetUp; blanks there show that the error box stood on the black
  // screen and not on the restored one.
  EXPECT_EQ(shown_row(1), std::string(80, ' '));
  EXPECT_EQ(platform::video(), before_);
}

}  // namespace
