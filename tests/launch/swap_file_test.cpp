/*
 * Checks where the swap file goes and what it is called. The directory comes from TMP or TEMP,
 * with the start directory as the fallback, and the name's extension is counted up past whatever
 * is there already. Tests build the directory tree first, then set the variables and compare the
 * DOS-style path.
 */
#include "launch/swap_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "launch/after_run.h"
#include "launch_test.h"
#include "platform/fake.h"

namespace {

using namespace launch_test;
namespace fs = std::filesystem;

class SwapFile : public LaunchTest {};

TEST_F(SwapFile, DirectoryIsTmpThenTempWhenUsable) {
  make_dir("tmp");
  make_dir("temp");
  EXPECT_EQ(launch::swap_directory(), "");
  fake::set_env("TEMP", "\\temp");
  EXPECT_EQ(launch::swap_directory(), "\\temp");
  fake::set_env("TMP", "\\tmp");
  EXPECT_EQ(launch::swap_directory(), "\\tmp");
  // An unusable TMP is not passed over for TEMP.
  fake::set_env("TMP", "\\missing");
  // TEMP still names a good directory here, but it is consulted only when TMP is unset.
  EXPECT_EQ(launch::swap_directory(), "");
}

TEST_F(SwapFile, NameGoesToTheStartDirectoryWhenTmpIsUnusable) {
  fake::set_env("TMP", "\\missing");
  // An empty swap_directory() turns into the start directory at this point.
  EXPECT_EQ(launch::swap_file_name(), launch::start_place.start_dir + "\\QXMENU~~.SWP");
  make_dir("tmp");
  fake::set_env("TMP", "/tmp/");
  EXPECT_EQ(launch::swap_file_name(), "/tmp/QXMENU~~.SWP");  // one separator only
}

TEST_F(SwapFile, NameCountsUpWhileTaken) {
  make_dir("tmp");
  fake::set_env("TMP", "\\tmp");
  EXPECT_EQ(launch::swap_file_name(), "\\tmp\\QXMENU~~.SWP");
  write_file("tmp/QXMENU~~.SWP", "");
  EXPECT_EQ(launch::swap_file_name(), "\\tmp\\QXMENU~~.SWQ");
  // The last letter runs from P to Z, then stays at Z while the middle one moves on: SWZ is
  // followed by SXZ, then SYZ.
  for (const char* ext : {"SWQ", "SWR", "SWS", "SWT", "SWU", "SWV", "SWW", "SWX", "SWY", "SWZ"}) {
    write_file(std::string("tmp/QXMENU~~.") + ext, "");
  }
  EXPECT_EQ(launch::swap_file_name(), "\\tmp\\QXMENU~~.SXZ");
  write_file("tmp/QXMENU~~.SXZ", "");
  EXPECT_EQ(launch::swap_file_name(), "\\tmp\\QXMENU~~.SYZ");
}

// Anything at a name takes it, whatever its kind or case: what someone
// left in a shared TMP costs one step, not every run.
TEST_F(SwapFile, ANameTakenInAnyFormIsPassedOver) {
  make_dir("tmp");
  fake::set_env("TMP", "\\tmp");
  // The first link points nowhere, so a check that follows links would call the name free. The
  // last plant differs only in case, which DOS names ignore.
  const std::vector<std::function<void()>> plants = {
      [&] { fs::create_symlink(path("nowhere"), path("tmp/QXMENU~~.SWP")); },
      [&] { make_dir("tmp/QXMENU~~.SWP"); },
      [&] { fs::create_symlink("/dev/null", path("tmp/QXMENU~~.SWP")); },
      [&] { write_file("tmp/qxmenu~~.swp", ""); },
  };
  for (const auto& plant : plants) {
    plant();
    EXPECT_EQ(launch::swap_file_name(), "\\tmp\\QXMENU~~.SWQ");
    // The plants share one name, so each round needs an empty directory. remove_all deletes a link
    // itself, not its target.
    fs::remove_all(path("tmp"));
    make_dir("tmp");
  }
}

}  // namespace
