// Drawing a window: the frame with its open effect, the title, the shadow.
#include "ui/window_draw.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "ui/mouse.h"

namespace ui {

namespace {

void draw_frame(const Window& w) {
  const std::uint8_t border = low_byte(w.colors.border);
  // An effect outside the three known values draws no frame at all, not even the final one.
  if (w.effect != Plain && w.effect != Explode && w.effect != ExplodeClipped) return;
  // The growing boxes come first, so the window's own frame is drawn over them; draw_window then
  // clears what they left inside.
  for (const Rect& r : open_effect_boxes(w)) {
    draw_box(r.left, r.top, r.right, r.bottom, border, DoubleLine);
  }
  draw_box(w.left, w.top, w.right, w.bottom, border, w.frame_style);
}

void draw_title(const Window& w) {
  if (w.title_text == nullptr) return;
  const int len = static_cast<int>(std::strlen(w.title_text));
  // A title has to be shorter than the interior, otherwise it is left out, not cut. With left 10
  // and right 30, 18 characters are the most; 4 characters start at column 10 + 16 / 2 + 1 = 19.
  if (len >= w.right - w.left - 1) return;
  const int col = w.left + (w.right - w.left - len) / 2 + 1;
  direct_write_string(col - 1, w.top - 1, w.title_text, low_byte(w.colors.title));
}

// Darkens one strip in place; a strip off the screen is left alone.
template <std::size_t N>
void shade(int left, int top, int right, int bottom, std::array<Cell, N>& cells) {
  if (!save_rect(left, top, right, bottom, cells)) return;
  for (Cell& c : cells) {
    const auto attr = static_cast<std::uint8_t>(c >> 8);
    c = platform::make_cell(static_cast<std::uint8_t>(c), shadow_attr(attr));
  }
  restore_rect(left, top, right, bottom, cells);
}

}  // namespace

// Lists the boxes from the centre outwards, without the final frame. For columns 10 to 50 and rows
// 5 to 15 the centre is column 30, row 10. Explode then steps 40 / 10 = 4 columns per row, from 26
// to 34 by 9 to 11 up to 14 to 46 by 6 to 14. A window too small for a step gives an empty list.
std::vector<Rect> open_effect_boxes(const Window& w) {
  std::vector<Rect> boxes;
  const int h = w.bottom - w.top;
  const int wd = w.right - w.left;
  const int cx = w.left + wd / 2;
  const int cy = w.top + h / 2;
  if (w.effect == Explode) {
    // In the window's aspect ratio.
    const int step = h > 0 && wd / h > 0 ? wd / h : 1;
    for (int i = 1; i <= h / 2 - 1 && i <= wd / 2 - 1; ++i) {
      boxes.push_back({cx - i * step, cy - i, cx + i * step, cy + i});
    }
  } else if (w.effect == ExplodeClipped) {
    // One cell a step, clipped to the rectangle.
    for (int i = 1; i <= h / 2 - 1 || i <= wd / 2 - 1; ++i) {
      boxes.push_back({std::max<int>(cx - i, w.left), std::max<int>(cy - i, w.top),
                       std::min<int>(cx + i, w.right), std::min<int>(cy + i, w.bottom)});
    }
  }
  return boxes;
}

void draw_shadow(const Window& w) {
  // Room for the largest strips: 2 columns by 25 rows, one row of 80 cells.
  std::array<Cell, 2 * platform::SCREEN_ROWS> right_strip{};
  std::array<Cell, platform::SCREEN_COLS> bottom_strip{};
  // The strips meet at the lower right corner without overlapping, so no cell is darkened twice.
  shade(w.right + 1, w.top + 1, w.right + 2, w.bottom, right_strip);
  shade(w.left + 2, w.bottom + 1, w.right + 2, w.bottom + 1, bottom_strip);
}

// Keeps the text colour without its bright bit, on black: 0x1F becomes 0x07. Attributes below 0x09
// or above 0x7F, and those with black text, become 0x00.
std::uint8_t shadow_attr(std::uint8_t attr) {
  return attr >= 0x09 && attr <= 0x7F && (attr & 0x0F) != 0 ? attr & 0x07 : 0x00;
}

void draw_window(const Window& w) {
  set_text_attr(low_byte(w.colors.text));
  set_view(1, 1, platform::SCREEN_COLS, platform::SCREEN_ROWS);
  if (w.frame_style >= 0) draw_frame(w);
  draw_title(w);
  if (w.shadow != 0) draw_shadow(w);
  if (w.frame_style != NoFrame) {
    set_view(w.left + 1, w.top + 1, w.right - 1, w.bottom - 1);
  } else {
    set_view(w.left, w.top, w.right, w.bottom);
  }
  set_text_attr(low_byte(w.colors.text));
  clear_view();
}

}  // namespace ui
