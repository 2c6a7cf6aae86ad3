/*
 * Creates the main item window once and paints the frame, interior and title of a menu. The frame
 * is drawn at the full size, whatever the window's present edges are, and the view is then set to
 * those edges.
 */
#include "menudata/item_window.h"

#include <algorithm>

#include "ui/fixed_text.h"
#include "ui/mouse.h"
#include "ui/prompt_dialog.h"
#include "ui/screen.h"
#include "ui/theme.h"

namespace menudata {

ui::WindowRef item_window;

namespace {

constexpr int MENU_TITLE_COLUMN = 28;

std::uint8_t low_byte(std::uint16_t attribute) {
  // Keeps the low 8 bits: 0x031F becomes 0x1F.
  return static_cast<std::uint8_t>(attribute);
}

}  // namespace

bool open_item_window() {
  if (item_window) return true;
  item_window =
      ui::make_window({ITEM_LEFT, ITEM_TOP, ITEM_RIGHT, ITEM_BOTTOM}, ui::theme.program_colors,
                      {.frame_style = ui::DoubleLine, .shadow = false});
  if (!item_window) {
    ui::report_system_error();
    return false;
  }
  if (ui::window_open(*item_window) == 0) ui::report_system_error();
  return true;
}

void draw_item_frame(const config::MenuEntry& menu) {
  const ui::ColorSet& colors = ui::theme.program_colors;
  ui::draw_box(ITEM_LEFT, ITEM_TOP, ITEM_RIGHT, ITEM_BOTTOM, low_byte(colors.border),
               ui::DoubleLine);
  // Narrowed to columns 11-69 and rows 7-19 first, so that clearing the view spares the frame just
  // drawn.
  ui::set_view(ITEM_LEFT + 1, ITEM_TOP + 1, ITEM_RIGHT - 1, ITEM_BOTTOM - 1);
  ui::set_text_attr(low_byte(colors.text));
  ui::clear_view();
  if (item_window) {
    // A column without rows still gets a valid view: its top row.
    const ui::Window& w = *item_window;
    ui::set_view(w.left, w.top, w.right, std::max(w.bottom, w.top));
  }
  // Direct writes count cells from 0 and the window constants from 1, hence the -1: the title
  // lands in row 5, on the top border.
  ui::direct_write_string(MENU_TITLE_COLUMN - 1, ITEM_TOP - 1, ui::field_text(menu.title),
                          low_byte(colors.title));
}

}  // namespace menudata
