// Reads arbitrary text as a help file (the input is the text before
// scrambling, so that the seeds and the dictionary are readable): the index
// stays within its limits, every page's lines are whole lines of the file
// that end where the next page begins, every window fits the screen, and
// every page can be shown, shows its text and gives the screen back on Esc.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_program.h"
#include "help/help_file.h"
#include "help/help_viewer.h"
#include "platform/fake.h"
#include "platform/keys.h"
#include "ui/keyboard.h"

namespace {

using fuzz::check;
using help::help_state;
using help::HelpTopic;

// Every line of the page lies inside the file, the lines follow each other
// from the text offset on, none begins a page, and the page ends at the end
// of the file or where a line begins with '{'.
void check_lines(const HelpTopic& topic) {
  const std::vector<std::uint8_t>& file = help_state.help_file;
  const char* const begin = reinterpret_cast<const char*>(file.data());
  const char* const end = begin + file.size();
  const std::vector<std::string_view> lines = help::help_page_lines(topic);
  check(lines.size() == static_cast<std::size_t>(topic.line_count), "a page has its line count");
  check(topic.text_offset <= file.size(), "a page's text begins inside the file");
  const char* next = begin + topic.text_offset;
  int widest = 0;
  for (const std::string_view line : lines) {
    check(line.data() == next && line.size() <= static_cast<std::size_t>(end - next),
          "a page's lines lie inside the file, one after the other");
    check(!line.starts_with('{'), "a page's line does not begin a page");
    next += line.size();
    check(next == end || *next == '\n', "a page's line is a whole line");
    if (next != end) ++next;
    widest = std::max(widest, static_cast<int>(line.size()));
  }
  check(next == end || *next == '{', "a page ends at the next page or at the end of the file");
  check(topic.width == std::max(help::MIN_HELP_WIDTH, widest + 2), "a page is as wide as its text");
}

void check_window(const HelpTopic& topic) {
  if (!topic.window) {
    check(topic.width >= help::HELP_MOST_RIGHT || topic.line_count >= help::HELP_MOST_BOTTOM,
          "every page that fits the screen has a window");
    return;
  }
  const ui::Window& w = *topic.window;
  check(w.left >= 1 && w.top >= 1, "a page's window begins on the screen");
  check(w.right - w.left == topic.width && w.bottom - w.top == topic.line_count + 2,
        "a page's window holds its text and the return line");
  check(w.right <= help::HELP_MOST_RIGHT && w.bottom - 2 <= help::HELP_MOST_BOTTOM,
        "a page's window and its shadow stay on the screen");
}

// A line shows as it is unless it holds a byte that the screen writes take
// as a control (bell, backspace, carriage return) or a NUL, which ends it.
bool plain(std::string_view line) {
  return line.find_first_of(std::string_view("\0\a\b\r", 4)) == std::string_view::npos;
}

std::string shown_text(int col, int row, std::size_t length) {
  std::string text;
  for (std::size_t i = 0; i < length; ++i)
    text += static_cast<char>(
        platform::fake::shown_grid()[row * platform::SCREEN_COLS + col + static_cast<int>(i)] &
        0xFF);
  return text;
}

// The screen above the bottom row, where the key loop keeps the clock running.
std::vector<platform::Cell> above_clock() {
  const platform::Grid& grid = platform::video();
  return {grid.begin(), grid.end() - platform::SCREEN_COLS};
}

void check_shown(const HelpTopic& topic) {
  const std::vector<platform::Cell> before = above_clock();
  const int waits = platform::fake::waits();
  ui::key_loop.current_topic = topic.name.data();
  if (topic.window) platform::fake::push_key(platform::KEY_ESC);
  help::show_help();
  check(platform::fake::waits() - waits == (topic.window ? 1 : 0),
        "a page with a window is shown until Esc, one without is not");
  check(above_clock() == before, "closing a page gives the screen back");
  check(help_state.viewer_busy == 0, "the viewer is free again");
  check(ui::key_loop.current_topic == std::string_view(topic.name.data()), "the topic is kept");
  if (!topic.window) return;
  const ui::Window& w = *topic.window;
  int row = w.top;  // 0-based row of the first interior line
  for (const std::string_view line : help::help_page_lines(topic)) {
    if (plain(line)) check(shown_text(w.left, row, line.size()) == line, "a page shows its text");
    ++row;
  }
  check(shown_text(w.left, row, 16) == " [ESC] to return", "a page shows the return line");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::uint8_t> stored(data, data + size);
  help::scramble_help(stored);

  fuzz::fresh_program();
  const help::HelpIndex result = help::index_help(std::move(stored));
  check((result == help::HelpIndex::NotHelp) == !text.starts_with(help::HELP_SIGNATURE),
        "a file is a help file exactly when it begins with the signature");
  if (result != help::HelpIndex::Built) return 0;
  check(std::equal(data, data + size, help_state.help_file.begin(), help_state.help_file.end()),
        "the pages are read from the descrambled file");

  const int count = help_state.topic_count;
  check(count >= 0 && static_cast<std::size_t>(count) <= help::MAX_HELP_TOPICS,
        "at most 100 pages");
  check(help_state.help_topics[static_cast<std::size_t>(count)].name[0] == '\0',
        "an empty name ends the table");
  for (int i = 0; i < count; ++i) {
    const HelpTopic& topic = help_state.help_topics[static_cast<std::size_t>(i)];
    check(topic.name.back() == '\0', "a page name ends in its field");
    const std::string_view name(topic.name.data());
    check(!name.empty() && name.size() <= help::HELP_NAME_LEN, "a page name of 1 to 10 characters");
    check_lines(topic);
    check_window(topic);
    // Only the first page of a name can be shown.
    if (help::find_help_topic(name) == &topic) check_shown(topic);
  }
  return 0;
}
