/*
 * Turns a program's result into what the user sees, or into nothing after a plain success. A
 * refused tail gets a notice of several lines; the other ends get one line of text in the error
 * box, where empty text means no box. A failed read of the swap file is reported first and does
 * not replace the message about the program itself.
 */
#include "launch/run_result.h"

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
      // Only a visible ASCII character is quoted in the text; 0, which marks a failed expansion,
      // falls through to the last message.
      if (refused > ' ' && refused < 0x7F) {
        return std::string(" The parameters hold  ") + refused + "  (shell syntax). ";
      }
      return " The parameters hold an expansion that fails. ";
  }
}

void show_refusal(char refused) {
  const std::string reason = refusal_reason(refused);
  // The lines are views, so reason has to stay alive until the box returns.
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

std::string run_result_text(const ProgramResult& result) {
  switch (result.end) {
    case ProgramResult::End::Exited:
      if (result.code == 0) return {};
      return " Program's return code = " + std::to_string(result.code);
    case ProgramResult::End::Signaled:
      return " Program ended by signal " + platform::signal_name(result.signal) + ". ";
    case ProgramResult::End::NotFound:
      return " Program file not found. ";
    case ProgramResult::End::NotStarted:
      return std::string(platform::dos_error_text(result.code));
    case ProgramResult::End::SwapNotWritten:
      return " Error writing swap file. ";
    case ProgramResult::End::TailRefused:
      break;
  }
  return {};
}

void show_run_result(const ProgramResult& result) {
  if (result.swap_not_read) ui::error_box(" Error reading swap file. ");
  // Tested before the text is made, since run_result_text gives an empty string for this end and
  // the refusal would go unseen.
  if (result.end == ProgramResult::End::TailRefused) {
    show_refusal(result.refused);
    return;
  }
  const std::string text = run_result_text(result);
  if (!text.empty()) ui::error_box(text);
}

}  // namespace launch
