#include "settings/menu_pick.h"

#include <algorithm>
#include <string_view>

#include "config/config.h"
#include "ui/fixed_text.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/pick_list.h"
#include "ui/prompt_dialog.h"

namespace settings {

namespace {

constexpr int LIST_LEFT = 31, LIST_TOP = 6, LIST_RIGHT = 49;
constexpr int USUAL_LAST_ROW = 19;

// The mouse driver's range is in pixels, 8 to a row; rows are 1-based here.
void set_pointer_rows(int first, int last) {
  ui::mouse_set_vertical_range((first - 1) * ui::CELL_PIXELS, (last - 1) * ui::CELL_PIXELS);
}

// The default menu is found by the first six characters of its name.
std::string_view name_key(const config::MenuEntry& entry) {
  return ui::field_text(entry.name).substr(0, 6);
}

}  // namespace

int pick_menu(std::int16_t& selection) {
  ui::key_loop.current_topic = "pickmenu";
  const int n = config::count_menus();
  const std::string_view wanted = name_key(config::default_menu_entry());
  for (int k = 0; k < n; ++k) {
    if (name_key(config::cfg.menus[k]) == wanted) {
      selection = static_cast<std::int16_t>(k + 1);
      break;
    }
  }
  // A start beyond the list (an action's number) would choose an empty slot.
  selection = static_cast<std::int16_t>(std::clamp<int>(selection, 1, std::max(n, 1)));
  ui::WindowRef list =
      ui::open_window_or_report({LIST_LEFT, LIST_TOP, LIST_RIGHT, n + LIST_TOP + 1},
                                config::cfg.DropDownColors, {.title = " MENUS "});
  if (!list) return 0;
  for (int k = 0; k < n; ++k)
    ui::print_hot(2, k + 1, ui::field_text(config::cfg.menus[k].name), list->colors);
  set_pointer_rows(2, std::max(n + 6, USUAL_LAST_ROW));
  ui::pick_state.pull_down_active = true;
  const ui::PickResult picked =
      ui::pick_list(*list, config::menu_hot_keys.data(), selection, false);
  ui::pick_state.pull_down_active = false;
  set_pointer_rows(2, USUAL_LAST_ROW);
  ui::window_free(list);
  return picked.chosen() && picked.row >= 1 && picked.row <= n ? picked.row : 0;
}

}  // namespace settings
