// Loading the help file's index and reading its pages back.
#include "help/help_file.h"

#include <algorithm>

#include "config/config.h"
#include "help/help_viewer.h"
#include "platform/data_dir.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "platform/work_files.h"
#include "ui/keyboard.h"
#include "ui/message_box.h"

#ifndef QUANDEL_HELP_SCRAMBLE_KEY
#define QUANDEL_HELP_SCRAMBLE_KEY 0xB4
#endif
static_assert(QUANDEL_HELP_SCRAMBLE_KEY >= 0 && QUANDEL_HELP_SCRAMBLE_KEY <= 0xFF,
              "QUANDEL_HELP_SCRAMBLE_KEY must be one byte");

namespace help {

const std::uint8_t help_scramble_key = QUANDEL_HELP_SCRAMBLE_KEY;
HelpState help_state;

void reset_help_state() {
  help_state = {};
}

namespace {

constexpr std::string_view END_MARKER = "{end}";
constexpr char HELP_TITLE[] = " Help ";
// Only the first characters of a column or row line are its number.
constexpr std::size_t NUMBER_LINE_LEN = 4;

// Lines of the descrambled file from a position on; past the end every line
// reads as the end marker.
struct LineReader {
  std::span<const std::uint8_t> bytes;
  std::size_t pos = 0;

  std::string_view next() {
    if (pos >= bytes.size()) return END_MARKER;
    const auto start = bytes.begin() + static_cast<std::ptrdiff_t>(pos);
    const auto end = std::find(start, bytes.end(), std::uint8_t{'\n'});
    const std::string_view line(reinterpret_cast<const char*>(&*start),
                                static_cast<std::size_t>(end - start));
    pos += line.size() + (end == bytes.end() ? 0 : 1);
    return line;
  }
};

bool begins_with_digit(std::string_view line) {
  return !line.empty() && line[0] >= '0' && line[0] <= '9';
}

// The decimal number the line begins with, at least 1.
int number_of(std::string_view line) {
  int value = 0;
  for (const char c : line.substr(0, NUMBER_LINE_LEN)) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
  }
  return std::max(value, 1);
}

// The text after '{' up to '}', at most HELP_NAME_LEN characters; a NUL
// ends it too, as it would end the stored name.
std::string_view name_of(std::string_view header) {
  const std::string_view rest = header.substr(1);
  return rest.substr(0, std::min({rest.find('}'), rest.find('\0'), HELP_NAME_LEN}));
}

void forget_pages() {
  for (HelpTopic& topic : help_state.help_topics) topic = HelpTopic{};
  help_state.topic_count = 0;
}

void give_up(std::string_view message) {
  ui::error_box(message);
  ui::key_loop.hot_key_handler = nullptr;
  forget_pages();
  help_state.help_file.clear();
  help_state.help_file.shrink_to_fit();
}

// A window that leaves the screen could neither save nor give back what it
// covers, so a page placed too far right or down is moved on, and a page
// larger than the screen gets no window (it is never shown).
void make_window(HelpTopic& topic, int column, int row) {
  if (topic.width >= HELP_MOST_RIGHT || topic.line_count >= HELP_MOST_BOTTOM) return;
  column = std::min(column, HELP_MOST_RIGHT - topic.width);
  row = std::min(row, HELP_MOST_BOTTOM - topic.line_count);
  topic.window = ui::make_window({column, row, column + topic.width, row + topic.line_count + 2},
                                 config::cfg.HelpColors, {.title = HELP_TITLE});
}

}  // namespace

void scramble_help(std::span<std::uint8_t> bytes) {
  for (std::uint8_t& b : bytes) b ^= help_scramble_key;
}

HelpIndex index_help(std::vector<std::uint8_t> bytes) {
  forget_pages();
  help_state.help_file = std::move(bytes);
  std::vector<std::uint8_t>& file = help_state.help_file;
  scramble_help(file);
  const std::string_view signature(reinterpret_cast<const char*>(file.data()),
                                   std::min(file.size(), HELP_SIGNATURE.size()));
  if (signature != HELP_SIGNATURE) return HelpIndex::NotHelp;
  LineReader reader{file, std::min<std::size_t>(file.size(), HELP_SIGNATURE.size() + 1)};
  std::string_view line = reader.next();
  while (static_cast<std::size_t>(help_state.topic_count) < MAX_HELP_TOPICS &&
         !line.starts_with(END_MARKER)) {
    // A stray line before the first page is passed over.
    if (!line.starts_with('{')) {
      line = reader.next();
      continue;
    }
    const std::string_view name = name_of(line);
    const std::string_view column_line = reader.next();
    const std::string_view row_line = reader.next();
    if (!begins_with_digit(column_line) || !begins_with_digit(row_line)) {
      return HelpIndex::Corrupted;
    }
    HelpTopic page;
    std::copy(name.begin(), name.end(), page.name.begin());
    page.text_offset = static_cast<std::uint32_t>(reader.pos);
    for (line = reader.next(); !line.starts_with('{'); line = reader.next()) {
      ++page.line_count;
      page.width = std::max(page.width, static_cast<int>(line.size()) + 2);
    }
    // A page without a name could never be shown, and would end the table.
    if (name.empty()) continue;
    make_window(page, number_of(column_line), number_of(row_line));
    help_state.help_topics[static_cast<std::size_t>(help_state.topic_count++)] = std::move(page);
  }
  return HelpIndex::Built;
}

void load_help(std::string_view file_name) {
  if (file_name.empty()) return;
  ui::key_loop.hot_key_handler = show_help;
  ui::key_loop.hot_key_code = platform::KEY_F1;
  forget_pages();
  const std::string own = platform::work_file(file_name);
  platform::FileData data = platform::file_exists(own)
                                ? platform::read_file(own, MAX_HELP_FILE_SIZE)
                                : platform::read_data_file(file_name, MAX_HELP_FILE_SIZE);
  if (data.error != 0) {
    give_up(" Help file not found! ");
    return;
  }
  switch (index_help(std::move(data.bytes))) {
    case HelpIndex::Built:
      break;
    case HelpIndex::NotHelp:
      give_up(" Invalid HELP file ");
      break;
    case HelpIndex::Corrupted:
      give_up(" Corrupted help file ");
      break;
  }
}

void refresh_help_colors() {
  for (std::size_t i = 0; i < MAX_HELP_TOPICS && help_state.help_topics[i].name[0] != '\0'; ++i) {
    HelpTopic& topic = help_state.help_topics[i];
    if (topic.window) ui::window_set_colors(*topic.window, config::cfg.HelpColors);
  }
}

HelpTopic* find_help_topic(std::string_view name) {
  if (name.empty()) return nullptr;
  for (int i = 0; i < help_state.topic_count; ++i) {
    HelpTopic& topic = help_state.help_topics[static_cast<std::size_t>(i)];
    if (std::string_view(topic.name.data()) == name) return &topic;
  }
  return nullptr;
}

std::vector<std::string_view> help_page_lines(const HelpTopic& topic) {
  LineReader reader{help_state.help_file, topic.text_offset};
  std::vector<std::string_view> lines;
  lines.reserve(static_cast<std::size_t>(std::max(topic.line_count, 0)));
  for (int i = 0; i < topic.line_count; ++i) lines.push_back(reader.next());
  return lines;
}

}  // namespace help
