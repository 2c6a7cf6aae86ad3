/*
 * Runs the menu of colour classes and decides whether its changes stay. colors_command copies the
 * configuration, then color_editor loops between the menu and run_class, which passes the picked
 * row to an editor. The pickers write straight into config::cfg, so the last entry saves what is
 * already there, while a false result makes colors_command copy the old colours back. The
 * background previews draw with colour_editor.fill_char, which color_editor reads first.
 */
#include "settings/colour_editor.h"

#include <array>

#include "config/config.h"
#include "settings/colour_classes.h"
#include "settings/colour_picker.h"
#include "settings/colour_previews.h"
#include "ui/clock.h"
#include "ui/keyboard.h"
#include "ui/message_box.h"
#include "ui/mouse.h"
#include "ui/pick_list.h"
#include "ui/prompt_dialog.h"
#include "ui/screen.h"
#include "ui/window_draw.h"

namespace settings {

ColourEditorState colour_editor;

void reset_settings_state() {
  colour_editor = {};
}

namespace {

constexpr std::array<const char*, 9> CLASS_ENTRIES = {
    "Main ~Title",      "Drop Down ~Menu...", "Main ~Screen",     "~Programs...", "Time - ~Date",
    "Dialog ~Boxes...", "~Help Colors...",    "~Error Colors...", "Sa~ve & Exit",
};
// The letters after each '~' above, in the same order: entry 4, "~Programs...", has 'p'. An entry
// that moves has to move here and in run_class too.
constexpr const char* CLASS_LETTERS = "tmspdbhev";
constexpr int SAVE_AND_EXIT = 9;

// The picker calls its preview only after a key, so the first call shows the current attribute at
// once. No repair follows: the title is on row 1 and the grid window starts at row 3.
void edit_title_colors() {
  preview_title(ui::low_byte(config::cfg.TitleColors));
  color_picker(" Main Title ", config::cfg.TitleColors, preview_title);
}

void edit_screen_colors() {
  color_picker(" Screen ", config::cfg.ScreenColors.text, preview_screen);
  // The preview leaves out the cells under the grid, so they are drawn once color_picker has
  // returned.
  repair_screen(ui::low_byte(config::cfg.ScreenColors.text));
}

void edit_clock_colors() {
  color_picker(" Time - Date ", config::cfg.ClockColors, preview_clock);
  repair_clock(ui::low_byte(config::cfg.ClockColors));
}

void run_class(int line) {
  switch (line) {
    case 1:
      edit_title_colors();
      break;
    case 2:
      edit_drop_down_colors();
      break;
    case 3:
      edit_screen_colors();
      break;
    case 4:
      edit_program_colors();
      break;
    case 5:
      edit_clock_colors();
      break;
    case 6:
      edit_dialog_colors();
      break;
    case 7:
      edit_help_colors();
      break;
    case 8:
      edit_error_colors();
      break;
    default:
      break;
  }
}

// The class menu; none after report_system_error when it cannot be opened.
ui::WindowRef open_class_menu() {
  ui::WindowRef window = ui::open_window_or_report({43, 7, 70, 18}, config::cfg.DropDownColors,
                                                   {.title = " Color to Change "});
  if (!window) return window;
  for (int line = 1; line <= static_cast<int>(CLASS_ENTRIES.size()); ++line)
    ui::print_hot(2, line, CLASS_ENTRIES[line - 1], config::cfg.DropDownColors);
  ui::move_to(8, 10);
  ui::set_text_attr(ui::low_byte(config::cfg.DropDownColors.title));
  ui::write_text("ESC - No Save");
  return window;
}

// Esc leaves the editor without saving: the colours go back to what they
// were when it opened. Nothing else is read back, so the settings, the
// catalogue and the menu on screen keep every change made before.
void put_back_colours(const config::Config& before) {
  // A class without a line here would keep its edited colours after Esc. The theme comes last
  // because the picker has applied it with the colours now dropped.
  config::cfg.TitleColors = before.TitleColors;
  config::cfg.ClockColors = before.ClockColors;
  config::cfg.ScreenColors = before.ScreenColors;
  config::cfg.DialogColors = before.DialogColors;
  config::cfg.DropDownColors = before.DropDownColors;
  config::cfg.ProgramColors = before.ProgramColors;
  config::cfg.HelpColors = before.HelpColors;
  config::cfg.ErrorColors = before.ErrorColors;
  config::apply_ui_theme();
}

}  // namespace

bool color_editor() {
  ui::standard_mouse_setup();
  if (platform::colour_count() < 8) ui::error_box(" This terminal shows no colors. ");
  // Counted from 1 this is column 21, row 3, a cell that preview_screen fills itself later; the
  // cast keeps the character and drops the attribute.
  colour_editor.fill_char = static_cast<std::uint8_t>(ui::direct_read_cell(20, 2));
  // The Programs previews find the selection bar on the first line.
  preview_program_highlight(ui::low_byte(config::cfg.ProgramColors.highlight));

  ui::WindowRef window = open_class_menu();
  if (!window) return false;
  // The list covers the nine classes, not the line under them.
  --window->bottom;
  ui::pick_state.pull_down_active = true;
  bool saved = false;
  for (;;) {
    // Set on every round, since color_picker changes the topic to "colorgrid".
    ui::key_loop.current_topic = "colormenu";
    const ui::PickResult picked =
        ui::pick_list(*window, CLASS_LETTERS, colour_editor.class_selection, false);
    if (picked.end == ui::PickResult::End::Cancelled) break;
    if (!picked.chosen()) continue;  // a click beside the menu
    if (picked.row == SAVE_AND_EXIT) {
      config::save_config();
      saved = true;
      break;
    }
    run_class(picked.row);
  }
  ui::pick_state.pull_down_active = false;
  // Undoes the decrement above, so that window_free gets the bounds the window was opened with.
  ++window->bottom;
  ui::window_free(window);
  return saved;
}

void colors_command(void (*redraw_screen)()) {
  const config::Config before = config::cfg;
  ui::mouse_reset();
  if (!color_editor()) put_back_colours(before);
  redraw_screen();
  if (ui::mouse.mouse_present) ui::mouse_reset();
  ui::standard_mouse_setup();
  ui::hide_cursor();
}

}  // namespace settings
