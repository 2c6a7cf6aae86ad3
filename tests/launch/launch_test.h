#pragma once
// The fixture for the launching tests: the fake in its temporary directory,
// the start directory C:\home below it, and empty configuration and items.
#include <ostream>
#include <string>
#include <vector>

#include "config/config.h"
#include "fixture/fake_test.h"
#include "launch/after_run.h"
#include "launch/program_result.h"
#include "menudata/items.h"
#include "platform/dos_path.h"
#include "platform/drives.h"
#include "platform/fake.h"
#include "platform/files.h"

namespace launch_test {
namespace fake = platform::fake;
using platform::ChildResult;
using End = platform::ChildResult::End;
using Argv = std::vector<std::string>;
using Ends = launch::ProgramResult::End;
}  // namespace launch_test

namespace launch {
// How a failed expectation shows a result.
inline void PrintTo(const ProgramResult& r, std::ostream* out) {
  *out << "{end " << static_cast<int>(r.end) << ", code " << r.code << ", signal " << r.signal
       << ", refused " << static_cast<int>(r.refused) << (r.swap_not_read ? ", swap not read" : "")
       << "}";
}
}  // namespace launch

class LaunchTest : public FakeTest {
 protected:
  void SetUp() override {
    FakeTest::SetUp();
    make_dir("home");
    ASSERT_EQ(platform::change_dir("\\home"), 0);
    launch::start_place.start_drive = platform::current_drive();
    launch::start_place.start_dir = platform::current_dir();
  }

  // The grid without the bottom row, where every key wait redraws the clock.
  static std::vector<platform::Cell> above_clock(const platform::Grid& grid) {
    return {grid.begin(), grid.end() - platform::SCREEN_COLS};
  }

  static std::string shown_row(int r) { return fixture::shown_row(r); }
  // The message of the error box seen at the last wait, "" when there was
  // none: its interior without the one blank the box adds after the text.
  static std::string shown_error() {
    if (shown_row(13).find(" OH-OH ERROR! ") == std::string::npos) return {};
    const std::string line = shown_row(14);
    const auto right = line.find('\xB3', 25);
    if (right == std::string::npos || right < 27) return {};
    return line.substr(25, right - 26);
  }
};
