/*
 * Runs the menu bar from opening it to carrying out the chosen command. open_menu_bar calls
 * menu_bar_run, which opens the bar window, lets menu_bar_choose settle on a title and
 * pull_down_run on an entry, then calls that entry's handler and closes the windows. The steps
 * share menu_bar: active_bar is the table in use, current_pull_down the 1-based title, and
 * chosen_entry the 1-based row. The table and the title number must be set before anything is
 * drawn, since the drawing looks up the current record through them.
 */
#include "shell/menu_bar.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "config/config.h"
#include "menudata/item_window.h"
#include "menudata/menu_state.h"
#include "shell/main_screen.h"
#include "ui/keyboard.h"
#include "ui/message_box.h"
#include "ui/mouse.h"
#include "ui/pick_list.h"
#include "ui/prompt_dialog.h"
#include "ui/screen.h"

namespace shell {

MenuBarState menu_bar;

namespace {

using platform::KeyCode;

constexpr std::uint8_t DISABLED_ATTR = 0x78;  // dark grey on light grey

// Needs active_bar set and current_pull_down at least 1. After a cancelled title choice the number
// is 0, which would index before the table, so menu_bar_run then skips the pull-down.
PullDown& current_record() {
  return menu_bar.active_bar[menu_bar.current_pull_down - 1];
}

// A table ends with a record whose bar_title is null; without it this loop would run past the end.
int title_count(const PullDown* table) {
  int count = 0;
  while (table[count].bar_title != nullptr) ++count;
  return count;
}

// enabled points to a flag that is read afresh on each call, so a change shows the next time the
// pull-down is drawn or run. A null pointer means the pull-down has no such condition.
bool is_enabled(const PullDown& record) {
  return record.enabled == nullptr || *record.enabled;
}

// menu_bar_run frees both windows at its end even when close_first has already done so; the test
// makes the second call do nothing.
void free_if_open(ui::WindowRef& window) {
  if (window) ui::window_free(window);
}

// Writes text at the view-relative position in one attribute, leaving out the '~' marks.
void print_plain(int column, int row, std::string_view text, std::uint8_t attribute) {
  // The text attribute is shared by later output, so the old one is put back at the end.
  const std::uint8_t previous = ui::text_attr();
  ui::set_text_attr(attribute);
  ui::move_to(column, row);
  for (const char ch : text) {
    if (ch != '~') ui::write_char(ch);
  }
  ui::set_text_attr(previous);
}

// Works on whichever title current_pull_down names, so a move has to switch the mark off, change
// the number and switch it on again, in that order. Row 1 is the bar window's only row.
void mark_bar_title(bool on) {
  const int column = title_column(menu_bar.current_pull_down);
  const char* title = current_record().bar_title;
  if (on) {
    print_plain(column, 1, title, static_cast<std::uint8_t>(config::cfg.DropDownColors.highlight));
  } else {
    ui::print_hot(column, 1, title, menu_bar.bar_window->colors);
  }
  ui::hide_cursor();
}

// Opens bar_window with every title of the active table; false without memory.
bool menu_bar_show(const char* title) {
  ui::WindowRef& bar = menu_bar.bar_window;
  bar = ui::open_new_window({1, BAR_ROW, BAR_RIGHT, BAR_ROW}, config::cfg.DropDownColors,
                            {.frame_style = ui::NoFrame, .title = title, .shadow = false});
  if (!bar) return false;
  print_bar_titles(menu_bar.active_bar, 1, bar->colors);
  mark_bar_title(true);
  ui::hide_cursor();
  return true;
}

// Finds the title whose Alt code was pressed and moves the highlight to it. The place in
// BAR_HOT_KEYS is the title's number less one. A code that is not there, or that lies beyond the
// titles of a shorter table, gives 0 and leaves the highlight alone.
int menu_bar_hot_key(KeyCode code) {
  const auto found = std::find(BAR_HOT_KEYS.begin(), BAR_HOT_KEYS.end(), code);
  const int number = static_cast<int>(found - BAR_HOT_KEYS.begin()) + 1;
  if (found == BAR_HOT_KEYS.end() || number > title_count(menu_bar.active_bar)) return 0;
  mark_bar_title(false);
  menu_bar.current_pull_down = number;
  mark_bar_title(true);
  return number;
}

void menu_bar_step(KeyCode code) {
  const int count = title_count(menu_bar.active_bar);
  int& current = menu_bar.current_pull_down;
  if (code == platform::KEY_RIGHT) {
    mark_bar_title(false);
    // Wraps round at the end: with 4 titles, 3 goes to 4, and 4 goes to 4 % 4 + 1 = 1.
    current = current % count + 1;
    mark_bar_title(true);
  } else if (code == platform::KEY_LEFT) {
    mark_bar_title(false);
    current = current == 1 ? count : current - 1;
    mark_bar_title(true);
  } else {
    // A key that is no title's code changes nothing, and pull_down_run then reopens the same
    // pull-down.
    menu_bar_hot_key(code);
  }
}

// The user goes over the titles: the number chosen, or 0 (a click beside
// the titles is left in click). Meanwhile F1 shows the highlighted title's
// topic.
int choose_title(ui::MouseEvent& click) {
  for (;;) {
    // Set on each round, because the last key may have moved the highlight.
    ui::key_loop.current_topic = current_record().bar_topic;
    const ui::KeyEvent in = ui::get_key_event();
    KeyCode key = in.key;
    if (key == platform::KEY_MOUSE_CLICK) {
      click = in.mouse;
      // A click on a title is now its Alt code and goes on to the hot key test below; one that is
      // still a click missed the titles and ends the choice.
      key = bar_click(key, click);
      if (key == platform::KEY_MOUSE_CLICK) {
        menu_bar.current_pull_down = 0;
        return 0;
      }
    }
    if (key == platform::KEY_ENTER) return menu_bar.current_pull_down;
    if (key == platform::KEY_ESC) {
      menu_bar.current_pull_down = 0;
      return 0;
    }
    if (key == platform::KEY_LEFT || key == platform::KEY_RIGHT) {
      menu_bar_step(key);
      continue;
    }
    if (const int number = menu_bar_hot_key(key); number != 0) return number;
    ui::beep();
  }
}

// The title choice: the number of the pull-down to open, or 0.
int menu_bar_choose(int first, ui::MouseEvent& click) {
  mark_bar_title(true);
  // With a given pull-down there is no wait for a key; its list opens at once.
  if (first != TITLES_ONLY) {
    menu_bar.current_pull_down = first;
    return first;
  }
  // choose_title sets the highlighted title's topic; the caller's comes back.
  const ui::TopicScope topic(ui::key_loop.current_topic);
  return choose_title(click);
}

bool open_drop_window(const PullDown& record) {
  const PullDownRect rect = pull_down_rect(menu_bar.current_pull_down, record);
  ui::WindowRef drop = ui::open_window_or_report({rect.left, rect.top, rect.right, rect.bottom},
                                                 config::cfg.DropDownColors);
  if (!drop) return false;
  ui::hide_cursor();
  for (int k = 0; k < entry_count(record); ++k) {
    // The flag belongs to the whole pull-down, so its entries are all drawn enabled or all greyed.
    if (is_enabled(record)) {
      ui::print_hot(2, k + 1, record.entries[k].text, drop->colors);
    } else {
      print_plain(2, k + 1, record.entries[k].text, DISABLED_ATTR);
    }
  }
  // Stored only once it is open and filled, so after a failure drop_window is still empty.
  menu_bar.drop_window = std::move(drop);
  return true;
}

// What pull_down_run gives when its window cannot be had: no key has this code.
constexpr KeyCode NO_WINDOW = 0xFFFF;

// The pull-down's list: the chosen entry's number, 0 for Esc, 514 (the
// click in click), or NO_WINDOW (reported).
KeyCode pull_down_run(ui::MouseEvent& click) {
  for (;;) {
    PullDown& record = current_record();
    if (!menu_bar.drop_window && !open_drop_window(record)) return NO_WINDOW;
    // F1 shows the highlighted entry's topic.
    std::array<std::string_view, MAX_PULL_DOWN_ENTRIES>& topics = menu_bar.entry_topics;
    // Cleared first, so that a shorter pull-down does not keep topics of the one shown before.
    topics = {};
    for (std::size_t k = 0; k < topics.size() && k < record.entries.size(); ++k)
      topics[k] = record.entries[k].topic;
    ui::pick_state.entry_topics = topics;
    ui::pick_state.pull_down_active = true;
    const std::string letters = hot_letters_of(record);
    const ui::PickResult picked =
        ui::pick_list(*menu_bar.drop_window, letters.c_str(), record.entry_selection, true);
    // Both are reset as soon as the list ends, so that a list shown later is not treated as a
    // pull-down.
    ui::pick_state.pull_down_active = false;
    ui::pick_state.entry_topics = {};
    if (picked.end == ui::PickResult::End::Cancelled) {
      ui::window_free(menu_bar.drop_window);
      return 0;
    }
    if (picked.chosen()) {
      // drop_window stays open here; menu_bar_run closes it before or after the command, as
      // close_first says.
      menu_bar.chosen_entry = picked.row;
      return static_cast<KeyCode>(picked.row);
    }
    KeyCode key = picked.key;
    if (picked.end == ui::PickResult::End::ClickedOutside) {
      click = picked.click;
      // A click on another title becomes that title's Alt code and moves there through
      // menu_bar_step; any other click closes the list and is handed to the caller.
      key = bar_click(platform::KEY_MOUSE_CLICK, click);
      if (key == platform::KEY_MOUSE_CLICK) {
        ui::window_free(menu_bar.drop_window);
        return key;
      }
    }
    // Left, Right, the Alt codes and the other extended keys move to another
    // pull-down or reopen this one.
    ui::window_free(menu_bar.drop_window);
    menu_bar_step(key);
  }
}

}  // namespace

// Counts up to the first entry with a null or empty text, so entries placed after such a gap are
// not shown. The bound is tested before the text is read, for a pull-down that fills its whole
// array.
int entry_count(const PullDown& pull_down) {
  const int most = std::min(static_cast<int>(pull_down.entries.size()), MAX_PULL_DOWN_ENTRIES);
  int count = 0;
  while (count < most && pull_down.entries[count].text != nullptr &&
         pull_down.entries[count].text[0] != '\0') {
    ++count;
  }
  return count;
}

// A list given in the record wins; otherwise the letter after each '~' is used, in lower case, so
// "E~xit" gives 'x'. There is one letter per entry, as its position tells which row it selects.
std::string hot_letters_of(const PullDown& pull_down) {
  if (pull_down.hot_letters != nullptr) return pull_down.hot_letters;
  std::string letters;
  for (int k = 0; k < entry_count(pull_down); ++k) {
    const std::string_view text = pull_down.entries[k].text;
    const std::size_t mark = text.find('~');
    // An entry without a mark keeps its place with a letter no key gives.
    const char letter =
        mark != std::string_view::npos && mark + 1 < text.size() ? text[mark + 1] : '\x7F';
    // tolower needs a value in the unsigned char range; a plain char may be negative.
    letters += static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  }
  return letters;
}

void print_bar_titles(const PullDown* table, int row, const ui::ColorSet& colors) {
  for (int i = 0; table[i].bar_title != nullptr; ++i)
    ui::print_hot(title_column(i + 1), row, table[i].bar_title, colors);
}

PullDownRect pull_down_rect(int number, const PullDown& pull_down) {
  const int base = title_column(number);
  const int n = entry_count(pull_down);
  int longest = 0;
  for (int k = 0; k < n; ++k) {
    // strlen counts the '~' as well, though print_plain leaves it out.
    longest = std::max(longest, static_cast<int>(std::strlen(pull_down.entries[k].text)));
  }
  const int width = longest + 3;
  PullDownRect rect;
  rect.bottom = n + 4;
  // A box that would pass column 79 is moved left: with base 60 and width 23, 83 is too far, so it
  // runs from 56 to 79.
  rect.left = base + width > 79 ? 79 - width : base;
  rect.right = std::min(base + width, 79);
  return rect;
}

int menu_bar_run(const char* title, PullDown* table, int first, ui::MouseEvent& click) {
  menu_bar.active_bar = table;
  // With TITLES_ONLY the highlight still needs a title to start on.
  menu_bar.current_pull_down = first != TITLES_ONLY ? first : MENUS_PULL_DOWN;
  if (!menu_bar_show(title)) {
    ui::report_system_error();
    return MENU_BAR_NO_WINDOW;
  }
  // r is the title's number at first; pull_down_run then replaces it with the entry's row, 0, a
  // click or NO_WINDOW.
  KeyCode r = static_cast<KeyCode>(menu_bar_choose(first, click));
  if (r != 0) {
    menu_bar.chosen_entry = 1;
    r = pull_down_run(click);
  }
  if (r == NO_WINDOW) {
    free_if_open(menu_bar.bar_window);
    return MENU_BAR_NO_WINDOW;
  }
  // Neither Esc nor a click, so r is the row of a chosen entry.
  if (r != 0 && r != platform::KEY_MOUSE_CLICK) {
    // Looked up again, because Left, Right or a hot key may have left a different pull-down
    // current than first.
    const PullDown& record = table[menu_bar.current_pull_down - 1];
    // With close_first the command starts with the bar and list gone; otherwise they stay on
    // screen until it returns.
    if (record.close_first) {
      free_if_open(menu_bar.drop_window);
      free_if_open(menu_bar.bar_window);
    }
    // No table is active while the command runs, so current_record must not be used in that time;
    // the table is put back afterwards.
    menu_bar.active_bar = nullptr;
    const int index = menu_bar.chosen_entry - 1;
    // The handler gets the 0-based index, so one function can serve several entries: row 3 calls
    // it with 2.
    const Handler command = record.entries[index].command;
    // An entry of a disabled pull-down can still be picked, but its command is not run.
    if (is_enabled(record) && command != nullptr) command(index);
    menu_bar.active_bar = table;
  }
  free_if_open(menu_bar.drop_window);
  free_if_open(menu_bar.bar_window);
  return r == platform::KEY_MOUSE_CLICK ? platform::KEY_MOUSE_CLICK : 0;
}

ListClick open_menu_bar(int first) {
  menu_bar.active_bar = pull_downs.data();
  ui::key_loop.current_topic = "main";
  ui::MouseEvent click;
  int r = menu_bar_run(nullptr, pull_downs.data(), first, click);
  // Without memory for the bar the main screen waits instead, where Alt+M
  // tries again: insisting would go round without ever waiting.
  while (menudata::menu_state.no_menu_loaded == 1 && r != MENU_BAR_NO_WINDOW) {
    ui::error_box(" Must load a Menu. ");
    r = menu_bar_run(nullptr, pull_downs.data(), first, click);
  }
  // item_click turns a click beside the bar into a row of the list, so one click both closes the
  // bar and moves the highlight.
  if (r == platform::KEY_MOUSE_CLICK && menudata::item_window)
    return item_click(platform::KEY_MOUSE_CLICK, click, *menudata::item_window);
  // A finished command, Esc and a missing window all come back as Esc, which the main loop takes
  // as nothing more to do.
  return {r == 0 || r == MENU_BAR_NO_WINDOW ? platform::KEY_ESC : static_cast<KeyCode>(r),
          std::nullopt};
}

}  // namespace shell
