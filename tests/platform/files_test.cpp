// Files under DOS paths: existence, reading, exclusive private files and
// whether a directory takes new files.
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "file_checks.h"
#include "fixture/fake_platform_test.h"
#include "platform/drives.h"
#include "platform/platform.h"
#include "platform/save_file.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

using namespace file_checks;

// Checks the file calls that take DOS paths, comparing their DOS error codes with what is really
// on the host's disk. Inside a test the plain name read_file finds the fixture's helper, which
// gives the contents as text, so the function under test is called as platform::read_file.
class Files : public FakePlatformTest {
 protected:
  void SetUp() override {
    FakePlatformTest::SetUp();
    write_file("Menus/Data.OPT", "x");
    make_dir("Menus/Sub");
  }
};

TEST_F(Files, ExistenceAndReading) {
  write_file("big.dat", std::string(100, 'z'));
  EXPECT_TRUE(file_exists("BIG.DAT"));
  EXPECT_FALSE(file_exists("MENUS"));
  EXPECT_FALSE(file_exists("NONE.DAT"));

  FileData whole = platform::read_file("BIG.DAT", 1000);
  EXPECT_EQ(whole.error, 0);
  EXPECT_EQ(whole.bytes.size(), 100u);
  // The second argument is a limit: a longer file is cut to its first 10 bytes.
  EXPECT_EQ(platform::read_file("big.dat", 10).bytes, std::vector<std::uint8_t>(10, 'z'));

  EXPECT_EQ(platform::read_file("NONE.DAT", 10).error, 2);
  EXPECT_EQ(last_error(), 2);
  // A missing file in an existing directory is 2, but a missing directory on the way is 3, as is
  // an unmapped drive. Reading a directory gives 5.
  EXPECT_EQ(platform::read_file("NODIR\\NONE.DAT", 10).error, 3);
  EXPECT_EQ(platform::read_file("MENUS", 10).error, 5);
  EXPECT_EQ(platform::read_file("Q:\\X", 10).error, 3);
}

TEST_F(Files, UnwritableDirectory) {
  // Linux refuses new files in /proc even to root, so this also holds when the tests run as root.
  set_drive_root(4, "/proc");
  EXPECT_FALSE(dir_writable("E:\\"));
  EXPECT_NE(save_file("E:\\QUANDEL.TST", bytes_of("x"), ""), 0);
  EXPECT_NE(last_error(), 0);
  EXPECT_TRUE(dir_writable("MENUS"));
  EXPECT_TRUE(dir_writable(""));
  // The exact listing shows that asking whether a directory is writable leaves no trial file
  // behind.
  EXPECT_EQ(names_in(path("Menus")), (std::vector<std::string>{"Data.OPT", "Sub"}));
  EXPECT_FALSE(dir_writable("NODIR"));
  EXPECT_EQ(last_error(), 3);
  EXPECT_EQ(save_file("NODIR\\X.CNF", bytes_of("x"), ""), 3);
}

TEST_F(Files, PrivateFileIsNewAndOwnerOnly) {
  // With the mask cleared, the 0600 checked below must come from the call itself and not from the
  // user's umask.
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
  // Following a dangling link would create its target, so the test also checks that "absent" never
  // appears.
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
