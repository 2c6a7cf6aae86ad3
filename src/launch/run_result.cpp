/*
 * Turns the 16-bit result of a run into at most two error boxes: first for a swap file that could
 * not be read back, then for how the run ended.
 */
#include "launch/run_result.h"

#include "launch/swap_exec.h"
#include "platform/dos_error.h"
#include "platform/signal_names.h"
#include "ui/message_box.h"

namespace launch {

std::string run_result_text(std::uint16_t result) {
  const int low = result & 0xFF;
  // The mask leaves the class and drops the 0x1000 flag: 770 is class 768 with low byte 2, the
  // text of DOS error 2.
  switch (result & 0x0F00) {
    case 0:
      return " Program's return code = " + std::to_string(low);
    case 256:
      // A signal number is never 0, so the swap error stays apart from a
      // program ended by a signal.
      if (result == SWAP_WRITE_ERROR) return " Error writing swap file. ";
      return " Program ended by signal " + platform::signal_name(low) + ". ";
    case 512:
      return " Program file not found. ";
    case 768:
      return std::string(platform::dos_error_text(low));
    case 1024:
      return " Error allocating environment buffer. ";
    default:
      return {};
  }
}

void show_run_result(std::uint16_t result) {
  if ((result & SWAP_READ_FAILED) != 0) ui::error_box(" Error reading swap file. ");
  // With the flag left in, 0x1000 after exit code 0 would show a second box, for return code 0.
  const auto rest = static_cast<std::uint16_t>(result & ~SWAP_READ_FAILED);
  const std::string text = rest != 0 ? run_result_text(rest) : std::string();
  if (!text.empty()) ui::error_box(text);
}

}  // namespace launch
