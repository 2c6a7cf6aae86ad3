#include "launch/swap_exec.h"

#include <string>
#include <vector>

#include "launch/arguments.h"
#include "launch/program_search.h"
#include "launch/swap_file.h"
#include "platform/dos_path.h"
#include "platform/files.h"

namespace launch {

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

std::uint16_t swap_exec(std::string_view program, std::string_view tail, FirstPlace first) {
  std::string name(program);
  if (!find_program(name, first)) return PROGRAM_NOT_FOUND;
  const std::string host_path = platform::to_host(name);
  std::vector<std::string> argv;
  if (const std::uint16_t result = program_arguments(program.empty(), host_path, tail, argv);
      result != 0) {
    return result;
  }

  std::string swap_file = swap_file_name();
  SwappedImage image;
  if (!swap_out(swap_file, image)) return SWAP_WRITE_ERROR;
  const platform::ChildResult child = platform::run_program(host_path, argv, nullptr);
  std::uint16_t result = encode_child_result(child);
  if (!swap_in(swap_file, image)) result |= SWAP_READ_FAILED;
  platform::remove_file(swap_file);
  return result;
}

}  // namespace launch
