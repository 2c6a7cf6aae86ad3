#include "launch/swap_exec.h"

#include <cctype>
#include <cerrno>
#include <optional>

#include "launch/path_parts.h"
#include "launch/program_search.h"
#include "launch/swap_file.h"
#include "platform/files.h"

namespace launch {

namespace {

// A command processor named NAME.COM or NAME.EXE is a DOS one (run through
// an emulator); every other is a Unix shell, and Unix shells all take
// "-c TEXT" for "/c TEXT".
bool is_dos_processor(const std::string& processor) {
  std::string ext = split_path(processor).extension;
  for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return ext == ".COM" || ext == ".EXE";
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

// The shell cannot read a DOS path ("C:\BIN\GO.BAT") and does not look in
// the current directory, as the DOS command processor does: a command word
// with a drive or directory, or one naming a file here, becomes the host
// path it names. Any other word is left for the shell to look up.
std::string shell_command(std::string_view text) {
  const auto end = text.find(' ');
  const std::string_view word = text.substr(0, end);
  const PathParts parts = split_path(word);
  const bool is_path = !parts.drive.empty() || !parts.directory.empty();
  if (!is_path && (word.empty() || !platform::file_exists(word))) return std::string(text);
  std::string command = shell_quote(platform::to_host(word));
  if (end != std::string_view::npos) command += text.substr(end);
  return command;
}

std::size_t environment_size(const std::vector<std::string>& environment) {
  std::size_t size = 0;
  for (const std::string& s : environment) size += s.size() + 1;
  return size;
}

}  // namespace

int exec_error_code(int errno_value) {
  switch (errno_value) {
    case ENOENT:
      return 2;
    case EACCES:
      return 5;
    case ENOMEM:
      return 8;
    case ENOEXEC:
      return 11;
    default:
      return 1;
  }
}

std::uint16_t encode_child_result(const platform::ChildResult& child) {
  switch (child.end) {
    case platform::ChildResult::End::Exited:
      return static_cast<std::uint16_t>(child.value & 0xFF);
    case platform::ChildResult::End::Signaled:
      return static_cast<std::uint16_t>(ENDED_BY_SIGNAL | (child.value & 0xFF));
    case platform::ChildResult::End::NotStarted:
      break;
  }
  return static_cast<std::uint16_t>(EXEC_ERROR + exec_error_code(child.value));
}

std::uint16_t swap_core(std::uint8_t method, const std::string& swap_file_name,
                        const std::string& host_path, const std::vector<std::string>& argv,
                        const std::vector<std::string>* environment) {
  SwappedImage image;
  const bool swapped = (method & SWAP_FILE) != 0;
  if (swapped && !swap_out(swap_file_name, image)) return SWAP_WRITE_ERROR;
  const platform::ChildResult child = platform::run_program(host_path, argv, environment);
  if ((method & SWAP_NO_RETURN) != 0) platform::exit_program(0);
  if (swapped) {
    const bool back = swap_in(swap_file_name, image);
    platform::remove_file(swap_file_name);
    // Without its screens the launcher cannot go on.
    if (!back) platform::exit_program(0);
  }
  return encode_child_result(child);
}

std::uint16_t swap_exec(std::string_view program, std::string_view tail, int swapping,
                        std::uint16_t /*min_paragraphs*/,
                        const std::vector<std::string>* environment) {
  std::string name(program);
  if (!find_program(name)) return PROGRAM_NOT_FOUND;
  if (environment != nullptr) {
    const std::size_t size = environment_size(*environment);
    if (size == 0) {
      environment = nullptr;  // an empty list means the launcher's own environment
    } else if (!platform::memory_available(size + 1)) {
      return ENV_ALLOC_ERROR;
    }
  }

  const std::string host_path = platform::to_host(name);
  std::vector<std::string> argv{host_path};
  const bool processor = program.empty();
  const auto text = processor ? command_text(tail) : std::nullopt;
  if (processor && is_dos_processor(name)) {
    const std::vector<std::string> words = blank_separated(tail);
    argv.insert(argv.end(), words.begin(), words.end());
  } else if (text) {
    argv.push_back("-c");
    argv.push_back(shell_command(*text));
  } else {
    std::vector<std::string> words;
    if (const int error = platform::split_command_tail(tail, words); error != 0) {
      return static_cast<std::uint16_t>(EXEC_ERROR + error);
    }
    argv.insert(argv.end(), words.begin(), words.end());
  }

  std::uint8_t method = SWAP_NO_RETURN;
  std::string swap_file;
  if (swapping != 0) {
    method = swapping > 0 ? SWAP_FILE | SWAP_EMS : SWAP_FILE;
    swap_file = swap_file_name();
  }
  return swap_core(method, swap_file, host_path, argv, environment);
}

}  // namespace launch
