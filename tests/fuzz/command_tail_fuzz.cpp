// Splits arbitrary bytes as an entry's parameters: the splitting must not
// crash nor run anything; a refused tail gives no words and names what it
// refused; a backslash is an ordinary character, so a tail without quotes
// or expansions splits at its blanks and nowhere else; and a word that is a
// DOS path on drive C: reaches a Linux program as its host path.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_program.h"
#include "launch/arguments.h"
#include "platform/dos_path.h"
#include "platform/drives.h"
#include "platform/platform.h"

namespace {

using fuzz::check;

constexpr std::string_view REFUSALS = "|&;<>(){}\n$`'\"";

std::vector<std::string> blank_split(std::string_view tail) {
  std::vector<std::string> words;
  std::size_t pos = 0;
  while ((pos = tail.find_first_not_of(" \t", pos)) != std::string_view::npos) {
    const std::size_t end = std::min(tail.find_first_of(" \t", pos), tail.size());
    words.emplace_back(tail.substr(pos, end - pos));
    pos = end;
  }
  return words;
}

bool is_drive_word(const std::string& word, char letter) {
  return word.size() >= 3 && (word[0] == letter || word[0] == letter + 32) && word[1] == ':' &&
         word[2] == '\\';
}

void check_split(std::string_view tail, const std::vector<std::string>& words, int error,
                 char refused) {
  check(error == 0 || error == 1, "a tail splits, or is refused");
  if (error != 0) {
    check(words.empty(), "a refused tail gives no words");
    check(refused == 0 || REFUSALS.find(refused) != std::string_view::npos,
          "a refusal names an operator, a substitution or a quote");
    check(refused == 0 || tail.find(refused) != std::string_view::npos,
          "what was refused is in the tail");
    return;
  }
  if (tail.find_first_of("$~*?['\"") == std::string_view::npos) {
    check(words == blank_split(tail), "without quotes or expansions a tail splits at its blanks");
  }
}

void check_arguments(const std::vector<std::string>& words, std::string_view tail, int error,
                     char refused) {
  std::vector<std::string> argv;
  const auto result = launch::program_arguments(false, "/bin/prog", tail, argv);
  if (error != 0) {
    check(result && result->end == launch::ProgramResult::End::TailRefused &&
              result->refused == refused,
          "a refused tail runs nothing and says what was refused");
    return;
  }
  check(!result && argv.size() == words.size() + 1, "every word becomes an argument");
  // "$$" is the splitting process's own number, another at each split.
  if (tail.find("$$") != std::string_view::npos) return;
  const std::string& root = platform::drive_root(2);
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& arg = argv[i + 1];
    if (is_drive_word(words[i], 'C')) {
      check(arg == platform::to_host(words[i]), "a word on drive C: is its host path");
      check(arg.starts_with(root) && arg.find('\\') == std::string::npos,
            "a host path lies on the drive, without backslashes");
    } else {
      check(arg == words[i], "any other word is given as it is");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::fresh_program();
  // A stored field ends at its first NUL.
  std::string_view tail(reinterpret_cast<const char*>(data), size);
  tail = tail.substr(0, tail.find('\0'));
  std::vector<std::string> words{"stale"};
  char refused = 'X';
  const int error = platform::split_command_tail(tail, words, &refused);
  check_split(tail, words, error, refused);
  check_arguments(words, tail, error, refused);
  return 0;
}
