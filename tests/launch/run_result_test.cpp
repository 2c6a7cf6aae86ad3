/*
 * Checks what the user is told about a finished launch. run_result_text maps a ProgramResult to
 * the line for the error box, with an empty text where no such line applies, and show_run_result
 * puts it on the screen or shows a notice of its own for refused parameters.
 */
#include "launch/run_result.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "launch_test.h"

namespace {

using launch::ProgramResult;
using launch_test::Ends;

class RunResult : public LaunchTest {};

TEST_F(RunResult, EveryEndHasItsText) {
  struct Case {
    ProgramResult result;
    std::string text;
  };
  // The code is read according to the end: 2 after a normal exit is a return code, but with
  // NotStarted it is the DOS error for a missing file. A default result, an exit with 0, has no
  // text.
  const std::vector<Case> cases = {
      {{.code = 1}, " Program's return code = 1"},
      {{.code = 255}, " Program's return code = 255"},
      {{.end = Ends::SwapNotWritten}, " Error writing swap file. "},
      {{.end = Ends::Signaled, .signal = SIGINT}, " Program ended by signal SIGINT. "},
      {{.end = Ends::Signaled, .signal = SIGSEGV}, " Program ended by signal SIGSEGV. "},
      {{.end = Ends::Signaled, .signal = SIGRTMIN + 1}, " Program ended by signal SIGRTMIN+1. "},
      {{.end = Ends::NotFound}, " Program file not found. "},
      {{.end = Ends::NotStarted, .code = 2}, "No such file or directory"},
      {{.end = Ends::NotStarted, .code = 5}, "Permission denied"},
      {{.end = Ends::NotStarted, .code = 11}, "Invalid format"},
      {{}, ""},
      {{.end = Ends::TailRefused, .refused = '|'}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(launch::run_result_text(c.result), c.text) << testing::PrintToString(c.result);
  }
}

TEST_F(RunResult, IsShownInTheErrorBox) {
  launch::show_run_result({.end = Ends::Signaled, .signal = SIGINT});
  EXPECT_EQ(shown_error(), " Program ended by signal SIGINT. ");
  // This key serves two checks: it stays queued after a plain success, which opens no box, and is
  // then taken by the swap file's box.
  platform::fake::push_key('x');
  launch::show_run_result({});
  EXPECT_EQ(platform::fake::pending_events(), 1u);  // no box waited for it
  launch::show_run_result({.swap_not_read = true});
  EXPECT_EQ(platform::fake::pending_events(), 0u);
  EXPECT_EQ(shown_error(), " Error reading swap file. ");
  // Parameters refused as shell syntax: a notice says why and what to do.
  platform::fake::push_key('y');
  launch::show_run_result({.end = Ends::TailRefused, .refused = '|'});
  EXPECT_EQ(platform::fake::pending_events(), 0u);
  EXPECT_NE(shown_row(11).find(" The parameters hold  |  (shell syntax). "), std::string::npos);
  EXPECT_NE(shown_row(14).find(" path  sh  and the parameters  -c '...'  with "),
            std::string::npos);
}

}  // namespace
