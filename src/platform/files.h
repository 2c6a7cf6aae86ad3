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
// unmapped drive.
bool select_drive(int drive);
// "C:\home\ann", the letter, a colon and the path below the drive's root.
std::string current_dir();
int change_dir(std::string_view dos_path);

// The host path for a DOS path; components looked up without regard to case.
std::string to_host(std::string_view dos_path);
// A regular file (not a directory) exists under that name.
bool file_exists(std::string_view dos_path);
bool dir_exists(std::string_view dos_path);

// The DOS error code for an errno value.
int dos_error(int errno_value);

// Reads a whole file, at most limit bytes (a longer file is cut there).
struct FileData {
  int error = 0;
  std::vector<std::uint8_t> bytes;
};
FileData read_file(std::string_view dos_path, std::size_t limit);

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
// created and removed at once).
bool dir_writable(std::string_view dos_dir);

}  // namespace platform
