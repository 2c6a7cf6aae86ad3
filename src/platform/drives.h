#pragma once
// The drive table: the host directory each drive letter stands for (C: is
// "/" unless remapped), the directory each drive was last left in, and the
// current drive and directory in DOS form. Drives are 0 = A to 25 = Z.
#include <string>

namespace platform {

inline constexpr int DRIVE_COUNT = 26;

void clear_drives();
// Maps a drive onto a host directory, resolved through symbolic links.
void set_drive_root(int drive, const std::string& host_dir);
// C: = "/", then every QUANDEL_DRIVE_X that names an absolute directory.
void load_drives_from_env();
bool drive_valid(int drive);
// The drive's host directory, without a trailing slash except for "/";
// "" for an unmapped drive.
const std::string& drive_root(int drive);
// The host directory the drive was last left in (or given by a CD naming
// it while another drive was current); "" when none.
const std::string& drive_dir(int drive);
void set_drive_dir(int drive, std::string host_dir);

// The process's directory as a host path ("/" when it cannot be had).
std::string host_cwd();
// The current drive: the mapped drive whose root is the longest prefix of
// the process's directory; -1 when none is.
int current_drive();
// Makes drive current (its last directory, at first its root); false for an
// unmapped drive (error number 15, invalid drive).
bool select_drive(int drive);
// "C:\home\ann", the letter, a colon and the path below the drive's root.
// A directory that no drive holds is given as its host path.
std::string current_dir();
// The same for any absolute host path: the drive whose root is its longest
// prefix, then the path below that root; "" when no drive holds it.
std::string dos_form(const std::string& host_path);
// The DOS form, or the host path itself when no drive holds it.
std::string dos_form_or_host(const std::string& host_path);

}  // namespace platform
