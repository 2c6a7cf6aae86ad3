#include <gtest/gtest.h>
#include <wordexp.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "fixture/fake_platform_test.h"
#include "platform/platform.h"

namespace {

using Words = std::vector<std::string>;

struct SplitCase {
  const char* tail;
  Words words;
};

class SplitCommandTail : public FakePlatformTest {
 protected:
  void SetUp() override {
    FakePlatformTest::SetUp();
    if (const char* home = std::getenv("HOME")) old_home_ = home;
    setenv("HOME", "/home/ann", 1);
    setenv("QUANDEL_WORDS_VALUE", "two words", 1);
    unsetenv("QUANDEL_WORDS_UNSET");
  }
  void TearDown() override {
    if (old_home_) {
      setenv("HOME", old_home_->c_str(), 1);
    } else {
      unsetenv("HOME");
    }
    unsetenv("QUANDEL_WORDS_VALUE");
    FakePlatformTest::TearDown();
  }

 private:
  std::optional<std::string> old_home_;
};

TEST_F(SplitCommandTail, SplitsAsTheShellDoes) {
  const std::vector<SplitCase> cases = {
      {"", {}},
      {"   ", {}},
      {"-l  -a\tb", {"-l", "-a", "b"}},
      {"'a b' \"c d\" e\\ f", {"a b", "c d", "e\\", "f"}},
      // A backslash is an ordinary character, as in a DOS command tail,
      // inside quotes or not; quotes still group words.
      {"C:\\TMP\\X.TXT", {"C:\\TMP\\X.TXT"}},
      {"ends\\", {"ends\\"}},
      {"\"C:\\My Files\\\" 'a\\b' \\$HOME", {"C:\\My Files\\", "a\\b", "\\/home/ann"}},
      {"\"a\\$QUANDEL_WORDS_VALUE\"", {"a\\two words"}},
      {"$QUANDEL_WORDS_VALUE", {"two", "words"}},
      {"\"$QUANDEL_WORDS_VALUE\"", {"two words"}},
      {"'$QUANDEL_WORDS_VALUE'", {"$QUANDEL_WORDS_VALUE"}},
      {"x$QUANDEL_WORDS_UNSET", {"x"}},  // an unset variable is empty, not an error
      {"~/notes", {"/home/ann/notes"}},
      {"${QUANDEL_WORDS_UNSET=v}", {"v"}},
  };
  for (const SplitCase& c : cases) {
    Words words{"stale"};
    EXPECT_EQ(platform::split_command_tail(c.tail, words), 0) << c.tail;
    EXPECT_EQ(words, c.words) << c.tail;
  }
  // An assignment in the parameters is the program's affair, not the launcher's.
  EXPECT_EQ(std::getenv("QUANDEL_WORDS_UNSET"), nullptr);
}

// Plain words are split without the shell's expansion; they must come out
// exactly as the shell's splitting gives them, whatever IFS says.
TEST_F(SplitCommandTail, PlainWordsSplitAsTheShellSplitsThem) {
  setenv("IFS", ":", 1);
  for (const char* tail : {"-l", "  -n\t1  ", "a=b c:d e%f,g@h +i", "/usr/bin/x.y ../z_1 --x=/q"}) {
    wordexp_t expansion{};
    ASSERT_EQ(wordexp(tail, &expansion, WRDE_NOCMD), 0) << tail;
    const Words shell(expansion.we_wordv, expansion.we_wordv + expansion.we_wordc);
    wordfree(&expansion);
    Words words;
    EXPECT_EQ(platform::split_command_tail(tail, words), 0) << tail;
    EXPECT_EQ(words, shell) << tail;
  }
  unsetenv("IFS");
}

TEST_F(SplitCommandTail, ExpandsWildcardsInTheCurrentDirectory) {
  write_file("b.txt", "");
  write_file("a.txt", "");
  write_file("c.log", "");
  Words words;
  ASSERT_EQ(platform::split_command_tail("*.txt *.none", words), 0);
  EXPECT_EQ(words, (Words{"a.txt", "b.txt", "*.none"}));
}

// No command ever runs: a substitution is refused, as is anything the shell
// would need to run a pipeline or a redirection for, and an unset variable
// that the shell would stop at (which also must neither crash the launcher
// nor write on its screen).
TEST_F(SplitCommandTail, RefusesWhatItCannotSplitWithoutRunningAnything) {
  struct Refused {
    const char* tail;
    char why;  // what the shell's rules refuse in it
  };
  const Refused cases[] = {
      {"$(touch ran)", '$'},
      {"`touch ran`", '`'},
      {"a | b", '|'},
      {"a > out", '>'},
      {"a; b", ';'},
      {"'open", '\''},
      {"\"open", '"'},
      {"a & b", '&'},
      {"\"in quotes |\" then <", '<'},
      {"${QUANDEL_WORDS_UNSET:-x}|y", '|'},
      {"$((1+2)) (", '('},
      {"\"$(touch ran)\"", '$'},
      {"${QUANDEL_WORDS_UNSET?}", 0},
      {"x ${QUANDEL_WORDS_UNSET:?not set}", 0},
  };
  for (const Refused& c : cases) {
    Words words{"stale"};
    char why = 'X';
    EXPECT_EQ(platform::split_command_tail(c.tail, words, &why), 1) << c.tail;
    EXPECT_TRUE(words.empty()) << c.tail;
    EXPECT_EQ(why, c.why) << c.tail;
  }
  EXPECT_FALSE(exists("ran"));
  EXPECT_FALSE(exists("out"));
}

}  // namespace
