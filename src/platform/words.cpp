// Splitting a command tail into arguments with the shell's rules, through
// glibc's wordexp with command substitution refused; a backslash is an
// ordinary character, as in a DOS command tail, so "C:\TMP\X.TXT" stays
// whole (wordexp is given each backslash quoted). The splitting runs in a
// forked process of its own: wordexp crashes on "${X?}" with X unset, sets
// the variable for "${X=v}" and prints the message of "${X?msg}" on standard
// error, and none of that may reach the launcher or its screen. A tail of
// plain words, in which the shell would find nothing to expand, is split at
// its blanks here without a process.
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wordexp.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dos_error.h"
#include "platform/fd_io.h"
#include "platform/platform.h"
#include "platform/signals.h"

namespace platform {

namespace {

// In the forked process: the result code, then on success the number of
// words and the words, each ended by a NUL. A shell stops at "${X?msg}";
// glibc only prints the message, so anything printed counts as a failure.
[[noreturn]] void split_and_report(const std::string& text, int out_fd) {
  reset_signals_for_exec();
  int complaints[2];
  if (::pipe(complaints) != 0 || ::dup2(complaints[1], STDERR_FILENO) < 0) ::_exit(1);
  wordexp_t expansion{};
  const int rc = wordexp(text.c_str(), &expansion, WRDE_NOCMD);
  pollfd printed{complaints[0], POLLIN, 0};
  std::string message(1, '\0');
  if (rc == WRDE_NOSPACE) {
    message[0] = DOS_NOT_ENOUGH_MEMORY;
  } else if (rc != 0 || ::poll(&printed, 1, 0) != 0) {
    message[0] = DOS_INVALID_FUNCTION;
  } else {
    message += std::to_string(expansion.we_wordc);
    message += '\0';
    for (std::size_t i = 0; i < expansion.we_wordc; ++i) {
      message += expansion.we_wordv[i];
      message += '\0';
    }
  }
  ::_exit(write_fully(out_fd, message) ? 0 : 1);
}

// The words of a complete report; false when it was cut short (the forked
// process died) or is malformed.
bool parse_words(std::string_view report, std::vector<std::string>& words) {
  const auto count_end = report.find('\0');
  if (count_end == std::string_view::npos) return false;
  const std::string count(report.substr(0, count_end));
  if (count.empty() || count.find_first_not_of("0123456789") != std::string::npos) return false;
  report.remove_prefix(count_end + 1);
  while (!report.empty()) {
    const auto end = report.find('\0');
    if (end == std::string_view::npos) return false;
    words.emplace_back(report.substr(0, end));
    report.remove_prefix(end + 1);
  }
  return std::to_string(words.size()) == count;
}

// Blanks and characters that mean nothing to the shell: no quote,
// expansion, wildcard, operator or comment, and no "~" (expanded after
// "=" and ":" too); the backslash is no escape here. The shell splits such
// a tail at its blanks (space and tab, whatever IFS says) and leaves every
// word as it is.
bool plain_words(std::string_view tail) {
  return tail.find_first_not_of(
             " \t"
             "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
             "_-.,/:@%+=\\") == std::string_view::npos;
}

// The tail as wordexp is to read it: each backslash quoted, so that it
// stands for itself (within double quotes the quotes are left and taken up
// again around it); single quotes keep a backslash as it is already.
std::string backslashes_quoted(std::string_view tail) {
  std::string text;
  char quote = 0;
  for (const char c : tail) {
    if (c == '\\' && quote == 0) {
      text += "'\\'";
      continue;
    }
    if (c == '\\' && quote == '"') {
      text += "\"'\\'\"";
      continue;
    }
    if ((c == '\'' || c == '"') && (quote == 0 || quote == c)) quote = quote == 0 ? c : 0;
    text += c;
  }
  return text;
}

// Why the shell's rules refuse a tail that wordexp would not split: the
// first operator outside quotes and expansions, '$' or '`' for a command
// substitution, the quote left open at the end, or 0 (an expansion that
// fails, "${X?}").
char refusal(std::string_view tail) {
  char quote = 0;
  int braces = 0;  // within "${...}" and "$((...))", whose brackets are no operators
  for (std::size_t i = 0; i < tail.size(); ++i) {
    const char c = tail[i];
    const std::string_view rest = tail.substr(i);
    if (quote == '\'') {
      if (c == '\'') quote = 0;
      continue;
    }
    if (c == '`') return c;
    if (rest.starts_with("$(") && !rest.starts_with("$((")) return '$';
    if (rest.starts_with("${") || rest.starts_with("$((")) {
      ++braces;
      i += rest[1] == '(' ? 2 : 1;
      continue;
    }
    if (braces > 0 && (c == '}' || (c == ')' && rest.starts_with("))")))) {
      --braces;
      if (c == ')') ++i;
      continue;
    }
    if (c == '"' || (c == '\'' && quote == 0)) {
      quote = quote == 0 ? c : 0;
      continue;
    }
    if (quote == 0 && braces == 0 &&
        std::string_view("|&;<>(){}\n").find(c) != std::string_view::npos) {
      return c;
    }
  }
  return quote;
}

// The words, or the DOS error code of a tail that cannot be split.
int split_words(std::string_view tail, std::vector<std::string>& words) {
  if (plain_words(tail)) {
    std::size_t pos = 0;
    while ((pos = tail.find_first_not_of(" \t", pos)) != std::string_view::npos) {
      const std::size_t end = std::min(tail.find_first_of(" \t", pos), tail.size());
      words.emplace_back(tail.substr(pos, end - pos));
      pos = end;
    }
    return 0;
  }
  const std::string text = backslashes_quoted(tail);
  int channel[2];
  if (::pipe2(channel, O_CLOEXEC) != 0) return DOS_NOT_ENOUGH_MEMORY;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(channel[0]);
    split_and_report(text, channel[1]);
  }
  ::close(channel[1]);
  if (pid < 0) {
    ::close(channel[0]);
    return DOS_NOT_ENOUGH_MEMORY;
  }
  std::vector<std::uint8_t> bytes;
  read_fully(channel[0], SIZE_MAX, bytes);  // what came before an error is judged as cut short
  const std::string report(bytes.begin(), bytes.end());
  ::close(channel[0]);
  while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
  }
  if (report.empty()) return DOS_INVALID_FUNCTION;
  if (report[0] != 0) return report[0];
  if (!parse_words(std::string_view(report).substr(1), words)) {
    words.clear();
    return DOS_INVALID_FUNCTION;
  }
  return 0;
}

}  // namespace

int split_command_tail(std::string_view tail, std::vector<std::string>& words, char* refused) {
  words.clear();
  const int error = split_words(tail, words);
  if (refused != nullptr) *refused = error == DOS_INVALID_FUNCTION ? refusal(tail) : 0;
  return error;
}

}  // namespace platform
