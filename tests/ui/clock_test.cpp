/*
 * Checks the clock's texts and where they land on the screen. Each test sets the fake clock to a
 * fixed moment, in milliseconds since 1970 with no zone shift, then compares the exact text or the
 * cells of the bottom row. The blanks count too, as the time keeps a width of 13 and the date one
 * of 28.
 */
#include "ui/clock.h"

#include <string>

#include "fixture/fake_test.h"
#include "platform/platform.h"
#include "ui/theme.h"

namespace {

namespace fake = platform::fake;

class ClockTest : public FakeTest {};

TEST_F(ClockTest, TimeOnTheTwelveHourClock) {
  struct Case {
    std::int64_t ms;
    const char* text;
  };
  // Hours 0 and 12 both show as 12, and 13 shows as 1 with an extra blank in front.
  const Case cases[] = {
      {694656005000, " 12:00:05 AM "},                                   // 1992-01-06 00:00:05
      {694701000000, " 12:30:00 PM "},                                   // 12:30:00
      {694703229000, "  1:07:09 PM "},                                   // 13:07:09
      {694688707000, "  9:05:07 AM "},                                   // 09:05:07
      {694699199000, " 11:59:59 AM "}, {694915199000, " 11:59:59 PM "},  // 1992-01-08 23:59:59
  };
  for (const Case& c : cases) {
    fake::set_clock(c.ms);
    EXPECT_EQ(ui::time_text(), c.text);
  }
}

TEST_F(ClockTest, DateKeepsTheWeekdayNamesWhole) {
  fake::set_clock(694656005000);  // Monday, 6 January 1992
  EXPECT_EQ(ui::date_text(), "     Monday  Jan.  6, 1992  ");
  fake::set_clock(694915199000);  // Wednesday, 8 January 1992
  EXPECT_EQ(ui::date_text(), "  Wednesday  Jan.  8, 1992  ");
  EXPECT_EQ(ui::date_text().size(), 28u);
}

TEST_F(ClockTest, ShownOnTheBottomRowInTheClockAttribute) {
  fake::set_clock(694703229000);
  ui::theme.clock_colors = 0x4F;
  ui::show_time();
  ui::show_date();
  const std::string row = fake::row_text(24);
  EXPECT_EQ(row.substr(0, 17), std::string(17, ' '));
  EXPECT_EQ(row.substr(17, 13), "  1:07:09 PM ");
  EXPECT_EQ(row.substr(40, 28), "     Monday  Jan.  6, 1992  ");
  EXPECT_EQ(fake::attr_at(17, 24), 0x4F);
  EXPECT_EQ(fake::attr_at(67, 24), 0x4F);
  // The date fills columns 40 to 67 (40 + 28 - 1), so 16 and 68 lie just outside and must not take
  // the clock's attribute.
  EXPECT_EQ(fake::attr_at(16, 24), 0x07);
  EXPECT_EQ(fake::attr_at(68, 24), 0x07);
  EXPECT_EQ(platform::cursor().col, 0) << "the cursor does not move";
}

}  // namespace
