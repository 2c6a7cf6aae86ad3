#include "launch/run_item.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include "launch/after_run.h"
#include "launch_test.h"
#include "menudata/menu_state.h"
#include "menudata/password.h"
#include "platform/dos_error.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/theme.h"

namespace {

using namespace launch_test;

class RunItem : public LaunchTest {
 protected:
  void SetUp() override {
    LaunchTest::SetUp();
    write_file("home/go", "");
    write_file("bin/sh", "");
    fake::set_env("COMSPEC", "\\BIN\\SH");
    make_dir("tmp");
    fake::set_env("TMP", "\\tmp");
    // Something to recognise the main screen by.
    for (int i = 0; i < 80; ++i) platform::video()[80 + i] = platform::make_cell('M', 0x1E);
    main_screen_ = platform::video();
  }

  static void set_item(int index, const char* path, const char* parameters = "",
                       const char* password = "", const char* description = "Go") {
    menudata::MenuItem& item = menudata::items[static_cast<std::size_t>(index)];
    item = {};
    std::snprintf(item.description.data(), item.description.size(), "%-22s", description);
    std::strncpy(item.path.data(), path, item.path.size() - 1);
    std::strncpy(item.parameters.data(), parameters, item.parameters.size() - 1);
    std::strncpy(item.password.data(), password, item.password.size() - 1);
    menudata::scramble_password(item.password.data());
    menudata::menu_state.last_index = static_cast<std::int16_t>(index);
  }

  static void on_run_result(ChildResult result) {
    fake::on_run([result](const fake::Run&) { return result; });
  }

  void expect_back_at_start() const {
    EXPECT_EQ(platform::current_dir(), launch::start_place.start_dir);
    EXPECT_EQ(above_clock(platform::video()), above_clock(main_screen_));
  }

  platform::Grid main_screen_{};
};

TEST_F(RunItem, RunsOnAScreenInTheShellsColoursAndComesBack) {
  ui::theme.dos_attr = 0x1F;
  ui::mouse.mouse_present = true;
  set_item(0, "GO", "-v");
  bool ran = false;
  fake::on_run([&](const fake::Run& r) {
    EXPECT_EQ(r.argv, (Argv{path("home/go"), "-v"}));
    EXPECT_EQ(r.cwd, path("home"));
    for (const platform::Cell cell : platform::video())
      EXPECT_EQ(cell, platform::make_cell(' ', 0x1F));
    EXPECT_FALSE(platform::cursor_hidden(platform::cursor().shape));
    EXPECT_EQ(ui::key_loop.mouse_hook, nullptr);
    ran = true;
    return ChildResult{};
  });
  fake::set_clock(fake::clock() + 5000);
  launch::run_item(0);
  EXPECT_TRUE(ran);
  expect_back_at_start();
  EXPECT_EQ(fake::waits(), 0);  // a result of 0 shows nothing
  EXPECT_EQ(ui::key_loop.last_activity, ui::now_seconds());
  EXPECT_EQ(ui::key_loop.mouse_hook, &ui::main_mouse_hook);
  EXPECT_TRUE(platform::cursor_hidden(platform::cursor().shape));
}

TEST_F(RunItem, RunsInTheProgramsDriveAndDirectoryThenReturnsToTheStart) {
  write_file("apps/go", "");
  write_file("go", "");
  write_file("d/tools/go", "");
  platform::set_drive_root(3, path("d"));
  struct Case {
    const char* path;
    std::string cwd;
  };
  const std::vector<Case> cases = {
      {"\\APPS\\GO", path("apps")},
      {"C:\\GO", dir()},  // a program in the root changes to the root
      {"D:\\TOOLS\\GO", path("d/tools")},
      {"GO", path("home")},
  };
  for (const Case& c : cases) {
    set_item(0, c.path);
    launch::run_item(0);
    ASSERT_FALSE(fake::runs().empty());
    EXPECT_EQ(fake::runs().back().cwd, c.cwd) << c.path;
    EXPECT_EQ(platform::current_drive(), 2) << c.path;
    expect_back_at_start();
  }
  EXPECT_EQ(fake::runs().size(), cases.size());
}

TEST_F(RunItem, StopsBeforeTheRunWhenThePathIsWrong) {
  make_dir("apps");
  struct Case {
    const char* path;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"Q:\\GO", " Invalid drive specified. "},
      {"\\NOPE\\GO", "Path not found"},
      {"\\APPS\\MISSING.BAT", " Error in path or file name."},
  };
  for (const Case& c : cases) {
    set_item(0, c.path);
    launch::run_item(0);
    EXPECT_EQ(shown_error(), c.message) << c.path;
    expect_back_at_start();
  }
  EXPECT_TRUE(fake::runs().empty());
}

