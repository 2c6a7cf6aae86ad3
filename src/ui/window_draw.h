#pragma once
// Drawing an opened window: frame (with its open effect), title, shadow and
// the cleared interior that becomes the current view.
#include <vector>

#include "ui/window.h"

namespace ui {

void draw_window(const Window& w);

// The growing boxes of the window's open effect, in drawing order; none for Plain.
std::vector<Rect> open_effect_boxes(const Window& w);
// The attribute byte kept in a colour word.
inline std::uint8_t low_byte(std::uint16_t word) {
  return static_cast<std::uint8_t>(word);
}
// The attribute a cell takes under a shadow.
std::uint8_t shadow_attr(std::uint8_t attr);

}  // namespace ui
