#include "ui/pick_list.h"

#include <algorithm>
#include <vector>

#include "platform/ascii_case.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/screen.h"

namespace ui {

PickListState pick_state;

namespace {

constexpr std::uint16_t CHOSEN_CURSOR = 0x0607;

// The highlighted row: its cells between the frame columns as they were
// before the bar was drawn over them.
struct SavedRow {
  const Window& window;
  int row = 0;  // absolute, 1-based
  std::vector<Cell> cells;

  void save(int entry) {
    row = window.top + entry;
    save_rect(window.left + 1, row, window.right - 1, row, cells);
  }
  void restore() const { restore_rect(window.left + 1, row, window.right - 1, row, cells); }
  void highlight() const {
    const auto attr = static_cast<std::uint8_t>(window.colors.highlight);
    for (int col = window.left + 1; col <= window.right - 1; ++col) {
      // The low byte of a cell is its character, so only the colour changes. The cell calls count
      // from 0, the window edges from 1.
      const Cell cell = direct_read_cell(col - 1, row - 1);
      direct_write_cell(col - 1, row - 1, static_cast<std::uint8_t>(cell), attr);
    }
  }
};

// Ends a list that chose or was cancelled: the text cursor comes back.
PickResult finish(PickResult result) {
  set_cursor_shape(CHOSEN_CURSOR);
  return result;
}

PickResult chosen(int row, bool by_letter) {
  PickResult result;
  result.end = PickResult::End::Chosen;
  result.row = row;
  result.by_letter = by_letter;
  return finish(result);
}

PickResult passed(platform::KeyCode key) {
  PickResult result;
  result.end = PickResult::End::PassedKey;
  result.key = key;
  return result;
}

PickResult clicked_outside(const MouseEvent& click) {
  PickResult result;
  result.end = PickResult::End::ClickedOutside;
  result.click = click;
  return result;
}

// The 1-based entry of the first hot letter that equals the key in either
// case, or 0.
int hot_letter_entry(const char* hot_letters, platform::KeyCode key) {
  if (key >= 256) return 0;
  const char typed = platform::ascii_lower(static_cast<char>(key));
  for (int i = 0; hot_letters[i] != '\0'; ++i) {
    if (platform::ascii_lower(hot_letters[i]) == typed) return i + 1;
  }
  return 0;
}

}  // namespace

bool is_pass_key(platform::KeyCode key) {
  using namespace platform;
  switch (key) {
    case KEY_ALT_E:
    case KEY_ALT_S:
    case KEY_ALT_X:
    case KEY_ALT_M:
    case KEY_HOME:
    case KEY_LEFT:
    case KEY_RIGHT:
    case KEY_END:
      return true;
    default:
      return (key >= function_key(2) && key <= KEY_F10) ||
             (key >= KEY_ALT_F1 && key <= KEY_ALT_F1 + 4);
  }
}

PickResult pick_list(Window& window, const char* hot_letters, std::int16_t& selection,
                     bool pass_keys) {
  using namespace platform;
  const auto entries = static_cast<std::int16_t>(window.bottom - window.top - 1);
  pick_state.active_pick_selection = &selection;
  SavedRow saved{window, 0, std::vector<Cell>(std::max(window.right - window.left - 1, 0))};
  for (;;) {
    hide_cursor();
    screen.edit_cursor_on = false;
    saved.save(selection);
    saved.highlight();
    const KeyEvent in = get_key_event();
    const KeyCode key = in.key;
    if (key == KEY_ENTER) break;
    saved.restore();
    if (key == KEY_ESC) return finish({});
    if (is_pass_key(key)) {
      if (pass_keys) return passed(key);
      continue;
    }
    // A list without rows (an empty menu) has nowhere to move the bar to.
    if (entries < 1 && (key == KEY_UP || key == KEY_DOWN || key == KEY_PGUP || key == KEY_PGDN))
      continue;
    switch (key) {
      case KEY_UP:
        selection = selection == 1 ? entries : static_cast<std::int16_t>(selection - 1);
        continue;
      case KEY_DOWN:
        selection =
            selection == entries ? std::int16_t{1} : static_cast<std::int16_t>(selection + 1);
        continue;
      case KEY_PGUP:
        selection = 1;
        continue;
      case KEY_PGDN:
        selection = entries;
        continue;
      case KEY_INS:
      case KEY_DEL:
        continue;
      default:
        break;
    }
    if (key == KEY_MOUSE_CLICK) {
      const int col = in.mouse.col();
      const int row = in.mouse.row();
      const bool inside = window.left <= col && col <= window.right - 2 && window.top <= row &&
                          row <= window.bottom - 2;
      if (!inside) return clicked_outside(in.mouse);
      const auto entry = static_cast<std::int16_t>(row + 1 - window.top);
      if (pick_state.pull_down_active) {
        selection = entry;
        return chosen(entry, false);
      }
      if (entry == selection) break;  // a second click on the bar chooses it
      selection = entry;
      continue;
    }
    if (hot_letters == nullptr) {
      beep();
      continue;
    }
    if (const int entry = hot_letter_entry(hot_letters, key); entry != 0) {
      selection = static_cast<std::int16_t>(entry);
      return chosen(entry, true);
    }
  }
  saved.restore();
  return chosen(selection, false);
}

}  // namespace ui
