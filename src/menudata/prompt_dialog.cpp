#include "menudata/prompt_dialog.h"

#include <array>

#include "config/config.h"
#include "platform/platform.h"
#include "ui/message_box.h"
#include "ui/mouse.h"

namespace menudata {

ui::WindowRef prompt_dialog;

namespace {

constexpr int NO_MEMORY = 8;

// The run-time library's texts for the DOS error codes 1-13.
constexpr std::array<std::string_view, 13> ERROR_TEXTS = {
    "Invalid function number",
    "No such file or directory",
    "Path not found",
    "Too many open files",
    "Permission denied",
    "Bad file number",
    "Memory arena trashed",
    "Not enough memory",
    "Invalid memory block address",
    "Invalid environment",
    "Invalid format",
    "Invalid access code",
    "Invalid data",
};

}  // namespace

bool create_prompt_dialog() {
  prompt_dialog = ui::window_create(17, 3, 60, 5);
  if (!prompt_dialog) return false;
  ui::window_set_colors(*prompt_dialog, config::cfg.DialogColors);
  ui::window_set_frame(*prompt_dialog, ui::SingleLine, "Title                            ", true,
                       ui::Plain);
  return true;
}

int open_prompt_dialog(const char* title) {
  if (!prompt_dialog) {
    // Only a start-up without memory leaves it uncreated.
    platform::set_last_error(NO_MEMORY);
    report_system_error();
    return 0;
  }
  ui::window_set_frame(*prompt_dialog, ui::SingleLine, title, true, ui::Plain);
  if (ui::window_open(*prompt_dialog) == 0) {
    report_system_error();
    return 0;
  }
  return 1;
}

std::string_view error_text(int code) {
  if (code < 1 || code > static_cast<int>(ERROR_TEXTS.size())) return "Unknown error";
  return ERROR_TEXTS[static_cast<std::size_t>(code - 1)];
}

void report_system_error() {
  ui::error_box(error_text(platform::last_error()));
  ui::mouse_reset();
}

}  // namespace menudata
