#pragma once
// Framed rectangles that save what they cover, draw themselves and make
// their interior the current view; strictly nested.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "ui/screen.h"

namespace ui {

struct ColorSet {
  std::uint16_t text = 0, border = 0, title = 0, highlight = 0, accent = 0;
};

enum OpenEffect : std::uint16_t { Plain = 0, Explode = 1, ExplodeClipped = 2 };

// Absolute, 1-based, inclusive.
struct Rect {
  int left, top, right, bottom;
};

// How a window is drawn; the title is not copied and must outlive the window.
// The default is the usual dialog: a single line, no title, a shadow, no effect.
struct WindowLook {
  int frame_style = SingleLine;
  const char* title = nullptr;
  bool shadow = true;
  int effect = Plain;
};

struct Window {
  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  // A window that goes away while open (its owner unwound) leaves the list
  // of open windows, so nobody reaches it through that list.
  ~Window();

  std::int16_t left = 0, top = 0, right = 0, bottom = 0;
  std::uint16_t shadow = 0;
  std::uint16_t effect = Plain;
  const char* title_text = nullptr;  // not owned
  std::int16_t frame_style = NoFrame;
  ColorSet colors;
  std::vector<Cell> saved_screen;  // empty while closed
  bool open = false;
  ViewState saved_view;
};

using WindowRef = std::unique_ptr<Window>;

// None when memory is exhausted.
WindowRef window_create(int left, int top, int right, int bottom);
void window_set_colors(Window& w, const ColorSet& colors);
void window_set_frame(Window& w, int frame_style, const char* title, bool shadow, int effect);
// Created with its colours and look; none when memory is exhausted.
WindowRef make_window(const Rect& rect, const ColorSet& colors, const WindowLook& look = {});
// 1, or 0 when the save buffer cannot be had (nothing drawn); at most
// MAX_OPEN_WINDOWS are open at once.
inline constexpr std::size_t MAX_OPEN_WINDOWS = 32;
int window_open(Window& w);
void window_close(Window& w);
// Closes an open window and releases it; the reference becomes none.
void window_free(WindowRef& w);
// Made and opened; none when either fails, with nothing drawn.
WindowRef open_new_window(const Rect& rect, const ColorSet& colors, const WindowLook& look = {});
void draw_shadow(const Window& w);
// The windows now open, outermost first (the swap file keeps what they saved).
std::span<Window* const> open_windows();
void print_hot(int x, int y, std::string_view text, const ColorSet& colors);

}  // namespace ui
