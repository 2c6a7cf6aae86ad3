#pragma once
// Files under DOS paths: whether one exists, reading one whole, writing a
// new private one, removing one, and whether a directory takes new files.
// Errors are DOS error codes (dos_error.h), 0 for success; every failing
// call also sets last_error().
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dir_listing.h"
#include "platform/dos_error.h"

namespace platform {

// A regular file (not a directory) exists under that name; false sets no
// error.
bool file_exists(std::string_view dos_path);
// The index of the first suffix with which dos_path names a regular file,
// -1 for none; the directory is listed at most once for all of them.
int first_file_of(std::string_view dos_path, std::span<const std::string_view> suffixes);

// The names in a directory, of every kind of entry (files, directories,
// devices, links, dangling ones too), to tell which names are free: one
// listing serves every name asked about.
struct DirNames {
  std::string host_dir;                       // empty for a path on an unmapped drive
  std::shared_ptr<const DirListing> listing;  // none when it cannot be listed
};
DirNames dir_names(std::string_view dos_dir);
// Some entry has that name, without regard to case. A directory that could
// not be listed is asked about the name as written.
bool name_taken(const DirNames& names, std::string_view name);

// Reads a whole file, at most limit bytes (a longer file is cut there). A
// missing file is 2, a missing directory on the way 3, a path on an
// unmapped drive 3, a directory or another file that is not a regular one 5
// (and never blocks).
struct FileData {
  int error = 0;
  std::vector<std::uint8_t> bytes;
};
FileData read_file(std::string_view dos_path, std::size_t limit);
// The same for a host path.
FileData read_host_file(const std::string& host_path, std::size_t limit);

// Creates a new file exclusively (never through an existing name or link),
// readable and writable by the owner only, and writes the bytes.
int write_new_private_file(std::string_view dos_path, std::span<const std::uint8_t> bytes);
// The same for a host path.
int write_new_private_host_file(const std::string& host_path, std::span<const std::uint8_t> bytes);
// The same under a name no one can foresee: prefix and six random letters
// in the directory (a DOS path ending in a separator, or empty for the
// current one). The DOS path of the file made, or empty (last_error() set).
std::string write_unique_private_file(std::string_view dos_dir, std::string_view prefix,
                                      std::span<const std::uint8_t> bytes);
int remove_file(std::string_view dos_path);
// A new file can be created in the directory (a unique temporary file is
// created and removed at once).
bool dir_writable(std::string_view dos_dir);

}  // namespace platform
