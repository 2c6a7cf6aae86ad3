#pragma once
// Saving a data file atomically, so that a failed save never loses the
// previous file.
#include <cstdint>
#include <span>
#include <string_view>

namespace platform {

// The new contents go to a new file in the same directory, are flushed and
// checked; only then does the old file become backup_path (when not empty;
// an old backup is replaced) and the new file take its name, and the
// directory is synced. A failure leaves the old file in place and gives a
// DOS error code (also last_error()). The file keeps the old one's
// permissions; a new one gets the umask's.
int save_file(std::string_view dos_path, std::span<const std::uint8_t> bytes,
              std::string_view backup_path);

}  // namespace platform
