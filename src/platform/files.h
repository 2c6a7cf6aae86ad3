#pragma once
// Drives, directories and files in DOS form. A drive letter maps onto a host
// directory (C: is "/" unless remapped); DOS paths are resolved without regard
// to case. Errors are DOS error codes (2 file not found, 3 path not found,
// 5 access denied, 8 not enough memory, ...), 0 for success.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_error.h"

namespace platform {

// Drive map. Drives are 0 = A to 25 = Z.
void clear_drives();
void set_drive_root(int drive, std::string host_dir);
void load_drives_from_env();  // C: = "/", then every QUANDEL_DRIVE_X
bool drive_valid(int drive);

// The current drive: the mapped drive whose root is the longest prefix of the
// process's directory; -1 when none is.
int current_drive();
// Makes drive current (its last directory, at first its root); false for an
// unmapped drive (error number 15, invalid drive).
bool select_drive(int drive);
// "C:\home\ann", the letter, a colon and the path below the drive's root.
// A directory that no drive holds is given as its host path.
std::string current_dir();
// As in DOS, a path on another drive ("D:\TOOLS" while C: is current) sets
// that drive's directory, which select_drive later enters; the current drive
// stays. 3 when the directory is not there.
int change_dir(std::string_view dos_path);

// The host path for a DOS path; components looked up without regard to case.
// "" for a path on an unmapped drive (the file calls give 3 for it).
std::string to_host(std::string_view dos_path);
// A regular file (not a directory) exists under that name.
bool file_exists(std::string_view dos_path);
bool dir_exists(std::string_view dos_path);

// Reads a whole file, at most limit bytes (a longer file is cut there). A
// missing file is 2, a missing directory on the way 3, a directory 5. Every
// failing call below also sets last_error(); file_exists and dir_exists
// answer false without setting it.
struct FileData {
  int error = 0;
  std::vector<std::uint8_t> bytes;
};
FileData read_file(std::string_view dos_path, std::size_t limit);
// The same for a host path.
FileData read_host_file(const std::string& host_path, std::size_t limit);

// Saves atomically: the new contents go to a new file in the same directory,
// are flushed and checked; only then does the old file become backup_path
// (when not empty; an old backup is replaced) and the new file take its
// name. A failure leaves the old file in place. The file keeps the old one's
// permissions.
int save_file(std::string_view dos_path, std::span<const std::uint8_t> bytes,
              std::string_view backup_path);

// Creates a new file exclusively (never through an existing name or link),
// readable and writable by the owner only, and writes the bytes.
int write_new_private_file(std::string_view dos_path, std::span<const std::uint8_t> bytes);
int remove_file(std::string_view dos_path);
// A new file can be created in the directory (a unique temporary file is
// created and removed at once); false sets last_error().
bool dir_writable(std::string_view dos_dir);

}  // namespace platform
