// The mouse driver over the terminal's pointer: masks, the virtual pointer
// and the vertical range.
#include "platform/mouse_driver.h"

#include <gtest/gtest.h>

#include "fixture/fake_platform_test.h"

namespace platform {
namespace {

// One event in the form the tests compare; the defaulted == lets a whole expected event be checked
// in a single EXPECT_EQ.
struct Seen {
  int condition, x, y;
  bool operator==(const Seen&) const = default;
};

// Turns an event the driver drops into nullopt. Columns and rows go in as 0-based cells, while x
// and y come out in pixels.
std::optional<Seen> event(MouseDriver& d, int col, int row, int button) {
  const auto e = pointer_event(d, col, row, button);
  if (!e) return std::nullopt;
  return Seen{e->condition, e->x, e->y};
}

// Sets the mask field directly, so these tests work on a driver of their own and ask the terminal
// for no reports.
MouseDriver with_mask(int mask) {
  MouseDriver d;
  d.mask = mask;
  return d;
}

TEST(MouseDriver, EventsCarryConditionBitsAndPixels) {
  MouseDriver d = with_mask(0x0B);
  // A cell is 8 pixels each way, so column 10, row 3 gives 80, 24. Button 0 stands for motion
  // without a press.
  EXPECT_EQ(event(d, 10, 3, 0), (Seen{MOUSE_MOVED, 80, 24}));
  EXPECT_EQ(event(d, 79, 24, MOUSE_LEFT), (Seen{MOUSE_LEFT, 632, 192}));
  EXPECT_EQ(event(d, 0, 0, MOUSE_RIGHT), (Seen{MOUSE_RIGHT, 0, 0}));
}

TEST(MouseDriver, PressesOnlyMaskDropsMotion) {
  MouseDriver d = with_mask(0x0A);
  // 0x0A is 0x0B without bit 0, the motion bit, so the same movement now gives no event.
  EXPECT_EQ(event(d, 10, 3, 0), std::nullopt);
  EXPECT_EQ(event(d, 11, 4, MOUSE_LEFT), (Seen{MOUSE_LEFT, 88, 32}));
  EXPECT_EQ(reports_for_mask(0x0B), Backend::MouseReports::Motion);
  EXPECT_EQ(reports_for_mask(0x0A), Backend::MouseReports::Presses);
  EXPECT_EQ(reports_for_mask(0), Backend::MouseReports::None);
}

TEST(MouseDriver, VirtualPointerMovesByTheRealPointersDistance) {
  MouseDriver d = with_mask(0x0B);
  // Tells the driver where the real pointer is, so that the next motion already has a distance to
  // apply.
  event(d, 30, 5, 0);
  set_position(d, 80, 80);
  // One row down from row 5 adds 8 to the y that was set: 80 becomes 88.
  EXPECT_EQ(event(d, 30, 6, 0), (Seen{MOUSE_MOVED, 80, 88}));
  EXPECT_EQ(event(d, 29, 6, 0), (Seen{MOUSE_MOVED, 72, 88}));
  set_position(d, 88, 80);
  // The distance counts from the last real cell, not from the position set: row 6 to row 4 is -16,
  // so y goes from 80 to 64.
  EXPECT_EQ(event(d, 29, 4, 0), (Seen{MOUSE_MOVED, 88, 64}));
  // A press lands where the user clicked, and motion follows the real
  // pointer again afterwards.
  EXPECT_EQ(event(d, 50, 10, MOUSE_LEFT), (Seen{MOUSE_LEFT, 400, 80}));
  // A pointer still detached after the press would not give 52 * 8 = 416 and 11 * 8 = 88, the real
  // cell's pixels.
  EXPECT_EQ(event(d, 52, 11, 0), (Seen{MOUSE_MOVED, 416, 88}));
}

TEST(MouseDriver, FirstMotionAfterSetPositionOnlyFindsTheRealPointer) {
  MouseDriver d = with_mask(0x0B);
  set_position(d, 480, 96);
  // No real position is known yet, so there is no distance to apply and the set position is
  // reported unchanged; the next column then adds 8.
  EXPECT_EQ(event(d, 3, 20, 0), (Seen{MOUSE_MOVED, 480, 96}));
  EXPECT_EQ(event(d, 4, 20, 0), (Seen{MOUSE_MOVED, 488, 96}));
}

TEST(MouseDriver, VerticalRangeLimitsPointerAndDropsPressesOutside) {
  MouseDriver d = with_mask(0x0B);
  set_vertical_range(d, 8, 144);
  // The range 8 to 144 covers rows 1 to 18, both ends included. Presses on row 0 (y 0) and row 19
  // (y 152) are dropped, while motion outside is moved to the nearest edge.
  EXPECT_EQ(event(d, 5, 0, MOUSE_LEFT), std::nullopt);
  EXPECT_EQ(event(d, 5, 1, MOUSE_LEFT), (Seen{MOUSE_LEFT, 40, 8}));
  EXPECT_EQ(event(d, 5, 18, MOUSE_RIGHT), (Seen{MOUSE_RIGHT, 40, 144}));
  EXPECT_EQ(event(d, 5, 19, MOUSE_RIGHT), std::nullopt);
  EXPECT_EQ(event(d, 6, 24, 0), (Seen{MOUSE_MOVED, 48, 144}));
  EXPECT_EQ(event(d, 6, 0, 0), (Seen{MOUSE_MOVED, 48, 8}));
  // The detached pointer stops at the range's edge too.
  set_position(d, 80, 136);
  // The real pointer was last on row 0, so three rows add 24: 136 + 24 = 160, cut to 144.
  EXPECT_EQ(event(d, 6, 3, 0), (Seen{MOUSE_MOVED, 80, 144}));
  // A dropped press does not take the pointer back to the real one.
  EXPECT_EQ(event(d, 6, 22, MOUSE_LEFT), std::nullopt);
  // One column right of column 6 gives 80 + 8 = 88; following the real pointer would have given
  // 56.
  EXPECT_EQ(event(d, 7, 22, 0), (Seen{MOUSE_MOVED, 88, 144}));
}

TEST(MouseDriver, RangeGivenBackwardsIsTheSameRange) {
  MouseDriver d = with_mask(0x0B);
  set_vertical_range(d, 144, 8);
  EXPECT_EQ(event(d, 1, 0, MOUSE_LEFT), std::nullopt);
  EXPECT_EQ(event(d, 1, 18, MOUSE_LEFT), (Seen{MOUSE_LEFT, 8, 144}));
}

TEST(MouseDriver, ResetForgetsMaskAndRange) {
  MouseDriver d = with_mask(0x0B);
  set_vertical_range(d, 8, 144);
  set_position(d, 80, 80);
  event(d, 20, 10, 0);
  reset(d);
  // The mask is empty after the reset, so even a press is dropped until a mask is set again.
  EXPECT_EQ(event(d, 20, 0, MOUSE_LEFT), std::nullopt);
  d.mask = 0x0B;
  // Row 0 lay outside the old range, so getting this press at y 0 shows that the range is gone.
  EXPECT_EQ(event(d, 20, 0, MOUSE_LEFT), (Seen{MOUSE_LEFT, 160, 0}));
  EXPECT_EQ(event(d, 21, 0, 0), (Seen{MOUSE_MOVED, 168, 0}));
}

// Through the platform calls: the handler is called at once, and the
// terminal is asked only for the reports the mask needs.
class MouseCalls : public FakePlatformTest {
 protected:
  // Static because the handler is a plain function with no test object to reach; SetUp therefore
  // empties it before each test.
  static inline std::vector<Seen> seen;
  static void record(int condition, int x, int y) { seen.push_back({condition, x, y}); }
  void SetUp() override {
    FakePlatformTest::SetUp();
    seen.clear();
  }
};

TEST_F(MouseCalls, HandlerGetsEventsUntilReset) {
  EXPECT_TRUE(mouse_detect());
  mouse_set_handler(0x0B, record);
  EXPECT_EQ(fake::mouse_reports(), Backend::MouseReports::Motion);
  deliver_pointer(3, 4, 0);
  deliver_pointer(3, 4, MOUSE_RIGHT);
  EXPECT_EQ(seen, (std::vector<Seen>{{MOUSE_MOVED, 24, 32}, {MOUSE_RIGHT, 24, 32}}));

  mouse_set_handler(0x0A, record);
  EXPECT_EQ(fake::mouse_reports(), Backend::MouseReports::Presses);
  mouse_reset();
  EXPECT_EQ(fake::mouse_reports(), Backend::MouseReports::None);
  deliver_pointer(5, 5, MOUSE_LEFT);
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(MouseCalls, NoMouseWhenTheTerminalHasNone) {
  fake::set_mouse_available(false);
  EXPECT_FALSE(mouse_detect());
}

}  // namespace
}  // namespace platform
