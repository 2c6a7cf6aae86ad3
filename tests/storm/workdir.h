#pragma once
// The storm's working directory: made from the demo menus and the help
// file with some files damaged or missing, and checked after each run of
// the program: every file that loaded still loads, and every one the
// program wrote loads and saves back the same; a backup is the previous
// version or one the program wrote; nothing else was written and no swap or
// temporary file was left.
#include <map>
#include <string>
#include <vector>

#include "storm/random.h"

namespace storm {

struct Sources {
  std::string demo_dir;   // the demo working directory
  std::string help_file;  // the built help file
};

// Fills dir (which exists and is empty) and damages some of it; each
// change is added to notes.
void prepare_dir(Random& random, const Sources& sources, const std::string& dir,
                 std::vector<std::string>& notes);

// The regular files of a directory, by name.
using Snapshot = std::map<std::string, std::string>;
Snapshot snapshot(const std::string& dir);

// What is wrong with dir (and the swap directory, when another) now, given
// what it held before the run. Uses the program's loaders, so the program's
// state is reset.
std::vector<std::string> check_dir(const std::string& dir, const Snapshot& before,
                                   const std::string& swap_dir);

}  // namespace storm
