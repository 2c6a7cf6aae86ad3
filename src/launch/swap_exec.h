#pragma once
// Running a program while the launcher waits: the name search, the swap
// file that keeps the launcher's screen image during the run, the child
// process, and the result code the callers turn into messages.
#include <cstdint>
#include <string_view>

#include "launch/program_search.h"
#include "platform/platform.h"

namespace launch {

// Results: high byte 0 and the exit code; 256 + the signal number for a
// program ended by a signal (the DOS "ended by Ctrl-C" class); or one of these.
inline constexpr std::uint16_t SWAP_WRITE_ERROR = 256;
inline constexpr std::uint16_t PROGRAM_NOT_FOUND = 512;
inline constexpr std::uint16_t EXEC_ERROR = 768;       // + DOS error code
inline constexpr std::uint16_t ENDED_BY_SIGNAL = 256;  // + signal number, never 0
// + what made the tail shell syntax ('|', ';', '$' for "$(", an open quote,
// 0 for an expansion that fails): nothing is ever run through a shell by
// surprise.
inline constexpr std::uint16_t TAIL_REFUSED = 1280;
// Added to the result when the swap file could not be read back after the
// run: the launcher went on from its own memory, which a child process
// cannot touch.
inline constexpr std::uint16_t SWAP_READ_FAILED = 0x1000;

// Whether the result says that the program ran (and how it ended), rather
// than that it could not be started.
constexpr bool program_ran(std::uint16_t result) {
  const std::uint16_t run_class = result & 0x0F00;
  return run_class == 0 || (run_class == ENDED_BY_SIGNAL && (result & 0xFF) != 0);
}

// program: a name or path, empty for the command processor. tail: the
// command tail ("/c TEXT" for the command processor). The screen image goes
// to the swap file while the program runs with the launcher's environment;
// there is no expanded memory and no memory to hand over on Linux, so every
// run is the same. first: where a bare program name is looked for before
// PATH.
std::uint16_t swap_exec(std::string_view program, std::string_view tail,
                        FirstPlace first = FirstPlace::WorkDir);

// The result for how a child ended.
std::uint16_t encode_child_result(const platform::ChildResult& child);

}  // namespace launch
