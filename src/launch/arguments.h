#pragma once
// The arguments a program is started with: its command tail split into
// words, and the command processor's "/c TEXT" in the form it understands.
#include <string>
#include <string_view>
#include <vector>

namespace launch {

// argv[0] is the program's host path. 0, or the DOS error code of a tail
// that cannot be split.
int program_arguments(bool command_processor, const std::string& host_path, std::string_view tail,
                      std::vector<std::string>& argv);

}  // namespace launch
