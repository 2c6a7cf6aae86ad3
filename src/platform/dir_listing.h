#pragma once
// Listings of host directories, for looking names up without regard to
// case. A listing is kept and used again while the directory's status
// change time stays what it was (any entry added, removed or renamed
// changes it), so that a program search along PATH lists each directory
// once, not at every run, however long PATH is; one changed in the two
// seconds before it was listed is listed again, since file systems stamp
// changes in coarse steps. Only local disk and memory file systems are
// trusted to stamp changes (not /proc, nor a network file system).
#include <sys/stat.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

struct DirListing {
  // Every entry (of any kind) as its name in lower case and its name,
  // sorted by both.
  std::vector<std::pair<std::string, std::string>> entries;
};

// The directory's listing; none when it cannot be listed.
std::shared_ptr<const DirListing> list_dir(const std::string& host_dir);
// The listing kept for the directory while it is unchanged; none when none
// is kept. Never lists the directory.
std::shared_ptr<const DirListing> kept_listing(const std::string& host_dir);
// The same for a directory whose status (stat) was just read.
std::shared_ptr<const DirListing> kept_listing(const struct stat& dir_status);

// The entry whose name matches name without regard to case, the first in
// byte order; none when none does. For telling whether a name is taken.
std::optional<std::string> match_ignoring_case(const DirListing& listing, std::string_view name);
// The entry a name stands for: the name itself, else the one entry whose
// name differs from it only in case: with "Run.sh" and "run.sh" side by
// side "RUN.SH" names neither.
std::optional<std::string> name_in_listing(const DirListing& listing, std::string_view name);

// A name as names are compared: ASCII letters in lower case, every other
// byte as it is.
std::string fold_case(std::string_view name);

}  // namespace platform
