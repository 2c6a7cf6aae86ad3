#include "launch/arguments.h"

#include <cctype>
#include <optional>

#include "launch/path_parts.h"
#include "launch/program_search.h"
#include "platform/dos_path.h"
#include "platform/drives.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/work_files.h"

namespace launch {

namespace {

// A command processor named NAME.COM or NAME.EXE is a DOS one (run through
// an emulator); every other is a Unix shell, and Unix shells all take
// "-c TEXT" for "/c TEXT".
bool is_dos_processor(const std::string& processor) {
  const PathParts parts = split_path(processor);
  return extension_is(parts, ".COM") || extension_is(parts, ".EXE");
}

// A DOS program reads its command line itself: it gets the words between
// blanks, with no quoting and no backslash escapes to garble its paths.
std::vector<std::string> blank_separated(std::string_view tail) {
  std::vector<std::string> words;
  while (true) {
    const auto start = tail.find_first_not_of(' ');
    if (start == std::string_view::npos) return words;
    tail.remove_prefix(start);
    const auto end = tail.find(' ');
    words.emplace_back(tail.substr(0, end));
    if (end == std::string_view::npos) return words;
    tail.remove_prefix(end);
  }
}

// The text after "/c " (either case), or none when the tail does not start so.
std::optional<std::string_view> command_text(std::string_view tail) {
  if (tail.size() < 2 || tail[0] != '/' || (tail[1] != 'c' && tail[1] != 'C')) return std::nullopt;
  tail.remove_prefix(2);
  if (!tail.empty() && tail.front() != ' ') return std::nullopt;
  while (!tail.empty() && tail.front() == ' ') tail.remove_prefix(1);
  return tail;
}

std::string shell_quote(std::string_view word) {
  const bool plain = !word.empty() && word.find_first_not_of(
                                          "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                          "0123456789_./+-,:@%") == std::string_view::npos;
  if (plain) return std::string(word);
  std::string quoted = "'";
  for (const char c : word) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

// The shell cannot read a DOS path ("C:\BIN\GO.BAT"): a command with a
// drive or directory becomes the host path it names, and so does a bare
// one that names a file in the working directory, where the menus' batch
// files are. Any other is left for the shell to look up along PATH (a
// built-in command, say), never in the directory the user started in.
// Either is quoted, so that it stays one word, whatever it holds.
std::string shell_command(std::string_view command) {
  if (has_place(command)) return shell_quote(platform::to_host(command));
  const std::string in_work_dir = platform::work_file(command);
  return shell_quote(platform::file_exists(in_work_dir) ? platform::to_host(in_work_dir)
                                                        : std::string(command));
}

// A word that is a DOS path on a mapped drive ("C:\TMP\X.TXT": a letter, a
// colon, a backslash) is given to a Linux program as the host path, so that
// an old menu's parameters name real files.
std::string host_word(const std::string& word) {
  if (word.size() < 3 || word[1] != ':' || word[2] != '\\' ||
      std::isalpha(static_cast<unsigned char>(word[0])) == 0) {
    return word;
  }
  const int drive = std::toupper(static_cast<unsigned char>(word[0])) - 'A';
  return platform::drive_valid(drive) ? platform::to_host(word) : word;
}

// The words of the parameters; nothing, or the result of a tail that cannot
// be split: its shell syntax refused, or the error of the splitting.
std::optional<ProgramResult> split_parameters(std::string_view parameters,
                                              std::vector<std::string>& words) {
  char refused = 0;
  const int error = platform::split_command_tail(parameters, words, &refused);
  if (error == platform::DOS_INVALID_FUNCTION) {
    return ProgramResult{.end = ProgramResult::End::TailRefused, .refused = refused};
  }
  if (error != 0) return ProgramResult{.end = ProgramResult::End::NotStarted, .code = error};
  return std::nullopt;
}

}  // namespace

std::optional<ProgramResult> processor_tail(std::string_view command, std::string_view parameters,
                                            bool with_parameters, std::string& tail) {
  std::vector<std::string> words;
  if (auto failed = split_parameters(parameters, words)) return failed;
  const bool dos = is_dos_processor(command_processor());
  tail = "/c ";
  tail += dos ? std::string(command) : shell_command(command);
  if (!with_parameters) return std::nullopt;
  tail += ' ';
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) tail += ' ';
    if (!dos) {
      tail += shell_quote(host_word(words[i]));
    } else if (words[i].find(' ') != std::string::npos) {
      tail += '"' + words[i] + '"';
    } else {
      tail += words[i];
    }
  }
  return std::nullopt;
}

std::optional<ProgramResult> program_arguments(bool command_processor, const std::string& host_path,
                                               std::string_view tail,
                                               std::vector<std::string>& argv) {
  argv.assign(1, host_path);
  const auto text = command_processor ? command_text(tail) : std::nullopt;
  if (command_processor && is_dos_processor(host_path)) {
    const std::vector<std::string> words = blank_separated(tail);
    argv.insert(argv.end(), words.begin(), words.end());
    return std::nullopt;
  }
  if (text) {
    argv.push_back("-c");
    argv.emplace_back(*text);
    return std::nullopt;
  }
  std::vector<std::string> words;
  if (auto failed = split_parameters(tail, words)) return failed;
  for (const std::string& word : words) argv.push_back(host_word(word));
  return std::nullopt;
}

}  // namespace launch
