#pragma once
// Finding a helper command of the host (such as dosbox) the way a shell
// does: a name with a slash as written, any other along PATH.
#include <string>
#include <string_view>

namespace platform {

// The host path of the executable file the command names; "" when there is
// none.
std::string find_host_command(std::string_view command);

}  // namespace platform
