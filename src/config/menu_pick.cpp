/*
 * Lets the user choose a catalogue menu from a list that starts on the default menu when its name
 * is found. Rows, menu_hot_keys and the returned number all follow slot order, so the hot keys
 * must be rebuilt after the catalogue changes and before the list opens.
 */
#include "config/menu_pick.h"

#include <algorithm>

#include "config/config.h"
#include "config/fixed_text.h"
#include "menudata/prompt_dialog.h"
#include "shell/global_state.h"
#include "ui/mouse.h"
#include "ui/pick_list.h"
#include "ui/window.h"

namespace config {

namespace {

// Names are matched on their first six characters, so a default menu whose
// name was edited after it was saved is still found.
constexpr std::size_t NAME_MATCH = 6;

// The mouse's usual vertical range, 1-based rows 2 to 19.
constexpr int RANGE_TOP = 2;
constexpr int RANGE_BOTTOM = 19;

int pixel_row(int row) {
  return (row - 1) * 8;
}

// The first match wins and the '~' counts: "~Utilities" and "~Utility" both compare as "~Utili". 0
// means no match.
int default_menu_number(int n) {
  const std::string_view wanted = field_text(default_menu_entry().name).substr(0, NAME_MATCH);
  for (int i = 0; i < n; ++i) {
    if (field_text(cfg.menus[static_cast<std::size_t>(i)].name).substr(0, NAME_MATCH) == wanted)
      return i + 1;
  }
  return 0;
}

}  // namespace

int pick_menu(std::int16_t& selection) {
  shell::g.current_topic = "pickmenu";
  const int n = count_menus();
  if (const int found = default_menu_number(n); found != 0)
    selection = static_cast<std::int16_t>(found);
  // One row per menu inside the frame: 3 menus give rows 6 to 10, with names on 7 to 9.
  ui::WindowRef window = ui::window_create(31, 6, 49, n + 7);
  if (window) {
    ui::window_set_colors(*window, cfg.DropDownColors);
    ui::window_set_frame(*window, ui::SingleLine, " MENUS ", true, ui::Plain);
    if (ui::window_open(*window) == 0) window.reset();
  }
  if (!window) {
    menudata::report_system_error();
    return 0;
  }
  for (int k = 1; k <= n; ++k) {
    ui::print_hot(2, k, field_text(cfg.menus[static_cast<std::size_t>(k - 1)].name),
                  cfg.DropDownColors);
  }
  // The last name is on row n + 6, so 14 or more menus need a longer range.
  ui::mouse_set_vertical_range(pixel_row(RANGE_TOP), pixel_row(std::max(n + 6, RANGE_BOTTOM)));
  ui::pull_down_active = true;
  const platform::KeyCode chosen = ui::pick_list(*window, menu_hot_keys.data(), selection, false);
  ui::pull_down_active = false;
  ui::mouse_set_vertical_range(pixel_row(RANGE_TOP), pixel_row(RANGE_BOTTOM));
  ui::window_free(window);
  // A code above MAX_MENUS is no menu number and counts as no choice.
  return chosen <= MAX_MENUS ? chosen : 0;
}

}  // namespace config
