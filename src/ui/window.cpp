// Window records, opening and closing, and the list of open windows.
#include "ui/window.h"

#include <algorithm>
#include <array>

#include "platform/platform.h"
#include "ui/mouse.h"
#include "ui/window_draw.h"

namespace ui {

namespace {

// A fixed array, so that windows with static lifetime may still leave it at
// exit, whatever the order in which statics go.
struct OpenList {
  std::array<Window*, MAX_OPEN_WINDOWS> windows{};
  std::size_t count = 0;
};
OpenList open_list;

constexpr int NO_MEMORY = 8;

void forget(const Window* w) {
  Window** end = open_list.windows.data() + open_list.count;
  Window** kept = std::remove(open_list.windows.data(), end, w);
  open_list.count = static_cast<std::size_t>(kept - open_list.windows.data());
}

struct SavedArea {
  int left, top, right, bottom;
};

// The rectangle, with the shadow strips when the window casts one.
SavedArea saved_area(const Window& w) {
  if (w.shadow != 0) return {w.left, w.top, w.right + 3, w.bottom + 2};
  return {w.left, w.top, w.right, w.bottom};
}

// Always room for the larger area, shadow or not. An area larger than that
// of a window on the screen is never saved, so no more is ever asked for.
std::size_t save_buffer_cells(const Window& w) {
  constexpr int MOST_COLS = platform::SCREEN_COLS + 3;
  constexpr int MOST_ROWS = platform::SCREEN_ROWS + 2;
  const int cols = std::clamp(w.right - w.left + 4, 0, MOST_COLS);
  const int rows = std::clamp(w.bottom - w.top + 3, 0, MOST_ROWS);
  return static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows);
}

}  // namespace

Window::~Window() {
  if (open) forget(this);
}

WindowRef window_create(int left, int top, int right, int bottom) {
  if (!platform::memory_available(sizeof(Window))) return nullptr;
  auto w = std::make_unique<Window>();
  w->left = static_cast<std::int16_t>(left);
  w->top = static_cast<std::int16_t>(top);
  w->right = static_cast<std::int16_t>(right);
  w->bottom = static_cast<std::int16_t>(bottom);
  return w;
}

void window_set_colors(Window& w, const ColorSet& colors) {
  w.colors = colors;
}

void window_set_frame(Window& w, int frame_style, const char* title, bool shadow, int effect) {
  w.frame_style = static_cast<std::int16_t>(frame_style);
  w.title_text = title;
  w.shadow = shadow ? 1 : 0;
  w.effect = static_cast<std::uint16_t>(effect);
}

WindowRef make_window(const Rect& rect, const ColorSet& colors, const WindowLook& look) {
  WindowRef w = window_create(rect.left, rect.top, rect.right, rect.bottom);
  if (!w) return w;
  w->colors = colors;
  window_set_frame(*w, look.frame_style, look.title, look.shadow, look.effect);
  return w;
}

int window_open(Window& w) {
  const std::size_t cells = save_buffer_cells(w);
  if (open_list.count == MAX_OPEN_WINDOWS) {
    platform::set_last_error(NO_MEMORY);
    return 0;
  }
  if (!platform::memory_available(cells * sizeof(Cell))) return 0;
  w.saved_screen.assign(cells, Cell{0});
  get_view_state(w.saved_view);
  const SavedArea a = saved_area(w);
  save_rect(a.left, a.top, a.right, a.bottom, w.saved_screen);
  w.open = true;
  open_list.windows[open_list.count++] = &w;
  draw_window(w);
  return 1;
}

void window_close(Window& w) {
  if (!w.open) return;
  const SavedArea a = saved_area(w);
  restore_rect(a.left, a.top, a.right, a.bottom, w.saved_screen);
  w.saved_screen.clear();
  w.saved_screen.shrink_to_fit();
  w.open = false;
  forget(&w);
  const ViewState& v = w.saved_view;
  set_view(v.left, v.top, v.right, v.bottom);
  move_to(v.cursor_x, v.cursor_y);
  set_text_attr(v.attr);
}

void window_free(WindowRef& w) {
  if (!w) return;
  window_close(*w);
  w.reset();
}

WindowRef open_new_window(const Rect& rect, const ColorSet& colors, const WindowLook& look) {
  WindowRef w = make_window(rect, colors, look);
  if (w && window_open(*w) == 0) window_free(w);
  return w;
}

std::span<Window* const> open_windows() {
  return {open_list.windows.data(), open_list.count};
}

void print_hot(int x, int y, std::string_view text, const ColorSet& colors) {
  move_to(x, y);
  set_text_attr(low_byte(colors.text));
  text = text.substr(0, text.find('\0'));
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '~') {
      write_char(text[i]);
    } else if (i + 1 < text.size()) {
      set_text_attr(low_byte(colors.accent));
      write_char(text[++i]);
      set_text_attr(low_byte(colors.text));
    }
  }
}

}  // namespace ui
