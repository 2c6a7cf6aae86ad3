// The fake back end: the script, the clock that moves when the program
// waits, and the recorders tests read.
#include "platform/fake.h"

#include <gtest/gtest.h>

#include "fixture/fake_platform_test.h"
#include "platform/dos_path.h"
#include "platform/drives.h"

namespace platform {
namespace {

// Tests the scripted back end that stands in for keyboard, mouse, clock, environment and child
// processes. Pushed keys, clicks and pauses queue up, and a wait hands over at most one event,
// moving the clock to the time it falls due, or to the deadline if that comes first. The wait also
// keeps a copy of the screen and cursor, which later drawing leaves alone. Tests therefore push
// input, wait, and then read the key buffer, the clock or the recorders.
constexpr std::int64_t START = 1705312800000;  // 2024-01-15 10:00:00

class Fake : public FakePlatformTest {
 protected:
  // Static because the handler that fills it is a static function without an object. It outlives
  // each test, so SetUp has to empty it.
  static inline std::vector<int> clicks;
  // Appends three numbers for each call, so one click reads back as a flat run of condition, x and
  // y.
  static void record(int condition, int x, int y) {
    clicks.insert(clicks.end(), {condition, x, y});
  }
  void SetUp() override {
    FakePlatformTest::SetUp();
    clicks.clear();
  }
  // Waits once, Idle, with the deadline that far ahead.
  static void wait_for(std::int64_t ms) { wait_input(fake::clock() + ms, WaitKind::Idle); }
};

TEST_F(Fake, StartsOnAMondayMorningInUtc) {
  EXPECT_EQ(now_ms(), START);
  const LocalTime t = local_time();
  EXPECT_EQ(t.year, 2024);
  EXPECT_EQ(t.month, 1);
  EXPECT_EQ(t.day, 15);
  EXPECT_EQ(t.weekday, 1);
  EXPECT_EQ(t.hour, 10);
  EXPECT_EQ(t.minute, 0);
  EXPECT_EQ(t.second, 0);
  // Three hours and 61 seconds after 10:00:00 is 13:01:01; the extra 999 ms are cut off, not
  // rounded up to the next second.
  fake::set_clock(START + 3 * 3600 * 1000 + 61 * 1000 + 999);
  EXPECT_EQ(local_time().hour, 13);
  EXPECT_EQ(local_time().minute, 1);
  EXPECT_EQ(local_time().second, 1);
}

TEST_F(Fake, OneEventArrivesPerWaitInScriptOrder) {
  mouse_set_handler(0x0B, record);
  fake::push_key('a');
  fake::click(5, 6);
  fake::push_text("bc");
  // Text counts one event per character: 'a', the click, 'b' and 'c' make four.
  EXPECT_EQ(fake::pending_events(), 4u);
  // Nothing arrives outside a wait.
  EXPECT_FALSE(key_waiting());

  wait_for(1000);
  EXPECT_TRUE(key_waiting());
  EXPECT_EQ(take_key(), 'a');
  EXPECT_TRUE(clicks.empty());
  wait_for(1000);
  // The click was given as column 5, row 6, and the handler gets each multiplied by 8: 40 and 48.
  EXPECT_EQ(clicks, (std::vector<int>{MOUSE_LEFT, 40, 48}));
  EXPECT_FALSE(key_waiting());
  // Two waits run before any key is taken, so 'b' and 'c' are both buffered and must come out in
  // order.
  wait_for(1000);
  wait_for(1000);
  EXPECT_EQ(take_key(), 'b');
  EXPECT_EQ(take_key(), 'c');
  EXPECT_EQ(take_key(), KEY_NONE);
  EXPECT_EQ(now_ms(), START);  // every event was due at once
  EXPECT_EQ(fake::waits(), 4);
}

TEST_F(Fake, PausesAndDeadlinesMoveTheClock) {
  fake::push_key('a');
  fake::pause(5000);
  fake::push_key('b');
  fake::pause(500);
  fake::push_key('c');

  wait_for(1000);
  EXPECT_EQ(take_key(), 'a');
  EXPECT_EQ(now_ms(), START);
  wait_for(1000);  // 'b' is not due yet: the wait ends at its deadline
  EXPECT_EQ(take_key(), KEY_NONE);
  EXPECT_EQ(now_ms(), START + 1000);
  wait_for(60000);  // 'b' comes 5 s after 'a' arrived, not at the deadline
  EXPECT_EQ(take_key(), 'b');
  EXPECT_EQ(now_ms(), START + 5000);
  // 'c' counts from when 'b' arrived, even after a timed wait went past it.
  wait_input(START + 8000, WaitKind::Timed);
  EXPECT_EQ(take_key(), 'c');
  // 'b' arrived at 5000 and the pause adds 500, so the wait ends at 5500 and not at its deadline
  // of 8000.
  EXPECT_EQ(now_ms(), START + 5500);
}

TEST_F(Fake, EventsPushedLaterCountFromTheClockThen) {
  wait_input(START + 3000, WaitKind::Timed);
  fake::pause(2000);
  fake::push_key('x');
  wait_for(1000);
  // The pause counts from 3000, when it was pushed, so 'x' is due at 5000. The first wait ends at
  // 4000 without it; the second has its deadline at exactly 5000, and an event due at the deadline
  // still arrives.
  EXPECT_EQ(take_key(), KEY_NONE);
  wait_for(1000);
  EXPECT_EQ(take_key(), 'x');
  EXPECT_EQ(now_ms(), START + 5000);
}

TEST_F(Fake, EmptyScriptTimedWaitRunsOutIdleWaitFails) {
  wait_input(START + 3000, WaitKind::Timed);
  EXPECT_EQ(now_ms(), START + 3000);
  // A deadline already past never sets the clock back.
  wait_input(START, WaitKind::Timed);
  EXPECT_EQ(now_ms(), START + 3000);

  video()[0] = make_cell('H', 0x1F);
  video()[1] = make_cell(0xC4, 0x1F);
  try {
    wait_input(START + 4000, WaitKind::Idle);
    FAIL() << "an idle wait with no input left must end the test";
  } catch (const fake::OutOfInput& e) {
    // The exception carries the screen as UTF-8 text. Byte 0xC4 becomes a line character of three
    // bytes, so 'H', the line and one blank fill the five bytes compared here.
    EXPECT_EQ(e.screen.substr(0, 5), "H\u2500 ");
    EXPECT_EQ(std::count(e.screen.begin(), e.screen.end(), '\n'), SCREEN_ROWS);
  }
}

TEST_F(Fake, WaitsThatNeverEndOrMoveTheClockFail) {
  fake::pause(10000);
  fake::push_key('a');
  // The deadline is already past, so no wait moves the clock towards the key due in 10 seconds.
  // The fake has to give up within the loop's 100000 rounds, and the key stays in the script.
  EXPECT_THROW(for (int i = 0; i < 100000; ++i) wait_input(START - 1, WaitKind::Idle),
               fake::OutOfInput);
  EXPECT_EQ(fake::pending_events(), 1u);
}

TEST_F(Fake, RecordsWhatTheUserSawAtTheLastWait) {
  video()[81] = make_cell('A', 0x4E);
  cursor() = Cursor{5, 7, 0x0607};
  wait_input(START + 10, WaitKind::Timed);
  video()[81] = make_cell('B', 0x07);
  cursor().shape = 0x2000;
  // Cell 81 is column 1 of row 1. The shown grid and cursor still hold what was there at the wait,
  // while char_at, attr_at and row read the live screen with the later 'B'.
  EXPECT_EQ(fake::shown_grid()[81], make_cell('A', 0x4E));
  EXPECT_EQ(fake::shown_cursor().shape, 0x0607);
  EXPECT_EQ(fake::shown_cursor().row, 7);
  EXPECT_EQ(fake::char_at(1, 1), 'B');
  EXPECT_EQ(fake::attr_at(1, 1), 0x07);
  EXPECT_EQ(row(1).substr(0, 3), " B ");
  EXPECT_EQ(row(1).size(), 80u);
  // Reads off the grid give nothing rather than memory beyond it.
  EXPECT_EQ(row(25), "");
  EXPECT_EQ(fake::char_at(80, 0), 0);
  EXPECT_EQ(attr(-1, 0), 0);
}

TEST_F(Fake, KeyboardBufferIsBoundedFifo) {
  // The buffer holds 256 keys. Of the 300 delivered, the first 256 are kept in order and the last
  // 44 are dropped, so a full buffer never overwrites older keys.
  for (int i = 1; i <= 300; ++i) deliver_key(static_cast<KeyCode>(i));
  for (int i = 1; i <= 256; ++i) ASSERT_EQ(take_key(), i);
  EXPECT_FALSE(key_waiting());
  deliver_key(KEY_F1);
  deliver_key(KEY_ENTER);
  flush_keys();
  EXPECT_FALSE(key_waiting());
  EXPECT_EQ(take_key(), KEY_NONE);
}

TEST_F(Fake, MemoryRefusalsSetTheErrorNumber) {
  fake::fail_allocations(2);
  EXPECT_FALSE(memory_available(100));
  EXPECT_EQ(last_error(), 8);
  EXPECT_FALSE(memory_available(100));
  // A granted request is expected to leave the error number at 0, so the 8 from the refusals is
  // cleared first.
  set_last_error(0);
  EXPECT_TRUE(memory_available(100));
  EXPECT_EQ(last_error(), 0);
  // Refusals that begin later: the third and fourth request from now.
  fake::fail_allocations(2, 2);
  const bool granted[] = {true, true, false, false, true};
  for (const bool expected : granted) EXPECT_EQ(memory_available(1), expected);
  // Refused requests count too: three before the second fail_allocations call and five after it.
  EXPECT_EQ(fake::allocation_requests(), 8);
}

TEST_F(Fake, EndingTheProgramGivesTheExitCode) {
  EXPECT_EQ(exit_code_of([] { exit_program(3); }), 3);
  // A body that returns without ending the program gives no exit code, which differs from an exit
  // code of 0.
  EXPECT_EQ(exit_code_of([] {}), std::nullopt);
  EXPECT_TRUE(runs_out_of_input([] { wait_input(START + 1, WaitKind::Idle); }));
}

TEST_F(Fake, RecordsProgramRunsAndGivesScriptedResults) {
  make_dir("work");
  ASSERT_EQ(change_dir("WORK"), 0);
  const std::vector<std::string> env{"A=1"};
  // With no on_run handler set, a run reports 0. The handler installed next returns the argument
  // count, so the three arguments of the second run give 3.
  EXPECT_EQ(run_program("/bin/true", {"true"}, nullptr).value, 0);
  fake::on_run([](const fake::Run& run) {
    return ChildResult{ChildResult::End::Exited, static_cast<int>(run.argv.size())};
  });
  const ChildResult r = run_program("/usr/bin/vi", {"vi", "x", "y"}, &env);
  EXPECT_EQ(r.end, ChildResult::End::Exited);
  EXPECT_EQ(r.value, 3);
  ASSERT_EQ(fake::runs().size(), 2u);
  EXPECT_EQ(fake::runs()[0].host_path, "/bin/true");
  EXPECT_FALSE(fake::runs()[0].had_env);
  EXPECT_EQ(fake::runs()[1].argv, (std::vector<std::string>{"vi", "x", "y"}));
  // The working directory is recorded as a host path, although it was set through a DOS name.
  EXPECT_EQ(fake::runs()[1].cwd, path("work"));
  EXPECT_TRUE(fake::runs()[1].had_env);
}

TEST_F(Fake, EnvironmentOutputBellAndVersion) {
  fake::set_env("PATH", "/bin");
  fake::set_env("COMSPEC", "/bin/sh");
  EXPECT_EQ(get_env("PATH"), "/bin");
  // The list comes back sorted by name, not in the order the variables were set.
  EXPECT_EQ(environment(), (std::vector<std::string>{"COMSPEC=/bin/sh", "PATH=/bin"}));
  fake::unset_env("PATH");
  EXPECT_EQ(get_env("PATH"), std::nullopt);
  write_stdout("one ");
  write_stdout("two");
  EXPECT_EQ(fake::stdout_text(), "one two");
  beep();
  beep();
  EXPECT_EQ(fake::beep_count(), 2);
  EXPECT_EQ(dos_version().major, 5);
  fake::set_dos_version(2, 11);
  EXPECT_EQ(dos_version().minor, 11);
}

// Dirties the script, environment, bell count, key buffer, screen and error number first, so that
// each check after install can only pass if that state was reset.
TEST_F(Fake, InstallStartsAfresh) {
  fake::push_key('a');
  fake::set_env("X", "1");
  beep();
  deliver_key('k');
  video()[0] = make_cell('Z', 0x70);
  set_last_error(5);
  fake::install(dir());
  EXPECT_EQ(fake::pending_events(), 0u);
  EXPECT_EQ(get_env("X"), std::nullopt);
  EXPECT_EQ(fake::beep_count(), 0);
  EXPECT_EQ(take_key(), KEY_NONE);
  EXPECT_EQ(video()[0], make_cell(' ', 0x07));
  EXPECT_EQ(last_error(), 0);
  EXPECT_EQ(current_dir(), "C:\\");
  EXPECT_FALSE(drive_valid(3));
}

}  // namespace
}  // namespace platform
