// The one errno to DOS error table, the narrower one of program starts, and
// the run-time library's texts.
#include "platform/dos_error.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace platform {
namespace {

// Checks three lookups with tables of pairs: errno to DOS code for file calls, errno to DOS code
// for program starts, and DOS code to message text. Each loop streams its key into the
// expectation, so a failing row names itself.
TEST(DosError, FileCallErrnos) {
  const std::pair<int, int> cases[] = {{ENOENT, 2}, {ENOTDIR, 3},  {ENAMETOOLONG, 3}, {ELOOP, 3},
                                       {EMFILE, 4}, {ENFILE, 4},   {EACCES, 5},       {EPERM, 5},
                                       {EROFS, 5},  {ENOSPC, 5},   {EIO, 5},          {EBADF, 6},
                                       {ENOMEM, 8}, {ENOEXEC, 11}, {EINVAL, 1}};
  for (const auto& [e, code] : cases) EXPECT_EQ(dos_error(e), code) << e;
}

// The same errno can give another code here: ENOTDIR is 3 and EPERM is 5 for file calls, but both
// fall to 1 when a program is started.
TEST(DosError, ProgramStartErrnos) {
  const std::pair<int, int> cases[] = {{ENOENT, 2}, {EACCES, 5},  {ENOMEM, 8},  {ENOEXEC, 11},
                                       {E2BIG, 1},  {ETXTBSY, 1}, {ENOTDIR, 1}, {EPERM, 1}};
  for (const auto& [e, code] : cases) EXPECT_EQ(exec_dos_error(e), code) << e;
}

// Codes 0, 14 and 15 pin the fallback text on both sides of the known codes.
TEST(DosError, RunTimeLibraryTexts) {
  const std::pair<int, std::string_view> cases[] = {
      {1, "Invalid function number"}, {2, "No such file or directory"},
      {8, "Not enough memory"},       {13, "Invalid data"},
      {0, "Unknown error"},           {14, "Unknown error"},
      {15, "Unknown error"}};
  for (const auto& [code, text] : cases) EXPECT_EQ(dos_error_text(code), text) << code;
}

}  // namespace
}  // namespace platform
