/*
 * Checks how a stored program name becomes a name that can be run. The table cases create files,
 * set PATH and then look at both results of launch::find_program: its return value and the string
 * it rewrites in place. The remaining tests cover the extension step on its own and the choice of
 * a command processor, which find_program also uses when it is given an empty name.
 */
#include "launch/program_search.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fixture/case_name.h"
#include "launch_test.h"
#include "platform/fake.h"

namespace {

using namespace launch_test;

struct SearchCase {
  const char* what;
  std::vector<const char*>
      files;             // below the temporary directory; a trailing '/' makes a directory
  const char* path_env;  // nullptr: PATH unset
  const char* name;
  // The name as find_program leaves it, in the launcher's own form and not as a host path. A PATH
  // element is kept as written and joined with a backslash, so /bin1 gives /bin1\GO.EXE, but
  // /bin2/ already ends in a separator and gives /bin2/GO.
  const char* found;  // nullptr: not found
};

class ProgramSearch : public LaunchTest {};

const SearchCase search_cases[] = {
    {".COM before .EXE", {"home/GO.COM", "home/GO.EXE"}, nullptr, "GO", "GO.COM"},
    {".EXE before the bare name", {"home/GO.EXE", "home/go"}, nullptr, "GO", "GO.EXE"},
    {"the bare name, any case", {"home/go"}, nullptr, "GO", "GO"},
    {"an extension only as written", {"home/GO.COM"}, nullptr, "GO.BAT", nullptr},
    {"an extension found as written", {"home/go.com"}, nullptr, "GO.COM", "GO.COM"},
    {"a directory does not count", {"home/GO.COM/", "home/GO.EXE"}, nullptr, "GO", "GO.EXE"},
    {"current directory before PATH", {"home/GO.EXE", "bin1/GO.COM"}, "/bin1", "GO", "GO.EXE"},
    {"PATH in order", {"bin1/GO.EXE", "bin2/GO.COM"}, "/bin1:/bin2", "GO", "/bin1\\GO.EXE"},
    {"';' and ':' separate, empty elements skipped",
     {"bin2/go"},
     ":;/nowhere;;/bin2/",
     "GO",
     "/bin2/GO"},
    {"a directory part is never searched along PATH", {"bin1/go"}, "/bin1", "SUB\\GO", nullptr},
    {"nor is a drive", {"bin1/go"}, "/bin1", "C:GO", nullptr},
    {"a path is found where it points", {"bin1/go"}, "/bin2", "\\BIN1\\GO", "\\BIN1\\GO"},
    {"without PATH only the current directory", {"bin1/go"}, nullptr, "GO", nullptr},
};

class ProgramSearchCase : public ProgramSearch, public testing::WithParamInterface<SearchCase> {};

TEST_P(ProgramSearchCase, LooksInTheCurrentDirectoryThenAlongPath) {
  const SearchCase& c = GetParam();
  for (const std::string file : c.files) {
    if (file.back() == '/') {
      make_dir(file);
    } else {
      write_file(file, "");
    }
  }
  if (c.path_env != nullptr) fake::set_env("PATH", c.path_env);
  std::string name = c.name;
  EXPECT_EQ(launch::find_program(name), c.found != nullptr);
  // A failed search must hand back the name untouched, without a tried extension or directory left
  // on it.
  EXPECT_EQ(name, c.found != nullptr ? c.found : c.name);
}

INSTANTIATE_TEST_SUITE_P(Launch, ProgramSearchCase, testing::ValuesIn(search_cases),
                         [](const auto& info) { return fixture::case_name(info.param.what); });

TEST_F(ProgramSearch, TryComExeLeavesTheNameAloneWhenNothingMatches) {
  write_file("home/GO.TXT", "");
  std::string name = "GO";
  EXPECT_FALSE(launch::try_com_exe(name));
  EXPECT_EQ(name, "GO");
}

TEST_F(ProgramSearch, ALauncherThatIsTheLoginShellRunsCommandsWithBinSh) {
  // The link leads to the running test binary, so SHELL names this very program. Taking it as the
  // command processor would make the launcher start itself, hence the fall to /bin/sh.
  std::filesystem::create_symlink(std::filesystem::read_symlink("/proc/self/exe"), path("quandel"));
  fake::set_env("SHELL", "/quandel");
  EXPECT_EQ(launch::command_processor(), "/bin/sh");
}

TEST_F(ProgramSearch, TheCommandProcessorIsComspecThenShellThenBinSh) {
  EXPECT_EQ(launch::command_processor(), "/bin/sh");
  fake::set_env("SHELL", "/bin/bash");
  EXPECT_EQ(launch::command_processor(), "/bin/bash");
  fake::set_env("COMSPEC", "\\TOOLS\\MYSH");
  EXPECT_EQ(launch::command_processor(), "\\TOOLS\\MYSH");

  // An empty name asks for the command processor. The name is cleared before the second call so
  // that this call also starts from nothing, whatever the first one stored.
  std::string name;
  EXPECT_FALSE(launch::find_program(name));  // no such file
  write_file("tools/mysh", "");
  name.clear();
  EXPECT_TRUE(launch::find_program(name));
  EXPECT_EQ(name, "\\TOOLS\\MYSH");
}

}  // namespace
