// DOS paths on the host: components looked up without regard to case,
// relative and rooted paths, and changing directory.
#include "platform/dos_path.h"

#include <gtest/gtest.h>

#include "fixture/fake_platform_test.h"
#include "platform/drives.h"
#include "platform/platform.h"

namespace platform {
namespace {

class DosPath : public FakePlatformTest {
 protected:
  void SetUp() override {
    FakePlatformTest::SetUp();
    write_file("Menus/Data.OPT", "x");
    write_file("Menus/Sub/deep.txt", "x");
    write_file("case/abc", "lower");
    write_file("case/Abc", "mixed");
    write_file("case/aBC", "other");
  }
};

TEST_F(DosPath, ResolvesComponentsWithoutRegardToCase) {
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
      // An exact match wins; another case only when it is the only one,
      // so that one of several names is never taken by chance.
      {"case\\abc", "case/abc"},
      {"CASE\\Abc", "case/Abc"},
      {"case\\ABC", "case/ABC"},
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

TEST_F(DosPath, RelativeAndRootedPathsFollowTheCurrentDirectory) {
  ASSERT_EQ(change_dir("MENUS\\SUB"), 0);
  EXPECT_EQ(current_dir(), "C:\\Menus\\Sub");
  EXPECT_EQ(to_host("DEEP.TXT"), path("Menus/Sub/deep.txt"));
  EXPECT_EQ(to_host("..\\DATA.OPT"), path("Menus/Data.OPT"));
  EXPECT_EQ(to_host("\\CASE"), path("case"));
  EXPECT_EQ(to_host("C:DEEP.TXT"), path("Menus/Sub/deep.txt"));
  ASSERT_EQ(change_dir("\\"), 0);
  EXPECT_EQ(current_dir(), "C:\\");
}

TEST_F(DosPath, ChangeDirErrors) {
  EXPECT_EQ(change_dir("NOWHERE"), 3);
  EXPECT_EQ(last_error(), 3);
  EXPECT_EQ(change_dir("MENUS\\DATA.OPT"), 3);
  EXPECT_EQ(change_dir("Q:\\"), 3);
  EXPECT_EQ(current_dir(), "C:\\");
}

}  // namespace
}  // namespace platform
