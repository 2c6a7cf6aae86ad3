#pragma once
// The installed data directory, where read-only program data (the help file,
// the demo menus) is found. It is looked up relative to the running binary,
// so an installation can be moved to any prefix.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace platform {

// Where the data directory may be, in order: <binary's dir>/../share/quandel;
// the configured one; the build tree's, when the binary lies in build_tree.
// Paths are host paths; an empty one is left out, as are repeats.
struct DataDirSources {
  std::string_view binary;      // the running binary's absolute path
  std::string_view configured;  // share/quandel under the configured prefix
  std::string_view build_tree;  // the build tree, canonical
  std::string_view build_data;  // the build tree's data directory
};
std::vector<std::string> data_dir_candidates(const DataDirSources& sources);

// The first candidate for this program that holds name (a relative path,
// "QUANDEL4.HLP" or "demo/QUANDEL4.CNF"); empty when none does.
std::string data_dir_holding(std::string_view name);

// A directory that replaces the look-up, empty for none (tests install a
// data directory of their own).
const std::string& data_dir();
void set_data_dir(std::string host_dir);

// Reads the file of that name in the data directory, at most limit bytes;
// errors as read_file gives them (2 when no candidate holds it).
FileData read_data_file(std::string_view name, std::size_t limit);

}  // namespace platform
