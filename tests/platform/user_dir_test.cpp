// The user's working directory: made with its parents, owner only, and
// filled from the demo menus without touching a file that is there already.
#include "platform/user_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "fixture/fake_platform_test.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

mode_t mode_of(const std::string& host) {
  struct stat st {};
  EXPECT_EQ(stat(host.c_str(), &st), 0) << host;
  return st.st_mode & 0777;
}

class UserDir : public FakePlatformTest {
 protected:
  void SetUp() override {
    FakePlatformTest::SetUp();
    write_file("demo/QUANDEL4.CNF", "config");
    write_file("demo/QXAPPS.OPT", "apps");
    write_file("demo/RUN.BAT", "#!/bin/sh\n");
    fs::permissions(path("demo/RUN.BAT"), fs::perms::owner_exec, fs::perm_options::add);
    make_dir("demo/subdir");
    make_dir("home");
    fs::current_path(path("home"));
  }
};

TEST_F(UserDir, MakesTheDirectoryAndItsParentsForTheOwnerOnly) {
  const std::string dir = path("cfg/.config/quandel");
  EXPECT_EQ(make_user_dir(dir), "");
  EXPECT_EQ(mode_of(path("cfg/.config")), 0700u);
  EXPECT_EQ(mode_of(dir), 0700u);
  // Again: there already, nothing to do.
  EXPECT_EQ(make_user_dir(dir), "");
  write_file("file", "x");
  const std::string why = make_user_dir(path("file/quandel"));
  EXPECT_NE(why.find(path("file")), std::string::npos) << why;
}

TEST_F(UserDir, CopiesTheDemoFilesWithTheirExecuteBitsAndKeepsTheUsersOwn) {
  write_file("home/QXAPPS.OPT", "mine");
  EXPECT_EQ(copy_demo(path("demo"), "QUANDEL4.CNF"), "");
  EXPECT_EQ(read_file("home/QUANDEL4.CNF"), "config");
  EXPECT_EQ(read_file("home/QXAPPS.OPT"), "mine");
  EXPECT_EQ(read_file("home/RUN.BAT"), "#!/bin/sh\n");
  EXPECT_EQ(mode_of(path("home/RUN.BAT")) & 0100, 0100u);
  EXPECT_EQ(mode_of(path("home/QUANDEL4.CNF")) & 0111, 0u);
  EXPECT_FALSE(exists("home/subdir"));
  // Nothing but the copies: no temporary file is left.
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(path("home"))) ++entries;
  EXPECT_EQ(entries, 3);
}

TEST_F(UserDir, TheConfigurationComesLastSoACopyCutShortIsFinishedLater) {
  // A name too long for the temporary copy fails; it sorts after the configuration.
  const std::string long_name = "Z" + std::string(250, 'z');
  write_file("demo/" + long_name, "x");
  const std::string why = copy_demo(path("demo"), "QUANDEL4.CNF");
  EXPECT_NE(why.find(long_name), std::string::npos) << why;
  EXPECT_FALSE(exists("home/QUANDEL4.CNF"));
  EXPECT_TRUE(exists("home/QXAPPS.OPT"));
  EXPECT_NE(copy_demo(path("missing"), "QUANDEL4.CNF"), "");
}

}  // namespace
}  // namespace platform
