/*
 * Runs a program between writing the screen image to a swap file and reading it back. The name
 * search and the splitting of the tail come first, so a failure there leaves no file behind.
 */
#include "launch/swap_exec.h"

#include <string>
#include <vector>

#include "launch/arguments.h"
#include "launch/program_search.h"
#include "launch/swap_file.h"
#include "platform/dos_path.h"
#include "platform/files.h"

namespace launch {

ProgramResult swap_exec(std::string_view program, std::string_view tail, FirstPlace first) {
  std::string name(program);
  if (!find_program(name, first)) return {.end = ProgramResult::End::NotFound};
  const std::string host_path = platform::to_host(name);
  std::vector<std::string> argv;
  if (auto failed = program_arguments(program.empty(), host_path, tail, argv)) return *failed;

  // Not const: swap_out may put another name here, and reading back and removing must use that
  // one.
  std::string swap_file = swap_file_name();
  SwappedImage image;
  if (!swap_out(swap_file, image)) return {.end = ProgramResult::End::SwapNotWritten};
  ProgramResult result = child_result(platform::run_program(host_path, argv, nullptr));
  result.swap_not_read = !swap_in(swap_file, image);
  platform::remove_file(swap_file);
  return result;
}

}  // namespace launch
