#include "launch/swap_exec.h"

#include "launch/arguments.h"
#include "launch/program_search.h"
#include "launch/swap_file.h"
#include "platform/dos_path.h"
#include "platform/files.h"

namespace launch {

namespace {

std::size_t environment_size(const std::vector<std::string>& environment) {
  std::size_t size = 0;
  for (const std::string& s : environment) size += s.size() + 1;
  return size;
}

}  // namespace

std::uint16_t encode_child_result(const platform::ChildResult& child) {
  switch (child.end) {
    case platform::ChildResult::End::Exited:
      return static_cast<std::uint16_t>(child.value & 0xFF);
    case platform::ChildResult::End::Signaled:
      return static_cast<std::uint16_t>(ENDED_BY_SIGNAL | (child.value & 0xFF));
    case platform::ChildResult::End::NotStarted:
      break;
  }
  return static_cast<std::uint16_t>(EXEC_ERROR + child.value);
}

std::uint16_t swap_core(std::uint8_t method, const std::string& swap_file_name,
                        const std::string& host_path, const std::vector<std::string>& argv,
                        const std::vector<std::string>* environment) {
  SwappedImage image;
  const bool swapped = (method & SWAP_FILE) != 0;
  std::string file = swap_file_name;
  if (swapped && !swap_out(file, image)) return SWAP_WRITE_ERROR;
  const platform::ChildResult child = platform::run_program(host_path, argv, environment);
  if ((method & SWAP_NO_RETURN) != 0) platform::exit_program(0);
  std::uint16_t result = encode_child_result(child);
  if (swapped) {
    if (!swap_in(file, image)) result |= SWAP_READ_FAILED;
    platform::remove_file(file);
  }
  return result;
}

std::uint16_t swap_exec(std::string_view program, std::string_view tail, int swapping,
                        std::uint16_t /*min_paragraphs*/,
                        const std::vector<std::string>* environment, FirstPlace first) {
  std::string name(program);
  if (!find_program(name, first)) return PROGRAM_NOT_FOUND;
  if (environment != nullptr) {
    const std::size_t size = environment_size(*environment);
    if (size == 0) {
      environment = nullptr;  // an empty list means the launcher's own environment
    } else if (!platform::memory_available(size + 1)) {
      return ENV_ALLOC_ERROR;
    }
  }

  const std::string host_path = platform::to_host(name);
  std::vector<std::string> argv;
  if (const std::uint16_t result = program_arguments(program.empty(), host_path, tail, argv);
      result != 0) {
    return result;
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
