// The errno to DOS error table and the run-time library's messages.
#include "platform/dos_error.h"

#include <array>
#include <cerrno>

#include "platform/platform.h"

namespace platform {

namespace {

// The texts for the codes 1-13.
constexpr std::array<std::string_view, 13> ERROR_TEXTS = {
    "Invalid function number",
    "No such file or directory",
    "Path not found",
    "Too many open files",
    "Permission denied",
    "Bad file number",
    "Memory arena trashed",
    "Not enough memory",
    "Invalid memory block address",
    "Invalid environment",
    "Invalid format",
    "Invalid access code",
    "Invalid data",
};

}  // namespace

// Callers pass the errno of a call that has just failed: 0, like any errno without a case here,
// comes out as invalid function and not as success.
DosError dos_error(int errno_value) {
  switch (errno_value) {
    case ENOENT:
      return DOS_FILE_NOT_FOUND;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return DOS_PATH_NOT_FOUND;
    case EMFILE:
    case ENFILE:
      return DOS_TOO_MANY_OPEN_FILES;
    case EACCES:
    case EPERM:
    case EROFS:
    case EEXIST:
    case EISDIR:
    case ETXTBSY:
    case ENOSPC:
    case EDQUOT:
    case EIO:
    case EXDEV:
      return DOS_ACCESS_DENIED;
    case EBADF:
      return DOS_INVALID_HANDLE;
    case ENOMEM:
      return DOS_NOT_ENOUGH_MEMORY;
    case ENOEXEC:
      return DOS_BAD_FORMAT;
    default:
      return DOS_INVALID_FUNCTION;
  }
}

// Only ENOENT is treated differently, giving 3 where dos_error gives 2; ENOTDIR gives 3 either
// way.
DosError dir_dos_error(int errno_value) {
  return errno_value == ENOENT ? DOS_PATH_NOT_FOUND : dos_error(errno_value);
}

// The four errnos let through become 2, 5, 8 and 11. EPERM shows the difference from dos_error: 5
// there, 1 here.
DosError exec_dos_error(int errno_value) {
  switch (errno_value) {
    case ENOENT:
    case EACCES:
    case ENOMEM:
    case ENOEXEC:
      return dos_error(errno_value);
    default:
      return DOS_INVALID_FUNCTION;
  }
}

int fail_with(int code) {
  set_last_error(code);
  return code;
}

std::string_view dos_error_text(int code) {
  // The table starts at code 1, so code 13 reads index 12. Testing the range before the cast keeps
  // 0 and negative codes from wrapping to a huge index; 15 has no text either.
  if (code < 1 || code > static_cast<int>(ERROR_TEXTS.size())) return "Unknown error";
  return ERROR_TEXTS[static_cast<std::size_t>(code - 1)];
}

}  // namespace platform
