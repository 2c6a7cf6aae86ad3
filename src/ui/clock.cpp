// The running 12-hour clock and the date on the bottom row.
#include "ui/clock.h"

#include <array>
#include <cstdio>
#include <string_view>

#include "platform/platform.h"
#include "ui/screen.h"
#include "ui/theme.h"

namespace ui {

namespace {

constexpr std::string_view DIGITS = "0123456789";
// Each name is padded to nine characters, which keeps the date's width the same on every weekday.
constexpr std::array<const char*, 7> WEEKDAYS = {"   Sunday", "   Monday", "  Tuesday", "Wednesday",
                                                 " Thursday", "   Friday", " Saturday"};
constexpr std::array<const char*, 12> MONTHS = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// 0-based: row 24 is the last of 25. The time fills columns 17 to 29, the date 40 to 67.
constexpr int TIME_COL = 17, DATE_COL = 40, CLOCK_ROW = 24;

std::uint8_t clock_attr() {
  return static_cast<std::uint8_t>(theme.clock_colors & 0xFF);
}

}  // namespace

std::string time_text() {
  const platform::LocalTime t = platform::local_time();
  int hour = t.hour;
  char suffix = 'A';
  // Hour 0 becomes 12 AM, 12 stays 12 PM, and 13 to 23 lose 12, so 13 shows as 1 PM.
  if (hour == 0) {
    hour = 12;
  } else if (hour >= 12) {
    suffix = 'P';
    if (hour != 12) hour -= 12;
  }
  std::string text = " 00:00:00 AM ";
  text[1] = DIGITS[hour / 10];
  text[2] = DIGITS[hour % 10];
  text[4] = DIGITS[t.minute / 10];
  text[5] = DIGITS[t.minute % 10];
  text[7] = DIGITS[t.second / 10];
  text[8] = DIGITS[t.second % 10];
  text[10] = suffix;
  // A blank instead of the leading zero keeps 13 characters, so a redraw at 9:59:59 or 10:00:00
  // covers the old text exactly.
  if (text[1] == '0') text[1] = ' ';
  return text;
}

std::string date_text() {
  const platform::LocalTime t = platform::local_time();
  std::array<char, 64> buffer{};
  // The widths add up to 28: 2 + 9 + 5 + 1 + 3 + 1 + 5 + 2. The weekday counts from 0 for Sunday,
  // the month from 1.
  std::snprintf(buffer.data(), buffer.size(), "  %8s%5s.%3d,%5d  ",
                WEEKDAYS[static_cast<std::size_t>(t.weekday)],
                MONTHS[static_cast<std::size_t>(t.month - 1)], t.day, t.year);
  return buffer.data();
}

void show_time() {
  direct_write_string(TIME_COL, CLOCK_ROW, time_text(), clock_attr());
}

void show_date() {
  direct_write_string(DATE_COL, CLOCK_ROW, date_text(), clock_attr());
}

}  // namespace ui
