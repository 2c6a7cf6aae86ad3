#pragma once
// The start of an entry's program path: "~", "~NAME", "$NAME" or "${NAME}"
// expanded as the shell expands them in the parameters, so that
// "~/BIN/BACKUP.SH" names a program in the user's home.
#include <string>
#include <string_view>

namespace launch {

// The path with its first component expanded when it has one of those
// forms; the rest is kept as written. A start that expands to nothing, or
// that cannot be expanded into one word, is kept as written, so that the
// path names nothing and gives the usual messages.
std::string expand_path_start(std::string_view path);

}  // namespace launch
