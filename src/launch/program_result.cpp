/*
 * Turns the platform's report of an ended child process into the result that callers show as
 * messages.
 */
#include "launch/program_result.h"

namespace launch {

ProgramResult child_result(const platform::ChildResult& child) {
  using End = ProgramResult::End;
  switch (child.end) {
    case platform::ChildResult::End::Exited:
      // Only the low byte is kept: 256 would count as 0.
      return {.end = End::Exited, .code = child.value & 0xFF};
    case platform::ChildResult::End::Signaled:
      return {.end = End::Signaled, .signal = child.value};
    case platform::ChildResult::End::NotStarted:
      break;
  }
  return {.end = End::NotStarted, .code = child.value};
}

}  // namespace launch
