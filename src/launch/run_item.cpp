#include "launch/run_item.h"

#include <cctype>
#include <string>

#include "launch/after_run.h"
#include "launch/arguments.h"
#include "launch/dos_route.h"
#include "launch/dosbox_run.h"
#include "launch/path_parts.h"
#include "launch/path_start.h"
#include "launch/run_result.h"
#include "launch/swap_exec.h"
#include "menudata/items.h"
#include "menudata/password.h"
#include "platform/charset.h"
#include "platform/dos_error.h"
#include "platform/dos_path.h"
#include "platform/drives.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/work_files.h"
#include "ui/field.h"
#include "ui/fixed_text.h"
#include "ui/keyboard.h"
#include "ui/message_box.h"
#include "ui/mouse.h"
#include "ui/prompt_dialog.h"
#include "ui/theme.h"
#include "ui/window.h"

namespace launch {

namespace {

// Makes the drive and directory of the program's path current; false, with
// the error shown, when that fails.
bool enter_program_dir(const PathParts& parts) {
  if (!parts.drive.empty()) {
    const int drive = std::toupper(static_cast<unsigned char>(parts.drive[0])) - 'A';
    platform::select_drive(drive);
    if (platform::current_drive() != drive) {
      ui::error_box(" Invalid drive specified. ");
      return false;
    }
  }
  if (!parts.directory.empty()) {
    std::string dir = parts.directory;
    if (dir.size() > 1) dir.pop_back();  // the root stays "\"
    if (const int error = platform::change_dir(dir); error != 0) {
      ui::error_box(platform::dos_error_text(error));
      return false;
    }
  }
  return true;
}

// The full-screen window the program runs in: it saves the main screen and
// clears the screen in the colours the user's shell had.
ui::WindowRef open_run_window() {
  const std::uint8_t attr = ui::theme.dos_attr;
  return ui::open_new_window({1, 1, 80, 25}, {attr, attr, attr, attr, attr},
                             {.frame_style = ui::NoFrame, .shadow = false});
}

// The command processor runs "/c COMMAND PARAMETERS" with the parameters
// as words it cannot take for anything else; parameters that cannot be
// split run nothing, as for a program that was found.
ProgramResult run_processor(const std::string& command, const std::string& parameters,
                            bool with_parameters) {
  std::string tail;
  if (auto failed = processor_tail(command, parameters, with_parameters, tail)) return *failed;
  return swap_exec("", tail);
}

}  // namespace

void run_item(int index) {
  if (index < 0 || index >= menudata::ITEM_SLOTS) return;
  const menudata::MenuItem& item = menudata::items[static_cast<std::size_t>(index)];
  if (item.password[0] != '\0' &&
      menudata::password_prompt(item.password.data(), 1) != menudata::PasswordAnswer::Right)
    return;
  if (ui::is_blank(ui::field_text(item.description))) return;

  // A Linux program gets its names and words in the locale's characters,
  // and its files are looked up in that form.
  std::string path = expand_path_start(platform::stored_to_locale(ui::field_text(item.path)));
  const std::string parameters = platform::stored_to_locale(ui::field_text(item.parameters));
  const PathParts parts = split_path(path);
  RunTidyUp tidy_up;
  if (!enter_program_dir(parts)) return;

  const bool own_place = has_place(path);
  const bool batch = extension_is(parts, ".BAT");
  // A bare batch file is one of the menus' own, beside them.
  if (batch && !own_place) path = platform::work_file(path);
  if (batch && !platform::file_exists(path)) {
    ui::error_box(" Error in path or file name.");
    return;
  }
  const FirstPlace first = own_place ? FirstPlace::CurrentDir : FirstPlace::WorkDir;
  const DosChoice dos = choose_dos_route(batch ? path : parts.base + parts.extension, batch, first);
  if (dos.route == DosRoute::NeedsDosbox) {
    ui::error_box(DOS_NEEDS_DOSBOX);
    return;
  }

  if (ui::mouse.mouse_present) ui::mouse_reset();
  tidy_up.mouse_was_reset();
  ui::WindowRef screen = open_run_window();
  if (!screen) {
    ui::report_system_error();
    return;
  }
  ui::show_edit_cursor();

  ProgramResult result;
  bool pause_for_output = true;
  bool dosbox_failed = false;
  if (dos.route == DosRoute::Dosbox) {
    // A DOS program reads its tail in the stored (DOS) characters.
    const DosboxRun run = run_in_dosbox(dos, ui::field_text(item.parameters));
    result = run.result;
    dosbox_failed = !run.finished;
    pause_for_output = false;  // DOSBox showed the program in its own window
  } else if (batch) {
    result = run_processor(path, parameters, !parameters.empty());
  } else {
    // The route's check has searched for the program already.
    result = dos.found.empty() ? ProgramResult{.end = ProgramResult::End::NotFound}
                               : swap_exec(dos.found, parameters, first);
    if (result.end == ProgramResult::End::NotFound) {
      // A name the processor may know (a built-in command); the space is
      // always added here.
      result = run_processor(path, parameters, true);
      if (result.ran()) {
        platform::write_stdout("\n\rPress any key...");
        wait_any_key();
      }
      pause_for_output = false;  // its own "Press any key..." has waited
    }
  }
  if (pause_for_output) pause_after_success(result);

  ui::flush_keyboard();
  tidy_up.now_start_dir();
  if (dosbox_failed) ui::error_box(DOSBOX_FAILED);
  show_run_result(result);
  ui::window_free(screen);
  platform::invalidate_screen();
  ui::key_loop.last_activity = ui::now_seconds();
  tidy_up.now_mouse();
  ui::hide_cursor();
}

}  // namespace launch
