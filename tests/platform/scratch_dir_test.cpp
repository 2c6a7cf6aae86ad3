// A run's scratch directory: private, and gone afterwards with whatever a
// program made in it, without following a link out of it.
#include "platform/scratch_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "fixture/fake_platform_test.h"
#include "platform/fake.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class ScratchDir : public FakePlatformTest {};

TEST_F(ScratchDir, IsPrivateAndGoesWithEverythingInIt) {
  fake::set_env("TMPDIR", dir());
  const std::string scratch = make_scratch_dir();
  ASSERT_FALSE(scratch.empty());
  EXPECT_EQ(fs::path(scratch).parent_path(), fs::path(dir()));
  struct stat st {};
  ASSERT_EQ(stat(scratch.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  const fs::path outside = fs::path(dir()) / "KEEP.TXT";
  std::ofstream(outside) << "kept";
  fs::create_directories(fs::path(scratch) / "SUB" / "DEEPER");
  std::ofstream(fs::path(scratch) / "SUB" / "DEEPER" / "FILE.TXT") << "x";
  fs::create_symlink(outside, fs::path(scratch) / "SUB" / "LINK");
  fs::create_directory_symlink(dir(), fs::path(scratch) / "DIRLINK");

  remove_scratch_dir(scratch);
  EXPECT_FALSE(fs::exists(fs::symlink_status(scratch)));
  EXPECT_TRUE(fs::exists(outside));
}

}  // namespace
}  // namespace platform
