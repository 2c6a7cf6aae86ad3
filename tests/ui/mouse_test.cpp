/*
 * Checks how pointer events become key codes. mouse_event_routine stores an event in ui::mouse in
 * units of 8 to a character cell, and a hook then turns the stored event into a key, or 0 for
 * none. Some tests call the routine directly, others send pointer positions through the platform
 * so that the handler mask and the row limits take part. The shared ui::mouse state carries over
 * between events, so it is cleared wherever a step must not depend on the one before.
 */
#include "ui/mouse.h"

#include "fixture/fake_test.h"
#include "platform/backend.h"
#include "platform/platform.h"
#include "ui/keyboard.h"

namespace {

namespace fake = platform::fake;
using platform::KeyCode;

class MouseTest : public FakeTest {
 protected:
  // Detects the mouse but installs no handler or hook, so that a test can choose its own.
  void SetUp() override {
    FakeTest::SetUp();
    ui::mouse.mouse_present = ui::detect_mouse();
  }
  // Skips the platform and its limits. Clearing first matters because a press still pending would
  // not give way to a movement.
  static void record(int condition, int x, int y) {
    ui::mouse = {};
    ui::mouse_event_routine(condition, x, y);
  }
};

// Conditions are bit sums: 1 moved, 2 left button, 8 right button. A left press on 0-based row 1
// means help from column 63 on and a plain click before it; on the rows above and below it is a
// click at column 70 too.
TEST_F(MouseTest, MainHookTurnsEventsIntoKeys) {
  struct Case {
    int condition, col, row;
    KeyCode key;
  };
  const Case cases[] = {
      {1, 40, 10, 0},                    // a movement is no key
      {3, 70, 1, 0},                     // moved bit with a press: still none
      {8, 5, 20, 27},                    // right button anywhere: Esc
      {8, 70, 1, 27},  {2, 63, 1, 315},  // menu bar row, screen column 64: help
      {2, 79, 1, 315}, {2, 62, 1, 514},  // screen column 63: a click for the menu bar
      {2, 70, 2, 514}, {2, 70, 0, 514},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.condition * 10000 + c.col * 100 + c.row);
    record(c.condition, c.col * 8, c.row * 8);
    EXPECT_TRUE(ui::mouse.mouse_pending);
    EXPECT_EQ(ui::mouse.event.col(), c.col);
    EXPECT_EQ(ui::mouse.event.row(), c.row);
    EXPECT_EQ(ui::main_mouse_hook(ui::mouse.event), c.key);
  }
}

// The hook compares the pointer's cell with a reference cell, rows before columns, and returns the
// matching arrow key. After an arrow it moves the virtual pointer back near cell (10,10), so later
// real movement is added to that and not to the true position.
TEST_F(MouseTest, GridHookIsAJoystickThatRecentresThePointer) {
  // 0x0B is 1 + 2 + 8: movement and both buttons.
  ui::mouse_set_handler(0x0B);
  platform::deliver_pointer(5, 5, 0);  // the real pointer is at cell (5,5)
  ASSERT_EQ(ui::mouse.event.mouse_y, 40);

  // Each step: the hook's key, then where a one-cell move of the real pointer
  // takes the re-centred virtual pointer.
  EXPECT_EQ(ui::grid_mouse_hook(ui::mouse.event), platform::KEY_DOWN)
      << "row 5 is below reference row 1";
  EXPECT_EQ(ui::mouse.grid_ref_row, 10);
  // One real cell down adds 8 to the re-centred 80, giving 88; x is already 80 because both axes
  // were re-centred.
  platform::deliver_pointer(5, 6, 0);
  EXPECT_EQ(ui::mouse.event.mouse_x, 80);
  EXPECT_EQ(ui::mouse.event.mouse_y, 88);

  EXPECT_EQ(ui::grid_mouse_hook(ui::mouse.event), platform::KEY_DOWN);
  platform::deliver_pointer(5, 5, 0);
  EXPECT_EQ(ui::mouse.event.mouse_y, 72);
  EXPECT_EQ(ui::grid_mouse_hook(ui::mouse.event), platform::KEY_UP);
  // The real pointer has not moved, so this reads the re-centred position itself. 84 / 8 is still
  // row 10, which lets the column be looked at next.
  platform::deliver_pointer(5, 5, 0);
  EXPECT_EQ(ui::mouse.event.mouse_x, 80);
  EXPECT_EQ(ui::mouse.event.mouse_y, 84) << "half a cell down";

  EXPECT_EQ(ui::grid_mouse_hook(ui::mouse.event), platform::KEY_RIGHT)
      << "column 10 is right of column 1";
  // The column reference still had its starting value 1 until this step; from here on both
  // references are 10.
  EXPECT_EQ(ui::mouse.grid_ref_col, 10);
  platform::deliver_pointer(5, 5, 0);
  EXPECT_EQ(ui::mouse.event.mouse_y, 80);
  EXPECT_EQ(ui::grid_mouse_hook(ui::mouse.event), 0) << "at the reference cell: nothing";

  // One cell to the left takes x from 80 to 72, column 9, which is left of the reference.
  platform::deliver_pointer(4, 5, 0);
  EXPECT_EQ(ui::grid_mouse_hook(ui::mouse.event), platform::KEY_LEFT);
  platform::deliver_pointer(4, 5, 0);
  EXPECT_EQ(ui::mouse.event.mouse_x, 88) << "one column right of the reference";
  EXPECT_EQ(ui::mouse.event.mouse_y, 80);

  struct Case {
    int condition;
    KeyCode key;
  };
  // The condition is matched as a whole: 2 or 8 alone gives a key, while 3 (moved and left) and 10
  // (both buttons) give none.
  for (const Case& c : {Case{2, platform::KEY_ENTER}, Case{8, platform::KEY_ESC}, Case{3, 0},
                        Case{10, 0}, Case{0, 0}}) {
    record(c.condition, 0, 0);
    EXPECT_EQ(ui::grid_mouse_hook(ui::mouse.event), c.key) << c.condition;
  }
}

