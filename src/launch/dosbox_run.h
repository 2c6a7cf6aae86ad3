#pragma once
// Running a DOS program or batch file in DOSBox: every drive of the drive
// table mounted under its letter, the current drive and directory those of
// the run, the command tail as stored, DOSBox ended when the program ends,
// and the program's return code brought back through a file that a
// generated batch file writes on a drive of its own.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "launch/dos_route.h"
#include "launch/program_result.h"

namespace launch {

inline constexpr std::string_view DOSBOX_FAILED = " DOSBox could not run the program ";
// Beside the menus: what DOSBox printed during the last DOS run.
inline constexpr std::string_view DOSBOX_LOG = "DOSBOX.LOG";
// The generated files, in a scratch directory mounted as a drive of its own.
inline constexpr std::string_view SESSION_BATCH = "QUANDEL.BAT";
inline constexpr std::string_view SESSION_RESULT = "RESULT.TXT";

// What the generated batch file does, in DOS terms.
struct DosSession {
  std::vector<std::pair<char, std::string>> mounts;  // drive letter and host directory
  std::string current_dir;                           // "D:\GAMES"
  std::string program;                               // "D:\GAMES\HELLO.COM"
  bool batch = false;
  std::string tail;
  char own_drive = 'Y';  // where the batch file is and the result goes
};

// The drive table as DOSBox mounts: every mapped letter but Z, which is
// DOSBox's own.
std::vector<std::pair<char, std::string>> dos_mounts();
// The last letter (from Y down) that the drive table leaves free; 0 for none.
char free_drive_letter();

// The batch file's text (CR LF lines): mounts, drive and directory, the
// program, its errorlevel written to the result file, the end of DOSBox.
std::string session_batch(const DosSession& session);
// DOSBox's command line: the scratch directory mounted, the batch file run.
std::vector<std::string> dosbox_arguments(const std::string& dosbox, char own_drive,
                                          const std::string& scratch_dir);
// The return code in the result file's text; -1 when it holds none.
int session_result(std::string_view text);

struct DosboxRun {
  bool finished = false;  // DOSBox ran the program to its end
  ProgramResult result;   // then how it ended: its return code
};
// Runs choice.program in choice.dosbox from the current drive and directory.
DosboxRun run_in_dosbox(const DosChoice& choice, std::string_view tail);

}  // namespace launch
