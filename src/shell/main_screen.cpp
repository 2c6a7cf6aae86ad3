#include "shell/main_screen.h"

#include <algorithm>

#include "config/fixed_text.h"
#include "menudata/menu_state.h"
#include "shell/screen_windows.h"
#include "ui/clock.h"
#include "ui/mouse.h"
#include "ui/screen.h"

namespace shell {

ui::WindowRef item_window;
MainScreenState main_screen;

namespace {

constexpr int ITEM_LEFT = 10, ITEM_TOP = 6, ITEM_RIGHT = 70, ITEM_BOTTOM = 20;
constexpr int MENU_TITLE_COLUMN = 28;
constexpr std::uint8_t BACKGROUND_CHAR = 0xB2;

std::uint8_t low_byte(std::uint16_t attribute) {
  return static_cast<std::uint8_t>(attribute);
}

}  // namespace

std::string item_hot_letters() {
  const int count = std::clamp(menudata::menu_state.last_index + 1, 0, 26);
  return std::string("abcdefghijklmnopqrstuvwxyz", static_cast<std::size_t>(count));
}

void set_column_rect() {
  if (!item_window) return;
  ui::Window& w = *item_window;
  const int last = menudata::menu_state.last_index;
  w.top = ITEM_TOP;
  if (main_screen.active_column == platform::KEY_RIGHT) {
    w.left = 45;
    w.right = 69;
    w.bottom = static_cast<std::int16_t>(last < 25 ? last - 5 : 20);
  } else {
    w.left = 14;
    w.right = 38;
    w.bottom = static_cast<std::int16_t>(last <= 12 ? last + 8 : 20);
  }
  if (menudata::menu_state.no_menu_loaded == 1) w.bottom = 1;
}

void draw_item_frame(const config::MenuEntry& menu) {
  const ui::ColorSet& colors = config::cfg.ProgramColors;
  ui::mouse_hide();
  ui::draw_box(ITEM_LEFT, ITEM_TOP, ITEM_RIGHT, ITEM_BOTTOM, low_byte(colors.border),
               ui::DoubleLine);
  ui::set_view(ITEM_LEFT + 1, ITEM_TOP + 1, ITEM_RIGHT - 1, ITEM_BOTTOM - 1);
  ui::set_text_attr(low_byte(colors.text));
  ui::clear_view();
  if (item_window) {
    // A column without rows still gets a valid view: its top row.
    const ui::Window& w = *item_window;
    ui::set_view(w.left, w.top, w.right, std::max(w.bottom, w.top));
  }
  ui::direct_write_string(MENU_TITLE_COLUMN - 1, ITEM_TOP - 1, config::field_text(menu.title),
                          low_byte(colors.title));
  ui::mouse_show();
}

void draw_main_screen(const config::MenuEntry& menu) {
  const config::Config& cfg = config::cfg;
  ui::ViewState view;
  ui::get_view_state(view);
  ui::set_view(1, 1, 80, 25);
  ui::mouse_hide();
  ui::direct_write_string(0, 0, TITLE_LINE, low_byte(cfg.TitleColors));
  ui::print_hot(1, 2, MENU_BAR_LINE, cfg.DropDownColors);
  ui::set_view(view.left, view.top, view.right, view.bottom);
  ui::fill_work_area(BACKGROUND_CHAR, low_byte(cfg.ScreenColors.text));
  if (item_shadow_window) ui::draw_shadow(*item_shadow_window);
  ui::direct_write_string(0, 24, std::string(80, ' '), low_byte(cfg.ClockColors));
  ui::show_time();
  ui::show_date();
  if (!item_window) {
    item_window = ui::window_create(ITEM_LEFT, ITEM_TOP, ITEM_RIGHT, ITEM_BOTTOM);
    if (item_window) {
      ui::window_set_colors(*item_window, cfg.ProgramColors);
      ui::window_set_frame(*item_window, ui::DoubleLine, nullptr, false, ui::Plain);
      ui::window_open(*item_window);
    }
  }
  draw_item_frame(menu);
}

}  // namespace shell
