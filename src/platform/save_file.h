#pragma once
// Saving a data file atomically: at every moment the file has its name,
// holding either its old or its new contents, and the previous version
// survives as the backup. A save never overwrites a file that changed since
// the launcher last read or wrote it, unless told to.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What a data file held when the launcher last read or wrote it: no file
// at all, or these bytes.
struct FileVersion {
  bool exists = false;
  std::vector<std::uint8_t> bytes;
  bool operator==(const FileVersion&) const = default;
};

// save_file's result when the file no longer holds the expected version.
inline constexpr int SAVE_CHANGED = -1;

// A lock file beside the data file is held from the check to the last
// rename, so two saves of one file never interleave. When expected is given
// and the file holds something else, nothing is written: SAVE_CHANGED, with
// what the file holds now in found. A data file that is a symbolic link is
// saved through it, in its target's directory with the backup beside the
// target, only when every link on the way and the target, a regular file,
// belong to the user. A file the user may not write (no write permission)
// is refused (5).
//
// The new contents go to a temporary file in the same directory, are
// flushed and checked; the old file is then linked (or, where links fail,
// copied atomically) to backup_path (when not empty; an old backup is
// replaced), one rename puts the new file in place, and the directory is
// synced. Temporary files that an interrupted save left in that directory
// are removed first. A failure at any step leaves the old file and its
// backup as they were (without a backup path, a failed sync of the
// directory leaves the new contents) and gives a DOS error code (also
// last_error()). The
// file keeps the old one's permissions; a new one gets the umask's.
int save_file(std::string_view dos_path, std::span<const std::uint8_t> bytes,
              std::string_view backup_path, const FileVersion* expected = nullptr,
              FileVersion* found = nullptr);

// Where nobody can be asked whether a changed file may be overwritten: the
// bytes go to a new file beside it (NAME-1.EXT, NAME-2.EXT ...: the first
// free name), written as atomically as a save. Its host path, or empty
// when it cannot be written. Each one also gets a line in saved_beside.
std::string save_beside(std::string_view dos_path, std::span<const std::uint8_t> bytes);
// One line (with its line feed) for each file save_beside wrote in this
// run, saying which file changed and where this launcher's version is: the
// terminal prints them on standard error at exit.
const std::vector<std::string>& saved_beside();

// The system calls a save makes, in the order it makes them.
enum class SaveCall {
  Lock,          // open and flock of the lock file
  StatOld,       // lstat of the old file
  ReadCurrent,   // reading it to compare it with the expected version
  RemoveStale,   // unlink of an earlier save's temporary file
  OpenDir,       // open of the directory, for its sync
  CreateTemp,    // open of a new temporary file
  Write,         // write of its contents
  Chmod,         // fchmod to the old file's permissions
  Sync,          // fsync of the temporary file
  Close,         // close of it
  LinkBackup,    // link of the older backup, and of the old file, to temporary names
  ReadOld,       // reading a file to copy it, when the link failed
  RenameBackup,  // rename of the old file's link onto the backup
  RenameFile,    // rename of the new file onto the file's name
  SyncDir,       // fsync of the directory
  Restore,       // a rename that puts back what a failed save changed
};

// For tests: called before each system call of a save; a non-zero result
// makes that call fail with it as errno, without making it. An empty probe
// (the default) lets every call through.
using SaveProbe = std::function<int(SaveCall)>;
void set_save_probe(SaveProbe probe);

}  // namespace platform
