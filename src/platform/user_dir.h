#pragma once
// The user's own working directory: created on first use and filled from
// the system-wide menus or the demo menus of the data directory. Errors are given as a line of text
// that names the file and says why.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Creates dir (a host path) and the missing directories above it, readable
// by the owner only, as the XDG rules want for configuration directories.
// Empty when dir is there afterwards.
std::string make_user_dir(const std::string& dir);

// The first of dirs (host paths) that holds a regular file of that name;
// empty for none.
std::string first_dir_holding(const std::vector<std::string>& dirs, std::string_view name);

// Copies every regular file of demo_dir into the current directory unless a
// file of that name is there already, keeping the execute bits; last_name
// goes last, so a copy cut short is finished at the next start. Each file
// appears whole or not at all. Empty when every file was copied.
std::string copy_demo(const std::string& demo_dir, std::string_view last_name);

}  // namespace platform
