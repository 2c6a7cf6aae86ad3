#include "launch/swap_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "launch/after_run.h"
#include "launch_test.h"
#include "platform/fake.h"
#include "platform/work_files.h"

namespace {

using namespace launch_test;
namespace fs = std::filesystem;

class SwapFile : public LaunchTest {};

TEST_F(SwapFile, DirectoryIsTheFirstUsableOfTmpdirTmpTempWorkDirAndTmp) {
  struct Case {
    const char* what;
    const char* tmpdir;  // nullptr: unset
    const char* tmp;
    const char* temp;
    const char* work;  // below the temporary directory; nullptr: none set
    std::string expected;
  };
  for (const char* dir : {"tmpdir", "tmp", "temp", "work"}) make_dir(dir);
  const std::string start = launch::start_place.start_dir;
  const Case cases[] = {
      {"nothing set: the start directory", nullptr, nullptr, nullptr, nullptr, start},
      {"TEMP", nullptr, nullptr, "\\temp", nullptr, "\\temp"},
      {"TMP before TEMP", nullptr, "\\tmp", "\\temp", nullptr, "\\tmp"},
      {"TMPDIR before TMP", "/tmpdir", "\\tmp", "\\temp", nullptr, "/tmpdir"},
      {"an unusable one passes on", "/gone", "\\gone", "\\temp", "work", "\\temp"},
      {"then the working directory", "/gone", "", nullptr, "work", "C:\\work"},
      {"then /tmp", nullptr, nullptr, nullptr, "gone", "/tmp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& [name, value] :
         {std::pair{"TMPDIR", c.tmpdir}, std::pair{"TMP", c.tmp}, std::pair{"TEMP", c.temp}}) {
      if (value != nullptr) {
        fake::set_env(name, value);
      } else {
        fake::unset_env(name);
      }
    }
    platform::set_work_dir(c.work != nullptr ? path(c.work) : std::string());
    EXPECT_EQ(launch::swap_directory(), c.expected);
  }
  fs::remove(path("tmp"));
  EXPECT_EQ(launch::swap_directory(), "");
  EXPECT_EQ(launch::swap_file_name(), "C:\\gone\\QXMENU~~.SWP");
}

TEST_F(SwapFile, NameHasOneSeparatorBeforeIt) {
  make_dir("tmp");
  fake::set_env("TMP", "/tmp/");
  EXPECT_EQ(launch::swap_file_name(), "/tmp/QXMENU~~.SWP");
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
