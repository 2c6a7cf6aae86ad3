#include "launch/run_result.h"

#include "launch/swap_exec.h"
#include "platform/dos_error.h"
#include "platform/signal_names.h"
#include "ui/message_box.h"

namespace launch {

namespace {

// What the box says about parameters refused as shell syntax.
std::string refusal_reason(char refused) {
  switch (refused) {
    case '$':
    case '`':
      return " The parameters hold a command substitution. ";
    case '\'':
    case '"':
      return " The parameters leave a quote open. ";
    default:
      if (refused > ' ' && refused < 0x7F) {
        return std::string(" The parameters hold  ") + refused + "  (shell syntax). ";
      }
      return " The parameters hold an expansion that fails. ";
  }
}

void show_refusal(char refused) {
  const std::string reason = refusal_reason(refused);
  const std::string_view lines[] = {
      reason,
      " Nothing was run: no entry runs a shell by ",
      " surprise. To run it through a shell, give the ",
      " path  sh  and the parameters  -c '...'  with ",
      " the command line inside the quotes. ",
  };
  ui::notice_box(lines);
}

}  // namespace

std::string run_result_text(std::uint16_t result) {
  const int low = result & 0xFF;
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
  const auto rest = static_cast<std::uint16_t>(result & ~SWAP_READ_FAILED);
  if ((rest & 0x0F00) == TAIL_REFUSED) {
    show_refusal(static_cast<char>(rest & 0xFF));
    return;
  }
  const std::string text = rest != 0 ? run_result_text(rest) : std::string();
  if (!text.empty()) ui::error_box(text);
}

}  // namespace launch
