#pragma once
// The working directory: where the launcher's own files are (the
// configuration, the menu data files and the batch files beside them, a
// help file the user put there). They are read and written by path, so the
// current directory stays the one the launcher was started in, where the
// programs it runs begin.
#include <string>
#include <string_view>

namespace platform {

// A host directory; empty: the files are in the current directory.
void set_work_dir(std::string host_dir);
const std::string& work_dir();
// The file of that name in the working directory, as a DOS path (the name
// alone while no working directory is set).
std::string work_file(std::string_view name);

}  // namespace platform
