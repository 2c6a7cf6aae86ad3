/*
 * Drives launch::run_item from a stored menu entry to the restored main screen, with a fake
 * platform that records each run and lets a callback act as the program. A test fills entry 0,
 * queues the keys that prompts will read, calls run_item and then compares the recorded runs, the
 * error box and the waits. Keys and callbacks have to be in place before the call, because
 * run_item returns only when the whole launch is over. The fixture keeps a copy of the marked main
 * screen, against which the return is checked.
 */
#include "launch/run_item.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "launch/after_run.h"
#include "launch_test.h"
#include "menudata/menu_state.h"
#include "menudata/password.h"
#include "platform/backend.h"
#include "platform/dos_error.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/theme.h"

namespace {

using namespace launch_test;

class RunItem : public LaunchTest {
 protected:
  // The base SetUp goes first, since the files and settings below are placed in the surroundings
  // it prepares. COMSPEC is spelled in upper case while the file is bin/sh, so runs through it
  // also depend on the lookup ignoring case.
  void SetUp() override {
    LaunchTest::SetUp();
    write_file("home/go", "");
    write_file("bin/sh", "");
    fake::set_env("COMSPEC", "\\BIN\\SH");
    make_dir("tmp");
    fake::set_env("TMP", "\\tmp");
    // Something to recognise the main screen by.
    for (int i = 0; i < 80; ++i) platform::video()[80 + i] = platform::make_cell('M', 0x1E);
    // Copied after the row of M cells is written, so a screen that comes back blank or in the
    // program's colours differs from it.
    main_screen_ = platform::video();
  }

  // Fills an entry in its stored form. Clearing it first and copying at most size - 1 characters
  // keeps each field terminated. The description is padded to 22 characters, so an empty one is
  // stored as 22 blanks, and the password is scrambled in place after the copy, because run_item
  // compares against the scrambled form.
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

  // The result is captured by value because the callback runs later, inside run_item, when this
  // function's parameter is gone.
  static void on_run_result(ChildResult result) {
    fake::on_run([result](const fake::Run&) { return result; });
  }

  // Holds after refused launches as well as after real ones: whatever run_item did on the way, the
  // directory and the main screen must be those from before.
  void expect_back_at_start() const {
    EXPECT_EQ(platform::current_dir(), launch::start_place.start_dir);
    EXPECT_EQ(above_clock(platform::video()), above_clock(main_screen_));
  }

  platform::Grid main_screen_{};
};

TEST_F(RunItem, RunsOnAScreenInTheShellsColoursAndComesBack) {
  // Differs from the 0x1E of the marked row, so a cell left over from the main screen fails the
  // colour check in the callback.
  ui::theme.dos_attr = 0x1F;
  ui::mouse.mouse_present = true;
  set_item(0, "GO", "-v");
  bool ran = false;
  // The screen, cursor and mouse hook have to be checked in here: by the time run_item returns it
  // has put them back. The flag ran proves that these checks took place at all.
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
  // Moves the clock on so that a last_activity left from before the launch no longer matches.
  // Without the new stamp the time spent in a program would count as idle time.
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
  // Drives count from A: as 0, so 3 is D: here and the 2 expected below is C:.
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
    // Stops the test before back() is used on an empty list.
    ASSERT_FALSE(fake::runs().empty());
    EXPECT_EQ(fake::runs().back().cwd, c.cwd) << c.path;
    // Matters for the D: entry above all: the run leaves C: and the launcher has to return to it,
    // not just to the old directory.
    EXPECT_EQ(platform::current_drive(), 2) << c.path;
    expect_back_at_start();
  }
  // The loop looks at the last run alone, which could be left from an earlier case. Four cases and
  // four runs show that each one started its program.
  EXPECT_EQ(fake::runs().size(), cases.size());
}

TEST_F(RunItem, StopsBeforeTheRunWhenThePathIsWrong) {
  // Lets the third case pass the directory check, so that its message comes from the missing file
  // itself.
  make_dir("apps");
  struct Case {
    const char* path;
    const char* message;
  };
  // The cases fail at successive steps: the drive, the directory, the file. A missing batch file
  // is refused here, whereas a missing name without that extension is handed to the command
  // processor.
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
  // The command holds the path as the host spells it, in lower case, not the stored upper-case
  // form. Without parameters no blank follows a batch file's path, unlike the command for a name
  // that was not found.
  EXPECT_EQ(fake::runs()[0].argv, (Argv{path("bin/sh"), "-c", script}));
  EXPECT_EQ(fake::runs()[1].argv, (Argv{path("bin/sh"), "-c", script + " A 'B C'"}));
  EXPECT_EQ(fake::runs()[1].cwd, path("scripts"));
  EXPECT_EQ(fake::runs()[2].argv, (Argv{path("bin/sh"), "-c", path("home/here.bat") + " x"}));
}

