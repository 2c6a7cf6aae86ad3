#pragma once
// The main item screen: its fixed layout, the main list's hot letters, the
// translation of clicks on it, and the main loop (the columns of entries
// and the highlight are the menu data's, menudata/item_columns.h).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "config/config.h"
#include "platform/keys.h"
#include "ui/mouse.h"
#include "ui/window.h"

namespace shell {

// The 80-column title line of row 1.
inline constexpr std::string_view TITLE_LINE =
    "                              Q U A N D E L   4.03                              ";
static_assert(TITLE_LINE.size() == 80);

// The title line, the menu bar line, the background, the bottom line and
// the empty item window with the menu's title (opened the first time).
// false when the item window cannot be had (reported).
bool draw_main_screen(const config::MenuEntry& menu);
// After the colours changed: the long-lived windows take their new colours,
// and the main screen is drawn again with the menu on screen and its entries.
void redraw_main_screen();

// The main list's hot letters: "abcdefghijklmnopqrstuvwxyz" cut after
// last_index + 1 letters.
std::string item_hot_letters();

// A click on the menu bar row turns into the Alt key of the title under it;
// any other click gives key back.
platform::KeyCode bar_click(platform::KeyCode key, const ui::MouseEvent& click);
// What a click that the main list did not take means to it: the row it puts
// the highlight on (none above the list), and Left or Right for a click in
// the other column.
struct ListClick {
  platform::KeyCode key;
  std::optional<std::int16_t> row;
};
ListClick item_click(platform::KeyCode key, const ui::MouseEvent& click, const ui::Window& window);

// The main item screen's loop; never returns (the Exit commands end the program).
[[noreturn]] void main_loop();

}  // namespace shell
