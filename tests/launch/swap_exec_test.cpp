/*
 * Exercises launch::swap_exec, which finds the program, splits its parameters, writes the screen
 * and the windows' saved cells to a swap file, runs the program and reads the file back. The
 * fake's callback stands in for the program, so it is the place to inspect or spoil the file while
 * it exists. The returned ProgramResult tells how the launch ended and, separately, whether the
 * file could be read again.
 */
#include "launch/swap_exec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "launch_test.h"
#include "platform/dos_error.h"
#include "platform/fake.h"
#include "platform/work_files.h"
#include "ui/window.h"

namespace {

using namespace launch_test;
namespace fs = std::filesystem;

class SwapExec : public LaunchTest {
 protected:
  void SetUp() override {
    LaunchTest::SetUp();
    write_file("home/go", "");
    make_dir("tmp");
    fake::set_env("TMP", "\\tmp");
  }

  static launch::ProgramResult run(std::string_view program, std::string_view tail) {
    return launch::swap_exec(program, tail);
  }
};

TEST_F(SwapExec, EncodesHowTheChildEnded) {
  struct Case {
    ChildResult child;
    launch::ProgramResult result;
  };
  // The end field keeps equal numbers apart: DOS_INVALID_FUNCTION and an exit with 1 both give
  // code 1, but only the first is marked NotStarted.
  const std::vector<Case> cases = {
      {{End::Exited, 0}, {}},
      {{End::Exited, 1}, {.code = 1}},
      {{End::Exited, 255}, {.code = 255}},
      {{End::Signaled, SIGINT}, {.end = Ends::Signaled, .signal = SIGINT}},
      {{End::Signaled, SIGKILL}, {.end = Ends::Signaled, .signal = SIGKILL}},
      {{End::NotStarted, platform::DOS_FILE_NOT_FOUND}, {.end = Ends::NotStarted, .code = 2}},
      {{End::NotStarted, platform::DOS_BAD_FORMAT}, {.end = Ends::NotStarted, .code = 11}},
      {{End::NotStarted, platform::DOS_INVALID_FUNCTION}, {.end = Ends::NotStarted, .code = 1}},
  };
  for (const Case& c : cases) {
    fake::on_run([&](const fake::Run&) { return c.child; });
    EXPECT_EQ(run("GO", ""), c.result);
  }
}

TEST_F(SwapExec, RunsTheProgramFoundWithItsTailAsArguments) {
  EXPECT_EQ(run("GO", "-x 'a b'  c\\d"), launch::ProgramResult{});
  ASSERT_EQ(fake::runs().size(), 1u);
  const fake::Run& r = fake::runs()[0];
  EXPECT_EQ(r.host_path, path("home/go"));
  // Quotes group and are dropped, two blanks separate like one, and a backslash stays an ordinary
  // character, as DOS paths need.
  EXPECT_EQ(r.argv, (Argv{path("home/go"), "-x", "a b", "c\\d"}));
  EXPECT_EQ(r.cwd, path("home"));
  EXPECT_FALSE(r.had_env);
}

TEST_F(SwapExec, NothingRunsWhenTheProgramIsMissingOrTheTailCannotBeSplit) {
  EXPECT_EQ(run("NOPE", ""), launch::ProgramResult{.end = Ends::NotFound});
  EXPECT_EQ(run("GO", "a | b"), (launch::ProgramResult{.end = Ends::TailRefused, .refused = '|'}));
  EXPECT_EQ(run("GO", "$(touch ran)"),
            (launch::ProgramResult{.end = Ends::TailRefused, .refused = '$'}));
  EXPECT_TRUE(fake::runs().empty());
  // A refused launch leaves no swap file behind.
  EXPECT_TRUE(fs::is_empty(path("tmp")));
  EXPECT_FALSE(exists("home/ran"));
}

TEST_F(SwapExec, AUnixShellTakesSlashCAsDashC) {
  write_file("bin/sh", "");
  fake::set_env("COMSPEC", "\\BIN\\SH");
  // An empty program name means the command processor. What follows /c goes to the shell as one
  // argument, so the pipe and the double blank survive, whereas the same pipe in a program's own
  // parameters is refused.
  EXPECT_EQ(run("", "/c echo 'a  b' | tr a x"), launch::ProgramResult{});
  EXPECT_EQ(run("", "/c"), launch::ProgramResult{});
  ASSERT_EQ(fake::runs().size(), 2u);
  const std::string sh = path("bin/sh");
  EXPECT_EQ(fake::runs()[0].argv, (Argv{sh, "-c", "echo 'a  b' | tr a x"}));
  EXPECT_EQ(fake::runs()[1].argv, (Argv{sh, "-c", ""}));
}

TEST_F(SwapExec, ADosCommandProcessorGetsTheTailAsItIs) {
  write_file("dos/COMMAND.COM", "");
  fake::set_env("COMSPEC", "\\DOS\\COMMAND.COM");
  EXPECT_EQ(run("", "/c C:\\SCRIPTS\\GO.BAT  'A' B"), launch::ProgramResult{});
  ASSERT_EQ(fake::runs().size(), 1u);
  // Here /c is kept, and the rest is split at blanks alone with the quotes left in the words.
  EXPECT_EQ(fake::runs()[0].argv,
            (Argv{path("dos/COMMAND.COM"), "/c", "C:\\SCRIPTS\\GO.BAT", "'A'", "B"}));
}

TEST_F(SwapExec, TheSwapFileHoldsTheScreenImageDuringTheRun) {
  ui::WindowRef w = ui::window_create(10, 5, 30, 12);
  ASSERT_TRUE(w);
  platform::video()[0] = platform::make_cell('Q', 0x1E);
  ASSERT_EQ(ui::window_open(*w), 1);
  // The cells the open window covers. They belong in the swap file beside the screen itself.
  const std::vector<platform::Cell> saved = w->saved_screen;
  const platform::Grid grid = platform::video();
  ASSERT_FALSE(saved.empty());

  const std::string swap = path("tmp/QXMENU~~.SWP");
  bool checked = false;
  fake::on_run([&](const fake::Run&) {
    EXPECT_TRUE(fs::is_regular_file(swap));
    EXPECT_EQ(fs::status(swap).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    // Two bytes for each cell, the screen's and those saved under the window.
    EXPECT_EQ(fs::file_size(swap), 2 * (grid.size() + saved.size()));
    // Spoils the live screen, so that the comparison after the run can succeed only if it was
    // restored.
    platform::video().fill(platform::make_cell('x', 0x70));
    checked = true;
    return ChildResult{};
  });
  EXPECT_EQ(run("GO", ""), launch::ProgramResult{});
  EXPECT_TRUE(checked);
  EXPECT_FALSE(fs::exists(swap));
  EXPECT_EQ(platform::video(), grid);  // read back from the file
  EXPECT_EQ(w->saved_screen, saved);
  ui::window_free(w);
  EXPECT_EQ(platform::fake::char_at(0, 0), 'Q');
}

TEST_F(SwapExec, ATakenNameGivesTheNextOne) {
  write_file("tmp/QXMENU~~.SWP", "someone else's");
  fake::on_run([&](const fake::Run&) {
    EXPECT_TRUE(exists("tmp/QXMENU~~.SWQ"));
    return ChildResult{};
  });
  EXPECT_EQ(run("GO", ""), launch::ProgramResult{});
  // The file already there is neither overwritten nor removed; the launcher deletes just the one
  // it made.
  EXPECT_EQ(read_file("tmp/QXMENU~~.SWP"), "someone else's");
  EXPECT_FALSE(exists("tmp/QXMENU~~.SWQ"));
}

// Another user of a shared directory who makes every DOS name first stops
// no run: the file then gets a name no one can foresee.
TEST_F(SwapExec, EveryNameTakenGivesANameWithRandomLetters) {
  // The names tried count the last letter up from P to Z, then the middle one from W to Z. These
  // 13 files and the directory SZZ, which blocks a name just as well, use them up.
  for (const char* ext : {"SWP", "SWQ", "SWR", "SWS", "SWT", "SWU", "SWV", "SWW", "SWX", "SWY",
                          "SWZ", "SXZ", "SYZ"}) {
    write_file(std::string("tmp/QXMENU~~.") + ext, "");
  }
  make_dir("tmp/QXMENU~~.SZZ");
  std::vector<std::string> during;
  std::vector<fs::perms> modes;
  fake::on_run([&](const fake::Run&) {
    for (const auto& entry : fs::directory_iterator(path("tmp"))) {
      during.push_back(entry.path().filename());
      modes.push_back(entry.status().permissions());
    }
    return ChildResult{};
  });
  EXPECT_EQ(run("GO", ""), launch::ProgramResult{});
  // The 14 taken names and the launcher's own file.
  ASSERT_EQ(during.size(), 15u);
  const auto made = std::find_if(during.begin(), during.end(), [](const std::string& name) {
    return name.starts_with("QXMENU-");
  });
  ASSERT_NE(made, during.end());
  EXPECT_EQ(made->size(), 13u);  // six random letters
  // Names and modes were pushed in pairs, so the position in one list is valid in the other.
  EXPECT_EQ(modes[static_cast<std::size_t>(made - during.begin())],
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_FALSE(exists("tmp/" + *made));
}

TEST_F(SwapExec, ASwapFileThatCannotBeWrittenGives256AndNothingRuns) {
  // Nowhere takes a file.
  fake::set_env("TMP", "\\gone");
  platform::set_work_dir(path("gone"));
  fs::remove(path("tmp"));
  // The full path keeps the lookup away from the working directory, which no longer exists, so the
  // failure is the swap file's and not a missing program.
  EXPECT_EQ(run("\\HOME\\GO", ""), launch::ProgramResult{.end = Ends::SwapNotWritten});
  EXPECT_TRUE(fake::runs().empty());
}

// Its memory is the launcher's own: without the swap file it goes on as it
// was, and says so.
TEST_F(SwapExec, ASwapFileThatCannotBeReadBackIsReportedAndLosesNothing) {
  ui::WindowRef w = ui::window_create(10, 5, 30, 12);
  ASSERT_TRUE(w);
  ASSERT_EQ(ui::window_open(*w), 1);
  const std::vector<platform::Cell> saved = w->saved_screen;
  const platform::Grid grid = platform::video();
  // Two ways to lose the file: it is gone, or it is cut to 10 bytes and too short for the image.
  const std::vector<std::function<void()>> spoil = {
      [&] { fs::remove(path("tmp/QXMENU~~.SWP")); },
      [&] { fs::resize_file(path("tmp/QXMENU~~.SWP"), 10); },
  };
  for (const auto& spoil_file : spoil) {
    fake::on_run([&](const fake::Run&) {
      spoil_file();
      return ChildResult{End::Exited, 3};
    });
    // The program's own code 3 is kept beside the swap error; neither hides the other.
    EXPECT_EQ(run("GO", ""), (launch::ProgramResult{.code = 3, .swap_not_read = true}));
    EXPECT_EQ(platform::video(), grid);
    EXPECT_EQ(w->saved_screen, saved);
    // The shortened file is removed too, although reading it failed.
    EXPECT_TRUE(fs::is_empty(path("tmp")));
  }
  ui::window_free(w);
}

}  // namespace
