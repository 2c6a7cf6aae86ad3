// Where the program data is looked for: beside the binary first, so an
// installation works under any prefix; the build tree only for a binary in it.
#include "platform/data_dir.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

// The first candidate swaps the last two parts of the binary's path for share/quandel, so
// /opt/q/bin/quandel gives /opt/q/share/quandel. The configured directory follows, listed once if
// it is the same.
TEST(DataDir, CandidatesGoFromTheBinaryToTheConfiguredPrefixToTheBuildTree) {
  struct Case {
    const char* name;
    // In order: the binary's path, the configured data directory, the build tree and the build
    // tree's data.
    DataDirSources sources;
    std::vector<std::string> expected;
  };
  // The build tree must match on whole path components, with or without a trailing slash, so
  // /src/build2 is outside /src/build. Linux appends " (deleted)" to the path of a replaced
  // running binary.
  const std::vector<Case> cases = {
      {"an installed binary",
       {"/opt/q/bin/quandel", "/usr/local/share/quandel", "/src/build", "/src/build/data"},
       {"/opt/q/share/quandel", "/usr/local/share/quandel"}},
      {"installed at the configured prefix",
       {"/usr/local/bin/quandel", "/usr/local/share/quandel", "/src/build", "/src/build/data"},
       {"/usr/local/share/quandel"}},
      {"a binary in the build tree",
       {"/src/build/src/quandel", "/usr/local/share/quandel", "/src/build/", "/src/build/data"},
       {"/src/build/share/quandel", "/usr/local/share/quandel", "/src/build/data"}},
      {"a sibling of the build tree is not in it",
       {"/src/build2/src/quandel", "/usr/share/quandel", "/src/build", "/src/build/data"},
       {"/src/build2/share/quandel", "/usr/share/quandel"}},
      {"a binary replaced while it runs",
       {"/usr/bin/quandel (deleted)", "/usr/local/share/quandel", "/b", "/b/data"},
       {"/usr/share/quandel", "/usr/local/share/quandel"}},
      {"no binary path",
       {"", "/usr/local/share/quandel", "/b", "/b/data"},
       {"/usr/local/share/quandel"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(data_dir_candidates(c.sources), c.expected);
  }
}

}  // namespace
}  // namespace platform
