#pragma once
// Saving a data file atomically: at every moment the file has its name,
// holding either its old or its new contents, and the previous version
// survives as the backup.
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

namespace platform {

// The new contents go to a temporary file in the same directory, are
// flushed and checked; the old file is then linked (or, where links fail,
// copied atomically) to backup_path (when not empty; an old backup is
// replaced), one rename puts the new file in place, and the directory is
// synced. Temporary files that an interrupted save left in that directory
// are removed first. A failure leaves the old file in place and gives a DOS
// error code (also last_error()). The file keeps the old one's permissions;
// a new one gets the umask's.
int save_file(std::string_view dos_path, std::span<const std::uint8_t> bytes,
              std::string_view backup_path);

// The system calls a save makes, in the order it makes them.
enum class SaveCall {
  RemoveStale,   // unlink of an earlier save's temporary file
  CreateTemp,    // open of a new temporary file
  Write,         // write of its contents
  Chmod,         // fchmod to the old file's permissions
  Sync,          // fsync of the temporary file
  Close,         // close of it
  LinkBackup,    // link of the old file to a temporary name beside the backup
  ReadOld,       // reading the old file, when the link failed and it is copied
  RenameBackup,  // rename of that name onto the backup
  RenameFile,    // rename of the new file onto the file's name
  SyncDir,       // fsync of the directory
};

// For tests: called before each system call of a save; a non-zero result
// makes that call fail with it as errno, without making it. An empty probe
// (the default) lets every call through.
using SaveProbe = std::function<int(SaveCall)>;
void set_save_probe(SaveProbe probe);

}  // namespace platform
