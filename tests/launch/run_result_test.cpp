#include "launch/run_result.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "launch/swap_exec.h"
#include "launch_test.h"

namespace {

class RunResult : public LaunchTest {};

TEST_F(RunResult, EveryClassHasItsText) {
  struct Case {
    int result;
    std::string text;
  };
  const std::vector<Case> cases = {
      {1, " Program's return code = 1"},
      {255, " Program's return code = 255"},
      {256, " Error writing swap file. "},
      {256 + SIGINT, " Program ended by signal SIGINT. "},
      {256 + SIGSEGV, " Program ended by signal SIGSEGV. "},
      {256 + SIGRTMIN + 1, " Program ended by signal SIGRTMIN+1. "},
      {512, " Program file not found. "},
      {768 + 2, "No such file or directory"},
      {768 + 5, "Permission denied"},
      {768 + 11, "Invalid format"},
      {1024, " Error allocating environment buffer. "},
      {1536, ""},
      {0x0F00, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(launch::run_result_text(static_cast<std::uint16_t>(c.result)), c.text) << c.result;
  }
}

TEST_F(RunResult, IsShownInTheErrorBox) {
  launch::show_run_result(256 + SIGINT);
  EXPECT_EQ(shown_error(), " Program ended by signal SIGINT. ");
  platform::fake::push_key('x');
  launch::show_run_result(0x0600);
  EXPECT_EQ(platform::fake::pending_events(), 1u);  // no box waited for it
  // Parameters refused as shell syntax: a notice says why and what to do.
  launch::show_run_result(launch::TAIL_REFUSED + '|');
  EXPECT_EQ(platform::fake::pending_events(), 0u);
  EXPECT_NE(shown_row(11).find(" The parameters hold  |  (shell syntax). "), std::string::npos);
  EXPECT_NE(shown_row(14).find(" path  sh  and the parameters  -c '...'  with "),
            std::string::npos);
}

}  // namespace
