#pragma once
// The installed data directory (share/quandel under the install prefix,
// fixed at build time), where read-only files such as the help file are
// found when the current directory has none.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace platform {

// A host path.
const std::string& data_dir();
// Points the look-up elsewhere (tests install a directory of their own).
void set_data_dir(std::string host_dir);

// Reads the file of that name in the data directory, at most limit bytes;
// errors as read_file gives them.
FileData read_data_file(std::string_view name, std::size_t limit);

}  // namespace platform
