#pragma once
// The menu bar on row 2 with its four pull-downs: the table that binds each
// entry to its command, and the engine that lets the user choose a pull-down
// and an entry by keyboard or mouse.
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/keys.h"
#include "ui/mouse.h"
#include "ui/window.h"

namespace shell {

inline constexpr int PULL_DOWNS = 4;
inline constexpr int MAX_PULL_DOWN_ENTRIES = 16;
// TITLES_ONLY opens the bar without a pull-down (F10).
enum PullDownNumber {
  TITLES_ONLY = 0,
  MENUS_PULL_DOWN,
  EDITOR_PULL_DOWN,
  SETTINGS_PULL_DOWN,
  EXIT_PULL_DOWN
};

// Alt+M, Alt+E, Alt+S, Alt+X: the code at position i selects pull-down i + 1.
inline constexpr std::array<platform::KeyCode, PULL_DOWNS> BAR_HOT_KEYS = {
    platform::KEY_ALT_M, platform::KEY_ALT_E, platform::KEY_ALT_S, platform::KEY_ALT_X};

// A command of a pull-down, called with the 0-based index of its entry.
using Handler = void (*)(int index);

struct PullDown {
  const char* bar_title = nullptr;  // '~' before the hot letter; none ends the table
  std::string_view bar_topic;       // help while the title is highlighted
  // '~' before each hot letter; the list ends at the first empty text or none.
  std::array<const char*, MAX_PULL_DOWN_ENTRIES + 1> entries{};
  std::array<std::string_view, MAX_PULL_DOWN_ENTRIES> entry_topics{};
  std::array<Handler, MAX_PULL_DOWN_ENTRIES> handlers{};
  std::int16_t entry_selection = 1;   // 1-based, kept between openings
  const char* hot_letters = nullptr;  // one lower-case letter per entry
  bool close_first = true;            // the bar closes before the command runs
  // The flag that enables the entries (none: always); while it is clear
  // they are grey and choosing one does nothing.
  const bool* enabled = nullptr;
};

using BarTable = std::array<PullDown, PULL_DOWNS + 1>;
// Menus, Editor, Settings, Exit and the record that ends the table.
extern BarTable pull_downs;
// The table as the program starts with it.
BarTable initial_pull_downs();

struct MenuBarState {
  PullDown* active_bar = nullptr;  // the table in use; none while a command runs
  ui::WindowRef bar_window;
  ui::WindowRef drop_window;
  int current_pull_down = 0;  // 1-based highlighted title; 0 after the title choice was left
  int chosen_entry = 0;       // 1-based
};
extern MenuBarState menu_bar;

// Opens the bar on pull-down number first (1 = Menus), or with only the
// titles when first is 0 (F10). Stays open while no menu is loaded, unless
// its windows cannot be had. Returns 27 when the bar closed normally, or
// what a click that left it means to the main screen (item_click).
platform::KeyCode open_menu_bar(int first);

// Runs the bar of table once: 0, 514 when a click outside the bar and the
// pull-down ended it (the click is left in click), or MENU_BAR_NO_WINDOW
// when the bar or its pull-down could not be shown (reported).
inline constexpr int MENU_BAR_NO_WINDOW = -1;
int menu_bar_run(const char* title, PullDown* table, int first, ui::MouseEvent& click);

// Where pull-down number `number` of the table opens: rows 3 to entries + 4.
struct PullDownRect {
  int left = 0, top = 3, right = 0, bottom = 0;
};
PullDownRect pull_down_rect(int number, const PullDown& pull_down);
int entry_count(const PullDown& pull_down);

}  // namespace shell