TEST_F(RunItem, ABatchFileRunsThroughTheCommandProcessor) {
  write_file("scripts/go.bat", "");
  const std::string script = path("scripts/go.bat");
  set_item(0, "C:\\SCRIPTS\\GO.BAT");
  launch::run_item(0);
  set_item(0, "C:\\SCRIPTS\\GO.BAT", "A 'B C'");
  launch::run_item(0);
  // The shell does not look in the current directory: it is given the path.
  write_file("home/here.bat", "");
  set_item(0, "HERE.BAT", "x");
  launch::run_item(0);
  ASSERT_EQ(fake::runs().size(), 3u);
  EXPECT_EQ(fake::runs()[0].argv, (Argv{path("bin/sh"), "-c", script}));
  EXPECT_EQ(fake::runs()[1].argv, (Argv{path("bin/sh"), "-c", script + " A 'B C'"}));
  EXPECT_EQ(fake::runs()[1].cwd, path("scripts"));
  EXPECT_EQ(fake::runs()[2].argv, (Argv{path("bin/sh"), "-c", path("home/here.bat") + " x"}));
}

TEST_F(RunItem, AProgramNotFoundGoesToTheCommandProcessorAndWaitsForAKey) {
  set_item(0, "DIR", "/W");
  on_run_result({End::Exited, 127});
  fake::push_key('k');
  launch::run_item(0);
  ASSERT_EQ(fake::runs().size(), 1u);
  EXPECT_EQ(fake::runs()[0].argv, (Argv{path("bin/sh"), "-c", "DIR /W"}));
  EXPECT_EQ(fake::stdout_text(), "\n\rPress any key...");
  EXPECT_EQ(fake::pending_events(), 0u);
  EXPECT_EQ(shown_error(), " Program's return code = 127");
  expect_back_at_start();

  set_item(0, "DIR");
  fake::push_key('k');
  launch::run_item(0);
  EXPECT_EQ(fake::runs()[1].argv, (Argv{path("bin/sh"), "-c", "DIR "}));  // the blank always
}

TEST_F(RunItem, ReportsTheResultOverTheProgramsScreen) {
  set_item(0, "GO");
  struct Case {
    ChildResult child;
    const char* message;
  };
  const std::vector<Case> cases = {
      {{End::Exited, 255}, " Program's return code = 255"},
      {{End::Signaled, SIGINT}, " Program ended by signal SIGINT. "},
      {{End::NotStarted, platform::DOS_ACCESS_DENIED}, "Permission denied"},
      {{End::NotStarted, platform::DOS_BAD_FORMAT}, "Invalid format"},
  };
  for (const Case& c : cases) {
    on_run_result(c.child);
    launch::run_item(0);
    EXPECT_EQ(shown_error(), c.message);
    EXPECT_EQ(shown_row(1), std::string(80, ' '));  // the box sits on the program's screen
    expect_back_at_start();
  }
}

TEST_F(RunItem, AProtectedEntryRunsOnlyForItsPassword) {
  set_item(0, "GO", "", "secret");
  fake::push_text("nope\r");
  launch::run_item(0);  // one try only: a second prompt would run out of input
  EXPECT_EQ(shown_error(), " Invalid password ");
  fake::push_key(27);
  launch::run_item(0);
  EXPECT_TRUE(fake::runs().empty());
  expect_back_at_start();

  fake::push_text("secret\r");
  launch::run_item(0);
  EXPECT_EQ(fake::runs().size(), 1u);
}

TEST_F(RunItem, NothingRunsWithoutMemoryToSaveTheMainScreen) {
  ui::mouse.mouse_present = true;
  set_item(0, "\\HOME\\GO");
  fake::fail_allocations(1);
  launch::run_item(0);
  EXPECT_EQ(shown_error(), "Not enough memory");
  EXPECT_TRUE(fake::runs().empty());
  EXPECT_EQ(ui::key_loop.mouse_hook, &ui::main_mouse_hook);
  expect_back_at_start();
}

TEST_F(RunItem, AnEntryWithABlankDescriptionDoesNothing) {
  set_item(0, "GO", "", "", "");
  launch::run_item(0);
  EXPECT_TRUE(fake::runs().empty());
  EXPECT_EQ(fake::waits(), 0);
}

}  // namespace
