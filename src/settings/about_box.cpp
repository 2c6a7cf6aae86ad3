/*
 * Draws a fixed table of lines in a pop-up window, adds the build date from the compiler and waits
 * for one key before freeing the window. If the window cannot be opened, nothing is drawn and no
 * key is awaited.
 */
#include "settings/about_box.h"

#include <array>

#include "config/config.h"
#include "settings/settings.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/prompt_dialog.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace settings {

namespace {

struct Line {
  int x, y;
  std::string_view text;
};

// Each text is centred in the 50 columns of the box at its place.
constexpr std::array<Line, 10> ABOUT_LINES = {{
    {20, 2, "Version 4.03"},
    {16, 3, "Compiled "},
    {13, 4, "(c) 2026 Quandel developers"},
    {19, 6, "Free software"},
    {15, 7, "under the MIT License:"},
    {16, 8, "see the LICENSE file"},
    {13, 9, "shipped with the program."},
    {21, 10, "Thank you!"},
    {6, 12, "Memory swapping menued program launcher."},
    {3, 14, "Swapping: a child process runs every program."},
}};

}  // namespace

std::string build_date_text(std::string_view compiler_date) {
  std::string text;
  for (const char c : compiler_date) {
    // A blank is dropped at the start or after another blank, so "Jan  5 2027" becomes "Jan 5
    // 2027" and "Jan 15 2027" passes unchanged.
    if (c == ' ' && (text.empty() || text.back() == ' ')) continue;
    text += c;
  }
  return text;
}

std::string build_date() {
  return build_date_text(__DATE__);
}

void show_about() {
  ui::key_loop.current_topic = "about";
  const ui::ColorSet& colors = config::cfg.HelpColors;
  ui::WindowRef window = ui::open_window_or_report({14, 6, 65, 21}, colors,
                                                   {.title = " QUANDEL! ", .effect = ui::Explode});
  if (!window) return;
  for (const Line& line : ABOUT_LINES) ui::print_hot(line.x, line.y, line.text, colors);
  // "Compiled " starts at column 16 and is nine characters long, so the date continues it at
  // column 25.
  ui::print_hot(25, 3, build_date(), colors);
  ui::hide_cursor();
  ui::get_key();
  ui::window_free(window);
}

}  // namespace settings
