/*
 * Draws the main screen and redraws it after a change of colours. draw_main_screen paints the
 * title, the bar, the background and the bottom line before it opens the item window and draws its
 * frame. redraw_main_screen gives the existing windows their new colours first, then calls it and
 * adds the entry lines, which draw_main_screen leaves out.
 */
#include "shell/main_screen.h"

#include <algorithm>
#include <string>

#include "help/help_file.h"
#include "menudata/item_lines.h"
#include "menudata/item_window.h"
#include "menudata/menu_state.h"
#include "shell/menu_bar.h"
#include "shell/startup.h"
#include "ui/clock.h"
#include "ui/mouse.h"
#include "ui/prompt_dialog.h"
#include "ui/screen.h"

namespace shell {

namespace {

constexpr std::uint8_t BACKGROUND_CHAR = 0xB2;

// Keeps the low eight bits of an attribute: 0x011F gives 0x1F.
std::uint8_t low_byte(std::uint16_t attribute) {
  return static_cast<std::uint8_t>(attribute);
}

}  // namespace

std::string item_hot_letters() {
  // The limits keep the copy inside the 26 letters: last_index -1 gives an empty string, 4 gives
  // "abcde" and 40 gives all 26.
  const int count = std::clamp(menudata::menu_state.last_index + 1, 0, 26);
  return std::string("abcdefghijklmnopqrstuvwxyz", static_cast<std::size_t>(count));
}

bool draw_main_screen(const config::MenuEntry& menu) {
  const config::Config& cfg = config::cfg;
  ui::ViewState view;
  ui::get_view_state(view);
  // The bar is printed in view coordinates, so the view covers the whole screen until the caller's
  // is put back below.
  ui::set_view(1, 1, 80, 25);
  ui::direct_write_string(0, 0, TITLE_LINE, low_byte(cfg.TitleColors));
  // Row 2 under the menu bar: its titles and "F1 = Help".
  ui::print_hot(1, BAR_ROW, std::string(platform::SCREEN_COLS, ' '), cfg.DropDownColors);
  print_bar_titles(pull_downs.data(), BAR_ROW, cfg.DropDownColors);
  ui::print_hot(HELP_LABEL_COLUMN, BAR_ROW, HELP_LABEL, cfg.DropDownColors);
  ui::set_view(view.left, view.top, view.right, view.bottom);
  ui::fill_work_area(BACKGROUND_CHAR, low_byte(cfg.ScreenColors.text));
  if (launcher.item_shadow_window) ui::draw_shadow(*launcher.item_shadow_window);
  ui::direct_write_string(0, 24, std::string(80, ' '), low_byte(cfg.ClockColors));
  ui::show_time();
  ui::show_date();
  // On failure the rest of the screen is already drawn and stays.
  if (!menudata::open_item_window()) return false;
  menudata::draw_item_frame(menu);
  return true;
}

void redraw_main_screen() {
  const config::Config& cfg = config::cfg;
  if (ui::prompt_dialog) ui::window_set_colors(*ui::prompt_dialog, cfg.DialogColors);
  if (menudata::item_window) ui::window_set_colors(*menudata::item_window, cfg.ProgramColors);
  help::refresh_help_colors();
  // A negative slot becomes 0 here; cast to size_t it would be a huge index.
  const int menu = std::clamp(menudata::menu_state.current_menu, 0, config::MAX_MENUS);
  draw_main_screen(cfg.menus[static_cast<std::size_t>(menu)]);
  menudata::draw_item_lines();
}

}  // namespace shell
