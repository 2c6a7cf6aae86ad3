// The help file of an installed launcher, for every test of this program:
// start-up finds it in the data directory, as a real installation does, so
// tests that start the launcher in an empty directory meet no help error.
// The file has no pages; tests of the help itself write their own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "help/help_file.h"
#include "help/help_files.h"
#include "platform/data_dir.h"

namespace {

class InstalledHelp : public ::testing::Environment {
 public:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "quandel-data-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    const std::vector<std::uint8_t> bytes = help_files::scrambled(help_files::help_file(""));
    std::ofstream out(std::filesystem::path(dir_) / std::string(help::HELP_FILE), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    platform::set_data_dir(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

 private:
  std::string dir_;
};

// Google Test takes ownership of the environment.
[[maybe_unused]] ::testing::Environment* const installed_help =
    ::testing::AddGlobalTestEnvironment(std::make_unique<InstalledHelp>().release());

}  // namespace
