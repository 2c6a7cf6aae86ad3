// The drive table: letters mapped onto directories, the current drive and
// directory, and the map read from the environment.
#include "platform/drives.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "fixture/fake_platform_test.h"
#include "platform/dos_path.h"
#include "platform/files.h"

namespace platform {
namespace {

// Exercises drive letters mapped onto host directories through path translation, directory changes
// and drive selection. The fixture builds its tree in the temporary directory that serves as C:,
// and map_d gives ddrive the letter D only when called, so a test can first see that drive
// missing. Drive numbers count from A as 0, so 2 is C and 3 is D.
class Drives : public FakePlatformTest {
 protected:
  void SetUp() override {
    FakePlatformTest::SetUp();
    write_file("Menus/Data.OPT", "x");
    make_dir("ddrive/Tools");
  }
  void map_d() { set_drive_root(3, path("ddrive")); }
};

TEST_F(Drives, DriveLettersMapOntoDirectories) {
  EXPECT_FALSE(drive_valid(3));
  EXPECT_EQ(to_host("D:\\TOOLS"), "");
  EXPECT_FALSE(file_exists("D:\\TOOLS"));
  EXPECT_FALSE(select_drive(3));
  map_d();
  EXPECT_TRUE(drive_valid(3));
  EXPECT_EQ(to_host("D:\\TOOLS\\X.EXE"), path("ddrive/Tools/X.EXE"));
  EXPECT_EQ(to_host("d:tools"), path("ddrive/Tools"));
  // The .. stops at D's root, so the lookup never reaches C's Menus, and the unmatched name keeps
  // its capitals.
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

TEST_F(Drives, CurrentDriveIsTheLongestRootPrefix) {
  map_d();
  set_drive_root(4, path("ddrive/Tools"));
  // The directory is entered through C, but its host path is D's root, so D becomes current. One
  // level down, the roots of both D and E match, and E's is longer.
  ASSERT_EQ(change_dir("DDRIVE"), 0);
  EXPECT_EQ(current_drive(), 3);
  ASSERT_EQ(change_dir("TOOLS"), 0);
  EXPECT_EQ(current_drive(), 4);
  EXPECT_EQ(current_dir(), "E:\\");
  ASSERT_EQ(change_dir("\\"), 0);
  EXPECT_EQ(current_dir(), "E:\\");  // a rooted path stays on the drive
}

TEST_F(Drives, DriveMapFromTheEnvironment) {
  fake::set_env("QUANDEL_DRIVE_D", path("ddrive"));
  fake::set_env("QUANDEL_DRIVE_E", "relative/dir");
  load_drives_from_env();
  EXPECT_TRUE(drive_valid(2));
  EXPECT_TRUE(drive_valid(3));
  // A relative directory in the variable gives no drive.
  EXPECT_FALSE(drive_valid(4));
  EXPECT_FALSE(drive_valid(0));
  EXPECT_EQ(current_drive(), 2);
  // Until QUANDEL_DRIVE_C is set, C: is the host's own root, so the current directory is the full
  // host path with its slashes turned round.
  std::string expected = "C:" + dir();
  std::replace(expected.begin(), expected.end(), '/', '\\');
  EXPECT_EQ(current_dir(), expected);
  EXPECT_EQ(to_host("/usr"), "/usr");

  fake::set_env("QUANDEL_DRIVE_C", path("Menus"));
  load_drives_from_env();
  EXPECT_EQ(to_host("C:\\DATA.OPT"), path("Menus/Data.OPT"));
}

}  // namespace
}  // namespace platform
