// Atomic saves: the previous file kept as the backup, permissions, and a
// failed save that leaves everything as it was.
#include "platform/save_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>

#include "file_checks.h"
#include "fixture/fake_platform_test.h"
#include "platform/platform.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

using namespace file_checks;

using SaveFile = FakePlatformTest;

TEST_F(SaveFile, SaveKeepsThePreviousFileAsBackup) {
  ASSERT_EQ(save_file("MENU.OPT", bytes_of("first"), "MENU.BAK"), 0);
  EXPECT_EQ(read_file("MENU.OPT"), "first");
  EXPECT_FALSE(exists("MENU.BAK"));
  ASSERT_EQ(save_file("MENU.OPT", bytes_of("second"), "MENU.BAK"), 0);
  ASSERT_EQ(save_file("menu.opt", bytes_of("third"), "MENU.BAK"), 0);
  EXPECT_EQ(read_file("MENU.OPT"), "third");
  EXPECT_EQ(read_file("MENU.BAK"), "second");
  // Without a backup name the old contents are simply replaced.
  ASSERT_EQ(save_file("MENU.OPT", bytes_of(""), ""), 0);
  EXPECT_EQ(read_file("MENU.OPT"), "");
  EXPECT_EQ(read_file("MENU.BAK"), "second");
  EXPECT_EQ(names_in(dir()), (std::vector<std::string>{"MENU.BAK", "MENU.OPT"}));
}

TEST_F(SaveFile, SaveKeepsPermissionsNewFileGetsUmask) {
  const mode_t old_mask = umask(027);
  ASSERT_EQ(save_file("NEW.CNF", bytes_of("a"), "NEW.BAK"), 0);
  EXPECT_EQ(mode_of(path("NEW.CNF")), 0640u);
  ASSERT_EQ(chmod(path("NEW.CNF").c_str(), 0604), 0);
  ASSERT_EQ(save_file("NEW.CNF", bytes_of("b"), "NEW.BAK"), 0);
  EXPECT_EQ(mode_of(path("NEW.CNF")), 0604u);
  umask(old_mask);
}

TEST_F(SaveFile, FailedSaveLeavesThePreviousFile) {
  write_file("MENU.OPT", "old");
  // The backup cannot be made: nothing changes.
  EXPECT_EQ(save_file("MENU.OPT", bytes_of("new"), "NODIR\\MENU.BAK"), 3);
  EXPECT_EQ(last_error(), 3);
  EXPECT_EQ(read_file("MENU.OPT"), "old");
  // A write that fails (the file size limit) is caught before anything is
  // renamed, and the new file is removed.
  struct rlimit old_limit {};
  getrlimit(RLIMIT_FSIZE, &old_limit);
  struct rlimit small = old_limit;
  small.rlim_cur = 4;
  auto* old_handler = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const int error = save_file("MENU.OPT", bytes_of("much too long"), "MENU.BAK");
  setrlimit(RLIMIT_FSIZE, &old_limit);
  signal(SIGXFSZ, old_handler);
  EXPECT_NE(error, 0);
  EXPECT_EQ(last_error(), error);
  EXPECT_EQ(read_file("MENU.OPT"), "old");
  EXPECT_FALSE(exists("MENU.BAK"));
  EXPECT_EQ(names_in(dir()), (std::vector<std::string>{"MENU.OPT"}));
  // A directory in the file's place is not replaced.
  write_file("Menus/Sub/deep.txt", "x");
  EXPECT_EQ(save_file("MENUS", bytes_of("x"), "MENUS.BAK"), 5);
  EXPECT_TRUE(fs::is_directory(path("Menus/Sub")));
}

}  // namespace
}  // namespace platform