TEST_F(MouseTest, MotionAfterAnUnhandledPressKeepsThePress) {
  // Press and motion in one burst, as a terminal delivers a quick drag.
  ui::mouse = {};
  ui::mouse_event_routine(platform::MOUSE_LEFT, 80, 96);
  ui::mouse_event_routine(platform::MOUSE_MOVED, 88, 104);
  EXPECT_EQ(ui::main_mouse_hook(ui::mouse.event), platform::KEY_MOUSE_CLICK);
  // Column 10 is 80 / 8, the place of the press; the movement to 88 would have given 11.
  EXPECT_EQ(ui::mouse.event.col(), 10);
  // A later press still replaces the press, and motion replaces motion.
  ui::mouse_event_routine(platform::MOUSE_RIGHT, 16, 16);
  EXPECT_EQ(ui::main_mouse_hook(ui::mouse.event), platform::KEY_ESC);
  // Cleared so that the two movements do not meet the press from above.
  ui::mouse = {};
  ui::mouse_event_routine(platform::MOUSE_MOVED, 8, 8);
  ui::mouse_event_routine(platform::MOUSE_MOVED, 24, 8);
  EXPECT_EQ(ui::mouse.event.col(), 3);
}

TEST_F(MouseTest, StandardSetupWithADriver) {
  ui::standard_mouse_setup();
  EXPECT_EQ(ui::key_loop.mouse_hook, &ui::main_mouse_hook);
  EXPECT_EQ(fake::mouse_reports(), platform::Backend::MouseReports::Motion);
  // Rows 2 to 19 only: a press below them never reaches the routine.
  platform::deliver_pointer(30, 19, platform::MOUSE_LEFT);
  EXPECT_FALSE(ui::mouse.mouse_pending);
  // 0-based row 18 is row 19 counted from 1, the last one allowed; the event then holds 30 * 8 =
  // 240 and 18 * 8 = 144.
  platform::deliver_pointer(30, 18, platform::MOUSE_LEFT);
  EXPECT_TRUE(ui::mouse.mouse_pending);
  EXPECT_EQ(ui::mouse.event.mouse_event, platform::MOUSE_LEFT);
  EXPECT_EQ(ui::mouse.event.mouse_x, 240);
  EXPECT_EQ(ui::mouse.event.mouse_y, 144);

  // Besides reporting a driver with 0xFFFF, the reset stops the reports until a handler is set
  // again.
  EXPECT_EQ(ui::mouse_reset(), 0xFFFF);
  EXPECT_EQ(fake::mouse_reports(), platform::Backend::MouseReports::None);
  // 0x0A lacks the movement bit 1, so the terminal is asked for presses alone.
  ui::mouse_set_handler(0x0A);
  EXPECT_EQ(fake::mouse_reports(), platform::Backend::MouseReports::Presses);
}

TEST_F(MouseTest, WithoutADriverNothingReachesIt) {
  fake::set_mouse_available(false);
  EXPECT_FALSE(ui::detect_mouse());
  // SetUp stored the result of a detection made while a mouse was available, so it is put right by
  // hand.
  ui::mouse.mouse_present = false;
  // A hook is installed beforehand to show that the setup removes it and does not merely leave it
  // unset.
  ui::key_loop.mouse_hook = ui::main_mouse_hook;
  ui::standard_mouse_setup();
  EXPECT_EQ(ui::key_loop.mouse_hook, nullptr);
  EXPECT_EQ(fake::mouse_reports(), platform::Backend::MouseReports::None);
  ui::mouse_set_handler(0x0B);
  EXPECT_EQ(fake::mouse_reports(), platform::Backend::MouseReports::None);
  EXPECT_EQ(ui::mouse_reset(), 0);
}

}  // namespace
