// The help viewer bound to F1.
#include "help/help_viewer.h"

#include <string_view>

#include "help/help_file.h"
#include "platform/keys.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/pick_list.h"
#include "ui/prompt_dialog.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace help {

namespace {

constexpr std::string_view RETURN_LINE = " [ESC] to return";

// Each line goes at column 1 of its own row, and row ends one past the last, so a page of three
// lines puts the return hint on row 4.
void draw_page(const HelpTopic& topic) {
  ui::hide_cursor();
  int row = 1;
  for (const std::string_view line : help_page_lines(topic)) {
    ui::move_to(1, row);
    ui::write_text(line);
    ui::write_char(' ');
    ++row;
  }
  ui::move_to(1, row);
  ui::set_text_attr(static_cast<std::uint8_t>(topic.window->colors.highlight));
  ui::write_text(RETURN_LINE);
}

void wait_for_esc() {
  while (ui::get_key() != platform::KEY_ESC) ui::write_char('\a');
}

}  // namespace

std::string_view topic_to_show() {
  const ui::PickListState& pick = ui::pick_state;
  if (!pick.entry_topics.empty() && pick.active_pick_selection != nullptr) {
    const int entry = *pick.active_pick_selection;
    // Entries count from 1: with three topics, 1 to 3 pick indexes 0 to 2, while 0 or 4 falls
    // through to current_topic.
    if (entry >= 1 && static_cast<std::size_t>(entry) <= pick.entry_topics.size())
      return pick.entry_topics[static_cast<std::size_t>(entry - 1)];
  }
  return ui::key_loop.current_topic;
}

void show_help() {
  if (help_state.viewer_busy > 0) return;
  // Raised before the wait for Esc, so a nested call made while the page is up returns at once.
  ++help_state.viewer_busy;
  {
    // This must come before the lookup, which reads current_topic and not the result of
    // topic_to_show().
    const ui::TopicScope shown(topic_to_show());
    HelpTopic* topic = find_help_topic(ui::key_loop.current_topic);
    if (topic != nullptr && topic->window) {
      if (ui::window_open(*topic->window) == 1) {
        draw_page(*topic);
        wait_for_esc();
        ui::window_close(*topic->window);
      } else {
        ui::report_system_error();
      }
    }
    // draw_page hid the cursor, so an interrupted edit needs it shown again.
    if (ui::screen.edit_cursor_on) ui::show_edit_cursor();
  }
  --help_state.viewer_busy;
}

}  // namespace help
