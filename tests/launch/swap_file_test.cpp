#include "launch/swap_file.h"

#include <gtest/gtest.h>

#include <string>

#include "launch/after_run.h"
#include "launch_test.h"
#include "platform/fake.h"

namespace {

using namespace launch_test;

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
  EXPECT_EQ(launch::swap_directory(), "");
}

TEST_F(SwapFile, NameGoesToTheStartDirectoryWhenTmpIsUnusable) {
  fake::set_env("TMP", "\\missing");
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
  for (const char* ext : {"SWQ", "SWR", "SWS", "SWT", "SWU", "SWV", "SWW", "SWX", "SWY", "SWZ"}) {
    write_file(std::string("tmp/QXMENU~~.") + ext, "");
  }
  EXPECT_EQ(launch::swap_file_name(), "\\tmp\\QXMENU~~.SXZ");
  write_file("tmp/QXMENU~~.SXZ", "");
  EXPECT_EQ(launch::swap_file_name(), "\\tmp\\QXMENU~~.SYZ");
}

}  // namespace