TEST_F(RunItem, AProgramNotFoundGoesToTheCommandProcessorAndWaitsForAKey) {
  set_item(0, "DIR", "/W");
  // 127 is what a Unix shell returns for a command it cannot find, so this is the ordinary outcome
  // for a mistyped entry.
  on_run_result({End::Exited, 127});
  fake::push_key('k');
  launch::run_item(0);
  ASSERT_EQ(fake::runs().size(), 1u);
  EXPECT_EQ(fake::runs()[0].argv, (Argv{path("bin/sh"), "-c", "DIR /W"}));
  EXPECT_EQ(fake::stdout_text(), "\n\rPress any key...");
  // The queued key was taken by the prompt, which keeps the shell's own message readable before
  // the main screen covers it.
  EXPECT_EQ(fake::pending_events(), 0u);
  EXPECT_EQ(shown_error(), " Program's return code = 127");
  expect_back_at_start();

  set_item(0, "DIR");
  fake::push_key('k');
  launch::run_item(0);
  EXPECT_EQ(fake::runs()[1].argv, (Argv{path("bin/sh"), "-c", "DIR "}));  // the blank always
}

// The parameters reach the command processor as words it takes as they
// are, on both of its routes, and so does the path; parameters that cannot
// be split run nothing there either.
TEST_F(RunItem, TheCommandProcessorCannotActOnTheEntry) {
  write_file("scripts/go.bat", "");
  write_file("it's/go.bat", "");
  const std::string sh = path("bin/sh");
  struct Case {
    const char* path;
    const char* parameters;
    std::string command;  // "" for nothing run
  };
  // A path is quoted just where the shell would otherwise act on it. For IT'S the quoted text is
  // closed, an escaped quote is added and the quoting opens again, which gives 'it'\''s/go.bat'.
  // In the parameters a quoted '> notes.txt' stays one quoted word and a plain variable is
  // replaced by its value, while a bare > or ; or a $( refuses the entry.
  const std::vector<Case> cases = {
      {"\\IT'S\\GO.BAT", "", "'" + path("it") + "'\\''s/go.bat'"},
      {"C:\\SCRIPTS\\GO.BAT", "'> notes.txt' ';' touch",
       path("scripts/go.bat") + " '> notes.txt' ';' touch"},
      {"NOSUCH", "'> notes.txt' $QUANDEL_TEST_WORD", "NOSUCH '> notes.txt' word"},
      {"NO;SUCH", "", "'NO;SUCH' "},
      {"C:\\SCRIPTS\\GO.BAT", "> notes.txt", ""},
      {"NOSUCH", "; touch F", ""},
      {"NOSUCH", "$(touch F)", ""},
  };
  setenv("QUANDEL_TEST_WORD", "word", 1);  // the splitting sees the launcher's own environment
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " " + c.parameters);
    // Runs add up over the loop, so each case compares with the count before it.
    const std::size_t runs = fake::runs().size();
    set_item(0, c.path, c.parameters);
    // A refusal's notice waits for a key, as the command processor's run does.
    if (c.command.empty() || std::strstr(c.path, ".BAT") == nullptr) fake::push_key('k');
    launch::run_item(0);
    if (c.command.empty()) {
      EXPECT_EQ(fake::runs().size(), runs);
      // The refusal is a notice of several lines, so it is looked for in its screen row and not
      // through shown_error().
      EXPECT_NE(shown_row(11).find(" The parameters hold "), std::string::npos);
    } else {
      ASSERT_EQ(fake::runs().size(), runs + 1);
      EXPECT_EQ(fake::runs().back().argv, (Argv{sh, "-c", c.command}));
    }
    expect_back_at_start();
  }
  // Only the two that ran waited for a key.
  EXPECT_EQ(fake::stdout_text(), "\n\rPress any key...\n\rPress any key...");
  // setenv changed the real environment of the test process, which the fixture's fake settings do
  // not cover. Left set, it would reach later tests in the same process.
  unsetenv("QUANDEL_TEST_WORD");
}

// A command processor that cannot be started says so in its box; nothing
// waits on a screen the user cannot read.
TEST_F(RunItem, AMissingCommandProcessorIsReportedInItsBox) {
  set_item(0, "NOSUCH");
  // Neither the directory nor the file exists, so the launch fails before any program could have
  // written to the screen. No key is queued, and the empty output shows that the prompt was
  // skipped.
  fake::set_env("COMSPEC", "\\NOWHERE\\SH");
  launch::run_item(0);
  EXPECT_EQ(shown_error(), " Program file not found. ");
  EXPECT_EQ(fake::stdout_text(), "");
  EXPECT_TRUE(fake::runs().empty());

  // An empty COMSPEC is no name: SHELL serves, then /bin/sh.
  fake::set_env("COMSPEC", "");
  fake::set_env("SHELL", "\\BIN\\SH");
  fake::push_key('k');
  launch::run_item(0);
  ASSERT_EQ(fake::runs().size(), 1u);
  EXPECT_EQ(fake::runs()[0].host_path, path("bin/sh"));
}

