// Entries as a Linux user writes them: the menus in a working directory of
// their own while programs start where the user started the launcher, names
// whose case matters, DOS paths in the parameters, characters beyond ASCII.
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "launch/program_search.h"
#include "launch/run_item.h"
#include "launch_test.h"
#include "menudata/menu_state.h"
#include "platform/work_files.h"

namespace {

using namespace launch_test;

// The launcher started in C:\home with its menus in C:\menus.
class LinuxNames : public LaunchTest {
 protected:
  void SetUp() override {
    LaunchTest::SetUp();
    make_dir("menus");
    platform::set_work_dir(path("menus"));
    write_file("bin/sh", "");
    fake::set_env("COMSPEC", "\\bin\\sh");
    make_dir("tmp");
    fake::set_env("TMP", "\\tmp");
  }

  static void set_item(const char* path, const char* parameters = "") {
    menudata::MenuItem& item = menudata::items[0];
    item = {};
    std::strncpy(item.description.data(), "Entry", item.description.size() - 1);
    std::strncpy(item.path.data(), path, item.path.size() - 1);
    std::strncpy(item.parameters.data(), parameters, item.parameters.size() - 1);
    menudata::menu_state.last_index = 0;
  }

  // The one run the entry made.
  static fake::Run run_entry(const char* item_path, const char* parameters = "") {
    const std::size_t before = fake::runs().size();
    set_item(item_path, parameters);
    launch::run_item(0);
    EXPECT_EQ(platform::current_dir(), launch::start_place.start_dir);
    if (fake::runs().size() != before + 1) {
      ADD_FAILURE() << item_path << " ran " << fake::runs().size() - before << " times";
      return {};
    }
    return fake::runs().back();
  }
};

TEST_F(LinuxNames, ABareNameIsLookedForInTheWorkingDirectoryThenPathNeverWhereTheUserStarted) {
  struct Case {
    const char* what;
    std::vector<const char*> files;
    const char* name;
    const char* found;  // below the temporary directory; nullptr: not found
  };
  const Case cases[] = {
      {"PATH, not the start directory", {"home/git", "bin1/git"}, "git", "bin1/git"},
      {"the working directory before PATH", {"menus/tool", "bin1/tool"}, "tool", "menus/tool"},
      {"nothing but the start directory", {"home/make"}, "make", nullptr},
      {"a path with a directory is where it points", {"home/sub/x"}, "sub/x", "home/sub/x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string file : c.files) write_file(file, "");
    fake::set_env("PATH", "/bin1");
    std::string name = c.name;
    ASSERT_EQ(launch::find_program(name), c.found != nullptr);
    if (c.found != nullptr) EXPECT_EQ(platform::to_host(name), path(c.found));
    for (const std::string file : c.files) std::filesystem::remove(path(file));
  }
}

TEST_F(LinuxNames, ABareEntryRunsInTheStartDirectory) {
  write_file("home/git", "");
  write_file("bin1/git", "");
  fake::set_env("PATH", "/bin1");
  const fake::Run r = run_entry("git", "status");
  EXPECT_EQ(r.host_path, path("bin1/git"));
  EXPECT_EQ(r.cwd, path("home"));
  // An entry with a directory runs in it, and looks there before PATH.
  write_file("home/sub/git", "");
  EXPECT_EQ(run_entry("sub/git").cwd, path("home/sub"));
  EXPECT_EQ(fake::runs().back().host_path, path("home/sub/git"));
}

TEST_F(LinuxNames, ABareBatchFileIsOneOfTheMenusOwn) {
  write_file("menus/GUESS.BAT", "");
  write_file("home/GUESS.BAT", "");
  const fake::Run r = run_entry("GUESS.BAT", "x");
  EXPECT_EQ(r.argv, (Argv{path("bin/sh"), "-c", path("menus/GUESS.BAT") + " x"}));
  EXPECT_EQ(r.cwd, path("home"));
  // The test for a batch file ignores case.
  write_file("menus/lower.bat", "");
  EXPECT_EQ(run_entry("lower.bat").argv, (Argv{path("bin/sh"), "-c", path("menus/lower.bat")}));
}

TEST_F(LinuxNames, ANameOfAnotherCaseIsTakenOnlyWhenItIsTheOnlyOne) {
  write_file("home/Run.sh", "");
  write_file("home/run.sh", "");
  write_file("home/old/PROG", "");
  EXPECT_EQ(run_entry("/home/run.sh").host_path, path("home/run.sh"));
  EXPECT_EQ(run_entry("/home/Run.sh").host_path, path("home/Run.sh"));
  // An old menu file's upper-case path still finds its one file.
  EXPECT_EQ(run_entry("\\HOME\\OLD\\prog").host_path, path("home/old/PROG"));
  // Of two it finds neither: the command processor gets the name as stored.
  fake::push_key('k');
  const fake::Run r = run_entry("/home/RUN.SH");
  EXPECT_EQ(r.argv, (Argv{path("bin/sh"), "-c", path("home/RUN.SH") + " "}));
}

TEST_F(LinuxNames, ADosPathOnAMappedDriveInTheParametersIsGivenAsTheHostPath) {
  write_file("home/less", "");
  write_file("tmp/Notes.txt", "");
  platform::set_drive_root(3, path("tmp"));
  const fake::Run r =
      run_entry("/home/less", "C:\\TMP\\X.TXT C:\\tmp\\notes.TXT D:\\A\\B Q:\\NONE C:X C:\\");
  EXPECT_EQ(r.argv, (Argv{path("home/less"), path("tmp/X.TXT"), path("tmp/Notes.txt"),
                          path("tmp/A/B"), "Q:\\NONE", "C:X", dir()}));
  // Through the command processor too, quoted for it.
  fake::push_key('k');
  EXPECT_EQ(run_entry("nosuch", "C:\\TMP\\X.TXT").argv,
            (Argv{path("bin/sh"), "-c", "nosuch " + path("tmp/X.TXT")}));
}

// Stored bytes are code page 437; a Linux program gets the locale's
// characters, and its files are looked up in that form.
TEST_F(LinuxNames, StoredCharactersReachAProgramInTheLocalesForm) {
  const std::string old = std::setlocale(LC_CTYPE, nullptr);
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  write_file("home/Caf\xc3\xa9/nano", "");
  const fake::Run r = run_entry("/home/CAF\x82/nano", "Caf\x82.txt na\x8bve");
  EXPECT_EQ(r.host_path, path("home/Caf\xc3\xa9/nano"));
  EXPECT_EQ(r.argv, (Argv{r.host_path, "Caf\xc3\xa9.txt", "na\xc3\xafve"}));
  std::setlocale(LC_CTYPE, old.c_str());
}

}  // namespace
