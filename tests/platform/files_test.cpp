// Drives, directories and files: resolving DOS paths on the host, atomic
// saves with a backup, and exclusive private files.
#include "platform/files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "fixture/fake_platform_test.h"
#include "platform/platform.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> bytes_of(std::string_view text) {
  return {text.begin(), text.end()};
}

mode_t mode_of(const std::string& host) {
  struct stat st {};
  EXPECT_EQ(stat(host.c_str(), &st), 0) << host;
  return st.st_mode & 07777;
}

std::vector<std::string> names_in(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

class Files : public FakePlatformTest {
 protected:
  void SetUp() override {
    FakePlatformTest::SetUp();
    write_file("Menus/Data.OPT", "x");
    write_file("Menus/Sub/deep.txt", "x");
    write_file("case/abc", "lower");
    write_file("case/Abc", "mixed");
    write_file("case/aBC", "other");
    make_dir("ddrive/Tools");
  }
  void map_d() { set_drive_root(3, path("ddrive")); }
};

TEST_F(Files, ResolvesComponentsWithoutRegardToCase) {
  struct Case {
    std::string_view dos;
    std::string host;  // below the temporary directory
  };
  const Case cases[] = {
      {"MENUS\\DATA.OPT", "Menus/Data.OPT"},
      {"menus/data.opt", "Menus/Data.OPT"},
      {"C:\\MENUS\\SUB\\DEEP.TXT", "Menus/Sub/deep.txt"},
      {"\\Menus\\Sub\\..\\Data.OPT", "Menus/Data.OPT"},
      {".\\MENUS\\.\\DATA.OPT", "Menus/Data.OPT"},
      {"MENUS\\\\DATA.OPT", "Menus/Data.OPT"},
      // An exact match wins; otherwise the first in byte order.
      {"case\\abc", "case/abc"},
      {"CASE\\Abc", "case/Abc"},
      {"case\\ABC", "case/Abc"},
      // What does not exist keeps the case it was given.
      {"MENUS\\NEW.OPT", "Menus/NEW.OPT"},
      {"NEWDIR\\New.Txt", "NEWDIR/New.Txt"},
      // Never above the drive's root.
      {"\\..\\..\\MENUS", "Menus"},
      {"MENUS\\..\\..\\..\\CASE", "case"},
  };
  for (const Case& c : cases) EXPECT_EQ(to_host(c.dos), path(c.host)) << c.dos;
  EXPECT_EQ(to_host(""), dir());
  EXPECT_EQ(to_host("\\"), dir());
}

TEST_F(Files, RelativeAndRootedPathsFollowTheCurrentDirectory) {
  ASSERT_EQ(change_dir("MENUS\\SUB"), 0);
  EXPECT_EQ(current_dir(), "C:\\Menus\\Sub");
  EXPECT_EQ(to_host("DEEP.TXT"), path("Menus/Sub/deep.txt"));
  EXPECT_EQ(to_host("..\\DATA.OPT"), path("Menus/Data.OPT"));
  EXPECT_EQ(to_host("\\CASE"), path("case"));
  EXPECT_EQ(to_host("C:DEEP.TXT"), path("Menus/Sub/deep.txt"));
  ASSERT_EQ(change_dir("\\"), 0);
  EXPECT_EQ(current_dir(), "C:\\");
}

TEST_F(Files, ChangeDirErrors) {
  EXPECT_EQ(change_dir("NOWHERE"), 3);
  EXPECT_EQ(last_error(), 3);
  EXPECT_EQ(change_dir("MENUS\\DATA.OPT"), 3);
  EXPECT_EQ(change_dir("Q:\\"), 3);
  EXPECT_EQ(current_dir(), "C:\\");
}

TEST_F(Files, DriveLettersMapOntoDirectories) {
  EXPECT_FALSE(drive_valid(3));
  EXPECT_EQ(to_host("D:\\TOOLS"), "");
  EXPECT_FALSE(file_exists("D:\\TOOLS"));
  EXPECT_FALSE(select_drive(3));
  map_d();
  EXPECT_TRUE(drive_valid(3));
  EXPECT_EQ(to_host("D:\\TOOLS\\X.EXE"), path("ddrive/Tools/X.EXE"));
  EXPECT_EQ(to_host("d:tools"), path("ddrive/Tools"));
  EXPECT_EQ(to_host("D:\\..\\MENUS"), path("ddrive/MENUS"));
  EXPECT_EQ(current_drive(), 2);

  // Naming another drive's directory sets that drive's directory only.
  ASSERT_EQ(change_dir("MENUS"), 0);
  ASSERT_EQ(change_dir("D:\\TOOLS"), 0);
  EXPECT_EQ(current_dir(), "C:\\Menus");
  EXPECT_EQ(to_host("D:X.EXE"), path("ddrive/Tools/X.EXE"));
  ASSERT_TRUE(select_drive(3));
  EXPECT_EQ(current_drive(), 3);
  EXPECT_EQ(current_dir(), "D:\\Tools");
  EXPECT_EQ(to_host("\\"), path("ddrive"));
  // Each drive keeps the directory it was left in.
  ASSERT_TRUE(select_drive(2));
  EXPECT_EQ(current_dir(), "C:\\Menus");
  EXPECT_TRUE(select_drive(2));
  EXPECT_EQ(current_dir(), "C:\\Menus");
}

TEST_F(Files, CurrentDriveIsTheLongestRootPrefix) {
  map_d();
  set_drive_root(4, path("ddrive/Tools"));
  ASSERT_EQ(change_dir("DDRIVE"), 0);
  EXPECT_EQ(current_drive(), 3);
  ASSERT_EQ(change_dir("TOOLS"), 0);
  EXPECT_EQ(current_drive(), 4);
  EXPECT_EQ(current_dir(), "E:\\");
  ASSERT_EQ(change_dir("\\"), 0);
  EXPECT_EQ(current_dir(), "E:\\");  // a rooted path stays on the drive
}

TEST_F(Files, DriveMapFromTheEnvironment) {
  fake::set_env("QUANDEL_DRIVE_D", path("ddrive"));
  fake::set_env("QUANDEL_DRIVE_E", "relative/dir");
  load_drives_from_env();
  EXPECT_TRUE(drive_valid(2));
  EXPECT_TRUE(drive_valid(3));
  EXPECT_FALSE(drive_valid(4));
  EXPECT_FALSE(drive_valid(0));
  EXPECT_EQ(current_drive(), 2);
  std::string expected = "C:" + dir();
  std::replace(expected.begin(), expected.end(), '/', '\\');
  EXPECT_EQ(current_dir(), expected);
  EXPECT_EQ(to_host("/usr"), "/usr");

  fake::set_env("QUANDEL_DRIVE_C", path("Menus"));
  load_drives_from_env();
  EXPECT_EQ(to_host("C:\\DATA.OPT"), path("Menus/Data.OPT"));
}

TEST_F(Files, ExistenceAndReading) {
  write_file("big.dat", std::string(100, 'z'));
  EXPECT_TRUE(file_exists("BIG.DAT"));
  EXPECT_FALSE(file_exists("MENUS"));
  EXPECT_TRUE(dir_exists("MENUS"));
  EXPECT_FALSE(dir_exists("BIG.DAT"));
  EXPECT_FALSE(file_exists("NONE.DAT"));

  FileData whole = platform::read_file("BIG.DAT", 1000);
  EXPECT_EQ(whole.error, 0);
  EXPECT_EQ(whole.bytes.size(), 100u);
  EXPECT_EQ(platform::read_file("big.dat", 10).bytes, std::vector<std::uint8_t>(10, 'z'));

  EXPECT_EQ(platform::read_file("NONE.DAT", 10).error, 2);
  EXPECT_EQ(last_error(), 2);
  EXPECT_EQ(platform::read_file("NODIR\\NONE.DAT", 10).error, 3);
  EXPECT_EQ(platform::read_file("MENUS", 10).error, 5);
  EXPECT_EQ(platform::read_file("Q:\\X", 10).error, 3);
}

TEST_F(Files, SaveKeepsThePreviousFileAsBackup) {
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
  EXPECT_EQ(names_in(dir()),
            (std::vector<std::string>{"MENU.BAK", "MENU.OPT", "Menus", "case", "ddrive"}));
}

TEST_F(Files, SaveKeepsPermissionsNewFileGetsUmask) {
  const mode_t old_mask = umask(027);
  ASSERT_EQ(save_file("NEW.CNF", bytes_of("a"), "NEW.BAK"), 0);
  EXPECT_EQ(mode_of(path("NEW.CNF")), 0640u);
  ASSERT_EQ(chmod(path("NEW.CNF").c_str(), 0604), 0);
  ASSERT_EQ(save_file("NEW.CNF", bytes_of("b"), "NEW.BAK"), 0);
  EXPECT_EQ(mode_of(path("NEW.CNF")), 0604u);
  umask(old_mask);
}

TEST_F(Files, FailedSaveLeavesThePreviousFile) {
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
  EXPECT_EQ(names_in(dir()), (std::vector<std::string>{"MENU.OPT", "Menus", "case", "ddrive"}));
  // A directory in the file's place is not replaced.
  EXPECT_EQ(save_file("MENUS", bytes_of("x"), "MENUS.BAK"), 5);
  EXPECT_TRUE(dir_exists("MENUS\\SUB"));
}

TEST_F(Files, UnwritableDirectory) {
  set_drive_root(4, "/proc");
  EXPECT_FALSE(dir_writable("E:\\"));
  EXPECT_NE(save_file("E:\\QUANDEL.TST", bytes_of("x"), ""), 0);
  EXPECT_NE(last_error(), 0);
  EXPECT_TRUE(dir_writable("MENUS"));
  EXPECT_TRUE(dir_writable(""));
  EXPECT_EQ(names_in(path("Menus")), (std::vector<std::string>{"Data.OPT", "Sub"}));
  EXPECT_FALSE(dir_writable("NODIR"));
  EXPECT_EQ(last_error(), 3);
  EXPECT_EQ(save_file("NODIR\\X.CNF", bytes_of("x"), ""), 3);
}

TEST_F(Files, PrivateFileIsNewAndOwnerOnly) {
  const mode_t old_mask = umask(0);
  ASSERT_EQ(write_new_private_file("QXMENU~~.SWP", bytes_of("image")), 0);
  umask(old_mask);
  EXPECT_EQ(read_file("QXMENU~~.SWP"), "image");
  EXPECT_EQ(mode_of(path("QXMENU~~.SWP")), 0600u);

  // Never through an existing name or a link.
  EXPECT_EQ(write_new_private_file("qxmenu~~.swp", bytes_of("again")), 5);
  EXPECT_EQ(read_file("QXMENU~~.SWP"), "image");
  write_file("victim", "keep");
  fs::create_symlink(path("victim"), path("LINK.SWP"));
  fs::create_symlink(path("absent"), path("DANGLING.SWP"));
  EXPECT_NE(write_new_private_file("LINK.SWP", bytes_of("evil")), 0);
  EXPECT_NE(write_new_private_file("DANGLING.SWP", bytes_of("evil")), 0);
  EXPECT_EQ(read_file("victim"), "keep");
  EXPECT_FALSE(exists("absent"));

  EXPECT_EQ(remove_file("QXMENU~~.SWP"), 0);
  EXPECT_FALSE(exists("QXMENU~~.SWP"));
  EXPECT_EQ(remove_file("QXMENU~~.SWP"), 2);
  EXPECT_EQ(remove_file("NODIR\\QXMENU~~.SWP"), 3);
}

}  // namespace
}  // namespace platform