TEST_F(RunItem, APathMayStartWithTheHomeOrAVariable) {
  write_file("ann/bin/backup.sh", "");
  write_file("tools/go", "");
  const char* home = std::getenv("HOME");
  // Copied before setenv is called, because changing the variable may invalidate the pointer that
  // getenv returned.
  const std::string old_home = home != nullptr ? home : "";
  // Host paths below the test's drive C:.
  setenv("HOME", "/ann", 1);
  setenv("QUANDEL_TEST_TOOLS", "/tools", 1);
  unsetenv("QUANDEL_TEST_UNSET");
  struct Case {
    const char* path;
    std::string ran;  // "" when the path names nothing
  };
  // The beginning is replaced first and the result is then looked up like any stored path,
  // ignoring case: ~/BIN/BACKUP.SH becomes /ann/BIN/BACKUP.SH and finds ann/bin/backup.sh. An
  // unset variable makes the whole path invalid instead of vanishing, which would have left /GO in
  // the root directory. In the last case the home is known but the directory below it is missing.
  const std::vector<Case> cases = {
      {"~/BIN/BACKUP.SH", path("ann/bin/backup.sh")},
      {"$QUANDEL_TEST_TOOLS\\GO", path("tools/go")},
      {"${QUANDEL_TEST_TOOLS}/GO", path("tools/go")},
      {"$QUANDEL_TEST_UNSET/GO", ""},
      {"~/NONE/GO", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const std::size_t runs = fake::runs().size();
    set_item(0, c.path);
    launch::run_item(0);
    if (c.ran.empty()) {
      EXPECT_EQ(shown_error(), "Path not found");
      EXPECT_EQ(fake::runs().size(), runs);
    } else {
      ASSERT_EQ(fake::runs().size(), runs + 1);
      EXPECT_EQ(fake::runs().back().host_path, c.ran);
    }
    expect_back_at_start();
  }
  setenv("HOME", old_home.c_str(), 1);
  unsetenv("QUANDEL_TEST_TOOLS");
}

// After a program that ended with 0 the launcher pauses where the
// terminal's answers show output left on the screen, or where they do not
// tell; QUANDEL_PAUSE=always pauses after every one, never after none.
TEST_F(RunItem, APauseFollowsASuccessfulProgramThatLeftOutput) {
  using platform::ModeState;
  using platform::TermPosition;
  // Positions are column then row, counted from 0: {7, 0} is the eighth column of the top row.
  constexpr TermPosition START{0, 0};
  constexpr TermPosition SAVED{1, 0};  // where the launcher put the user's cursor
  struct Case {
    const char* what;
    platform::RunScreen screen;
    bool paused;
  };
  // A screen lists the alternate screen's state after the program, the cursor then, the cursor
  // when the program started and the user's saved cursor; {} is a report that never came. With the
  // state Set, a cursor that moved from {0, 0} to {0, 3} means output, so a pause. Reset means the
  // program switched screens itself, so none. With Unknown the cursor alone decides: back at the
  // start or the saved place means no pause, elsewhere or unreported means one.
  const Case cases[] = {
      {"on the alternate screen, output", {ModeState::Set, TermPosition{0, 3}, START, SAVED}, true},
      {"on it, nothing written", {ModeState::Set, START, START, SAVED}, false},
      {"on it for good, output", {ModeState::AlwaysSet, TermPosition{0, 3}, START, {}}, true},
      {"left it: a full-screen program", {ModeState::Reset, SAVED, START, SAVED}, false},
      {"left it, no cursor report", {ModeState::Reset, {}, START, {}}, false},
      {"no answer at all", {ModeState::Unknown, {}, START, {}}, true},
      {"cursor moved, no screen answer",
       {ModeState::Unknown, TermPosition{0, 3}, START, SAVED},
       true},
      {"output ended where the user's cursor was",
       {ModeState::Unknown, TermPosition{0, 4}, START, SAVED},
       true},
      {"back at the saved cursor", {ModeState::Unknown, SAVED, START, SAVED}, false},
      {"back on its row, first column",
       {ModeState::Unknown, START, TermPosition{0, 2}, SAVED},
       false},
      {"on the top row further on", {ModeState::Unknown, TermPosition{7, 0}, START, SAVED}, true},
      {"back at the top-left", {ModeState::Unknown, START, START, SAVED}, false},
      {"moved, the user's cursor unknown",
       {ModeState::Unknown, TermPosition{0, 24}, START, {}},
       true},
      {"no alternate screen, output",
       {ModeState::AlwaysReset, TermPosition{0, 24}, START, {}},
       true},
  };
  set_item(0, "GO");
  // The empty string stands for an unset variable. An unknown word such as "sometimes" must act
  // the same way, leaving the decision to the screen.
  for (const char* setting : {"", "sometimes", "always", "never"}) {
    const std::string pause = setting;
    if (pause.empty()) {
      fake::unset_env("QUANDEL_PAUSE");
    } else {
      fake::set_env("QUANDEL_PAUSE", pause);
    }
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", QUANDEL_PAUSE=" + pause);
      fake::set_run_screen(c.screen);
      // "always" and "never" override the case's own expectation; the other two settings use it.
      // So "no answer at all" pauses under three of the four settings.
      const bool paused = pause == "always" || (pause != "never" && c.paused);
      const std::size_t prompts = fake::pause_prompts().size();
      const int waits = fake::waits();
      // A key typed while the program ran does not end the pause.
      fake::on_run([](const fake::Run&) {
        platform::deliver_key('t');
        return ChildResult{};
      });
      // Queued just where a pause is expected. If the pause fails to come, the key stays pending
      // and the next check catches it.
      if (paused) fake::push_key('k');
      launch::run_item(0);
      EXPECT_EQ(fake::pending_events(), 0u);  // the key was waited for and swallowed
      ASSERT_EQ(fake::pause_prompts().size(), prompts + (paused ? 1 : 0));
      if (paused) EXPECT_EQ(fake::pause_prompts().back(), "Press any key to return to Quandel...");
      EXPECT_EQ(fake::waits(), waits + (paused ? 1 : 0));
      expect_back_at_start();
    }
  }
  // Other results keep their boxes, without the pause.
  fake::set_env("QUANDEL_PAUSE", "always");
  // Even under "always" a result other than 0 gets its box alone; the box already waits for the
  // user, so a pause before it would ask for a second key.
  on_run_result({End::Exited, 2});
  const std::size_t prompts = fake::pause_prompts().size();
  launch::run_item(0);
  EXPECT_EQ(shown_error(), " Program's return code = 2");
  EXPECT_EQ(fake::pause_prompts().size(), prompts);
}

