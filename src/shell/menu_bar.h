#pragma once
// The menu bar on row 2 with its four pull-downs: the table that binds each
// entry to its command, and the engine that lets the user choose a pull-down
// and an entry by keyboard or mouse.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/keys.h"
#include "shell/main_screen.h"
#include "ui/mouse.h"
#include "ui/window.h"

namespace shell {

inline constexpr int PULL_DOWNS = 4;
inline constexpr int MAX_PULL_DOWN_ENTRIES = 16;

// The bar's layout: screen row 2, up to column 68 (the main screen's
// "F1 = Help" at column 69 stays visible); title i (1-based) is written from
// column 15 x (i - 1) + 2, so at 2, 17, 32 and 47.
inline constexpr int BAR_ROW = 2;
inline constexpr int BAR_RIGHT = 68;
inline constexpr int TITLE_SPACING = 15;
inline constexpr int FIRST_TITLE_COLUMN = 2;
inline constexpr std::string_view HELP_LABEL = "~F~1 = Help";
inline constexpr int HELP_LABEL_COLUMN = 69;
constexpr int title_column(int number) {
  return TITLE_SPACING * (number - 1) + FIRST_TITLE_COLUMN;
}
// The title a click at 0-based cell column c of the bar row falls on, or 0:
// a title's area runs over the 15 cells from its first letter (0-based
// title_column), the first title's also over the blank before it.
constexpr int title_at_cell(int c) {
  const int first = title_column(1) - 1;
  const int last = title_column(PULL_DOWNS) + TITLE_SPACING - 1;
  if (c < first || c > last) return 0;
  return (c < title_column(1) ? 0 : c - title_column(1)) / TITLE_SPACING + 1;
}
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

// One entry of a pull-down.
struct PullDownEntry {
  const char* text = nullptr;  // '~' before its hot letter
  std::string_view topic;      // help while it is highlighted
  Handler command = nullptr;
};

struct PullDown {
  const char* bar_title = nullptr;  // '~' before the hot letter; none ends the table
  std::string_view bar_topic;       // help while the title is highlighted
  // The list ends at the first empty text, or at most MAX_PULL_DOWN_ENTRIES.
  std::span<const PullDownEntry> entries;
  std::int16_t entry_selection = 1;  // 1-based, kept between openings
  // The Menus pull-down's letters, the catalogue's own; none: each entry's
  // letter is the one its '~' marks.
  const char* hot_letters = nullptr;
  bool close_first = true;  // the bar closes before the command runs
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
  // The open pull-down's entry topics, which its pick list hands to help;
  // kept here, not in the call, because an end that unwinds the call
  // leaves help's view of them behind.
  std::array<std::string_view, MAX_PULL_DOWN_ENTRIES> entry_topics{};
};
extern MenuBarState menu_bar;

// Opens the bar on pull-down number first (1 = Menus), or with only the
// titles when first is 0 (F10). Stays open while no menu is loaded, unless
// its windows cannot be had. Gives back 27 when the bar closed normally, or
// what a click that left it means to the main screen (item_click).
ListClick open_menu_bar(int first);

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
// The pick list's hot letters: one lower-case letter per entry.
std::string hot_letters_of(const PullDown& pull_down);
// Writes every title of table at its column on the view-relative row.
void print_bar_titles(const PullDown* table, int row, const ui::ColorSet& colors);

}  // namespace shell
