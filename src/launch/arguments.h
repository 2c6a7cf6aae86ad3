#pragma once
// The arguments a program is started with: its command tail split into
// words, and the command processor's "/c TEXT" in the form it understands;
// and the tail with which the command processor runs an entry.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "launch/program_result.h"

namespace launch {

// The command processor's tail for an entry: "/c COMMAND", then, with
// with_parameters, a blank and the parameters. COMMAND is the entry's path
// or a name the processor may know; for a Unix shell it becomes the host
// path it names when it has a drive or a directory or names a file in the
// working directory (a shell cannot read "C:\..."), and is quoted. The
// parameters are split as a program's are and each word is written so that
// the processor takes it as it is (quoted for a Unix shell, a DOS path on a
// mapped drive as its host path), so nothing in the entry can redirect,
// chain or expand again. Nothing, or the run's result for parameters that
// cannot be split (TailRefused and what was refused, or NotStarted and the
// error).
std::optional<ProgramResult> processor_tail(std::string_view command, std::string_view parameters,
                                            bool with_parameters, std::string& tail);

// argv[0] is the program's host path; for a Linux program a word that is a
// DOS path on a mapped drive ("C:\TMP\X.TXT") becomes its host path.
// Nothing, or the run's result for a tail that cannot be split, as above.
std::optional<ProgramResult> program_arguments(bool command_processor, const std::string& host_path,
                                               std::string_view tail,
                                               std::vector<std::string>& argv);

}  // namespace launch