TEST_F(RunItem, ASwapFileLostDuringTheRunIsReportedAndTheLauncherGoesOn) {
  set_item(0, "GO");
  fake::on_run([&](const fake::Run&) {
    // The program still ends with 0, so the box can come only from the lost file and not from the
    // program's result. The screen check afterwards shows that the launcher did not depend on the
    // file to restore itself.
    std::filesystem::remove(path("tmp/QXMENU~~.SWP"));
    return ChildResult{};
  });
  launch::run_item(0);
  EXPECT_EQ(shown_error(), " Error reading swap file. ");
  expect_back_at_start();
}

TEST_F(RunItem, ReportsTheResultOverTheProgramsScreen) {
  set_item(0, "GO");
  struct Case {
    ChildResult child;
    const char* message;
  };
  // For a program that was not started the code is a DOS error number and the box shows that
  // error's text, not a return code.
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
  // The \r is the Enter key that ends the input.
  fake::push_text("nope\r");
  launch::run_item(0);  // one try only: a second prompt would run out of input
  EXPECT_EQ(shown_error(), " Invalid password ");
  // 27 is Escape, which leaves the prompt without trying a password. The empty list of runs below
  // covers both this attempt and the wrong password.
  fake::push_key(27);
  launch::run_item(0);
  EXPECT_TRUE(fake::runs().empty());
  expect_back_at_start();

  // Typed in plain form, while the entry holds the scrambled one, so this also checks that the two
  // are brought to the same form before they are compared.
  fake::push_text("secret\r");
  launch::run_item(0);
  EXPECT_EQ(fake::runs().size(), 1u);
}

TEST_F(RunItem, NothingRunsWithoutMemoryToSaveTheMainScreen) {
  ui::mouse.mouse_present = true;
  set_item(0, "\\HOME\\GO");
  // Makes the next allocation fail. Without a saved copy the main screen could not be put back
  // after a program had written over it, so the launch is given up first.
  fake::fail_allocations(1);
  launch::run_item(0);
  EXPECT_EQ(shown_error(), "Not enough memory");
  EXPECT_TRUE(fake::runs().empty());
  // The early way out must put the mouse hook back too, or the main screen would no longer react
  // to the mouse.
  EXPECT_EQ(ui::key_loop.mouse_hook, &ui::main_mouse_hook);
  expect_back_at_start();
}

TEST_F(RunItem, AnEntryWithABlankDescriptionDoesNothing) {
  // The path names a program that exists, so the blank description alone is what stops the launch.
  // No wait means that no message appears either.
  set_item(0, "GO", "", "", "");
  launch::run_item(0);
  EXPECT_TRUE(fake::runs().empty());
  EXPECT_EQ(fake::waits(), 0);
}

}  // namespace
