#pragma once
// DOS paths on the host: a path such as "D:\DIR\FILE.EXE", "..\X" or
// "/usr/bin/vim" turned into a host path through the drive table, each
// component looked up without regard to case; and changing directory to one.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct ResolvedPath {
  int error = 0;   // DOS error code: 3 for a path on an unmapped drive
  int drive = -1;  // the drive named by an "X:" prefix, -1 without one
  std::string host;
  // Known to name nothing: its last name, or a directory on the way, was
  // not found (false where that is not known).
  bool missing = false;
};
// "\" and "/" both separate; a path that begins with one starts at its
// drive's root, ".." never goes above it. A component matches its exact
// name, else a name that differs only in case when it is the only one; one
// that does not exist keeps the case it was given.
ResolvedPath resolve_path(std::string_view dos_path);
// dos_path with each suffix appended, resolved as resolve_path does; the
// directory they share is listed at most once for all of them.
std::vector<ResolvedPath> resolve_variants(std::string_view dos_path,
                                           std::span<const std::string_view> suffixes);
// The host path alone; "" for a path on an unmapped drive.
std::string to_host(std::string_view dos_path);

// CD: as in DOS, a path on another drive ("D:\TOOLS" while C: is current)
// sets that drive's directory, which select_drive later enters; the current
// drive stays. 3 when the directory is not there; sets last_error().
int change_dir(std::string_view dos_path);

// Host path helpers: the directory holding a path ("." for a bare name),
// the name after its last slash, and a name joined onto a directory.
std::string host_parent(const std::string& host_path);
std::string host_base_name(const std::string& host_path);
std::string host_join(const std::string& dir, std::string_view name);

}  // namespace platform
