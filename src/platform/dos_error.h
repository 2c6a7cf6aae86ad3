#pragma once
// DOS error codes: what the file, directory and program services return and
// last_error() holds, the one place where an errno becomes one, and the C
// run-time library's message for each.
#include <string_view>

namespace platform {

// The codes of INT 21h; 0 is success.
enum DosError : int {
  DOS_OK = 0,
  DOS_INVALID_FUNCTION = 1,
  DOS_FILE_NOT_FOUND = 2,
  DOS_PATH_NOT_FOUND = 3,
  DOS_TOO_MANY_OPEN_FILES = 4,
  DOS_ACCESS_DENIED = 5,
  DOS_INVALID_HANDLE = 6,
  DOS_ARENA_TRASHED = 7,
  DOS_NOT_ENOUGH_MEMORY = 8,
  DOS_INVALID_BLOCK = 9,
  DOS_BAD_ENVIRONMENT = 10,
  DOS_BAD_FORMAT = 11,
  DOS_INVALID_ACCESS = 12,
  DOS_INVALID_DATA = 13,
  DOS_INVALID_DRIVE = 15,
};

// The code for the errno of a failed file or directory call. A full disk and
// an I/O error count as access denied: the write was refused.
DosError dos_error(int errno_value);

// The same where a name is created or a directory entered: a missing entry
// can only be a directory on the way, "path not found", as DOS says.
DosError dir_dos_error(int errno_value);

// The code for the errno of a program that could not be started. DOS EXEC
// tells apart only a missing file, refused access, memory and a bad format;
// anything else is an invalid function.
DosError exec_dos_error(int errno_value);

// How a failing service ends: the code becomes last_error() and is returned.
int fail_with(int code);

// The run-time library's text for a code ("No such file or directory"),
// "Unknown error" for one it has no text for.
std::string_view dos_error_text(int code);

}  // namespace platform
