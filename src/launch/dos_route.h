#pragma once
// Which programs run in DOSBox: after the name search, a DOS executable (a
// .COM, or an MZ file whose header names no newer format) or a batch file
// that is no script for Linux, when DOSBox and a desktop are there.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "launch/program_search.h"

namespace launch {

inline constexpr std::string_view DOS_NEEDS_DOSBOX = " DOS programs need DOSBox and a desktop ";

// Whether a file with these first bytes is a DOS program: an MZ file whose
// new-header field names no PE, NE, LE or LX header (those are Windows and
// OS/2 programs), or, for a name ending in .COM, any file that is neither a
// script (#!) nor an ELF program.
bool dos_executable(std::span<const std::uint8_t> head, bool com_name);

// The DOSBox command: QUANDEL_DOSBOX, "dosbox" when it is unset or empty;
// "" when it is 0 (the route is off).
std::string dosbox_command();

enum class DosRoute {
  Host,         // as any program: the kernel, or the command processor
  Dosbox,       // in DOSBox
  NeedsDosbox,  // a DOS program, with no DOSBox or no desktop to run it: nothing runs
};
struct DosChoice {
  DosRoute route = DosRoute::Host;
  std::string program;  // host path of the DOS program or batch file
  std::string found;    // the DOS name the search found ("" when it found none)
  std::string dosbox;   // host path of the DOSBox command
  bool batch = false;
};

// program: a batch file's path (which exists), or the name of any other
// program, which is searched for as swap_exec does (first: where a bare
// name is looked for before PATH). A program that is not found, and a batch
// file without DOSBox, take the host's route; found then spares the host's
// route a second search.
DosChoice choose_dos_route(std::string_view program, bool batch,
                           FirstPlace first = FirstPlace::WorkDir);

}  // namespace launch
