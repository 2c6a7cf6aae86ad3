#pragma once
// A private directory for files a run needs only while it lasts (a
// generated batch file, the file a result comes back in).
#include <string>

namespace platform {

// A new directory, readable by its owner only, under TMPDIR (when it is an
// absolute path), else /tmp; "" when none can be made.
std::string make_scratch_dir();

// Removes the directory with everything in it (links are not followed).
void remove_scratch_dir(const std::string& host_dir);

}  // namespace platform
