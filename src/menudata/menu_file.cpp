#include "menudata/menu_file.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "config/config.h"
#include "menudata/item_columns.h"
#include "menudata/item_lines.h"
#include "menudata/item_window.h"
#include "menudata/items.h"
#include "menudata/menu_select.h"
#include "menudata/menu_state.h"
#include "menudata/password.h"
#include "platform/ascii_case.h"
#include "platform/files.h"
#include "platform/save_file.h"
#include "platform/work_files.h"
#include "ui/fixed_text.h"
#include "ui/message_box.h"
#include "ui/save_checked.h"

namespace menudata {

MenuFiles menu_files;

namespace {

constexpr std::string_view SIGNATURE = "QX40OPT";
// 26 full entries take about 4 KB; the limit only bounds a damaged file.
constexpr std::size_t READ_LIMIT = 1 << 20;

// Hands out the lines after the signature. A line ends at LF or at the end
// of the file; it is cut at a NUL.
struct LineReader {
  std::span<const std::uint8_t> bytes;
  std::size_t pos = 0;

  bool at_end() const { return pos >= bytes.size(); }
  // Empty when the file has ended.
  std::string_view next() {
    if (at_end()) return {};
    const auto rest = bytes.subspan(pos);
    const auto lf = std::find(rest.begin(), rest.end(), std::uint8_t{'\n'});
    const auto len = static_cast<std::size_t>(lf - rest.begin());
    pos += len + (lf != rest.end() ? 1 : 0);
    const std::string_view line(reinterpret_cast<const char*>(rest.data()), len);
    return line.substr(0, line.find('\0'));
  }
};

// What a field keeps of its line: at most size characters, without the CRs
// at its end (and, for a description, the blanks, which padding gives back).
// Saved, a field ending in CR would read back as a CR LF line and lose the
// CR; so a CR LF file loads as its lines, and what loads saves the same. A
// CR inside a field is kept.
std::string_view field_of(std::string_view line, std::size_t size, std::string_view trailing) {
  line = line.substr(0, size);
  return line.substr(0, line.find_last_not_of(trailing) + 1);
}

void read_entries(LineReader& in) {
  auto& last = menu_state.last_index;
  while (last + 1 < ITEM_SLOTS && !in.at_end()) {
    MenuItem& item = items[last + 1];
    std::string description(field_of(in.next(), DESCRIPTION_LEN, " \r"));
    description.resize(DESCRIPTION_LEN, ' ');
    ui::set_field(item.description, description);
    ui::set_field(item.path, field_of(in.next(), PATH_LEN, "\r"));
    ui::set_field(item.parameters, field_of(in.next(), PARAMETERS_LEN, "\r"));
    ui::set_field(item.password, field_of(in.next(), PASSWORD_LEN, "\r"));
    ++last;
  }
}

std::string_view without_trailing_spaces(std::string_view text) {
  const auto end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

void append_line(std::vector<std::uint8_t>& out, std::string_view text) {
  out.insert(out.end(), text.begin(), text.end());
  out.push_back('\n');
}

std::string known_name(std::string_view base) {
  std::string name = opt_file_name(base);
  for (char& c : name) c = platform::ascii_upper(c);
  return name;
}

platform::FileVersion& known_version(std::string_view base) {
  return menu_files.known[known_name(base)];
}

// The entries of the current menu from what its file holds now, as a load
// shows them; a file that is gone leaves no menu loaded.
void show_reloaded(const platform::FileVersion& now) {
  clear_item_table();
  if (menu_state.current_menu >= 0) draw_item_frame(config::cfg.menus[menu_state.current_menu]);
  menu_state.data_modified = false;
  if (!now.exists || read_menu_data(now.bytes) == 0 || menu_state.last_index < 0) {
    enter_no_menu_state();
    return;
  }
  draw_item_lines();
  fit_columns();
}

// The menu's entries read from its data file into the cleared table; 0
// when they cannot be had.
int read_into_table(const config::MenuEntry& entry, int menu) {
  const std::string_view base = ui::field_text(entry.data_file);
  const platform::FileData file = platform::read_file(opt_file_name(base), READ_LIMIT);
  if (file.error == platform::DOS_FILE_NOT_FOUND) known_version(base) = {};
  if (file.error != 0) return 0;
  known_version(base) = {true, file.bytes};
  if (read_menu_data(file.bytes) == 0) {
    ui::error_box(" Not a proper .OPT file. ");
    return 0;
  }
  menu_state.current_menu = menu;
  mark_menu_loaded();
  draw_item_lines();
  return 1;
}

}  // namespace

int read_menu_data(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < SIGNATURE.size() ||
      !std::equal(SIGNATURE.begin(), SIGNATURE.end(), bytes.begin())) {
    return 0;
  }
  LineReader in{bytes.subspan(SIGNATURE.size())};
  read_entries(in);
  return 1;
}

std::vector<std::uint8_t> menu_data_bytes() {
  std::vector<std::uint8_t> out(SIGNATURE.begin(), SIGNATURE.end());
  for (int i = 0; i <= menu_state.last_index; ++i) {
    const MenuItem& item = items[i];
    append_line(out, without_trailing_spaces(ui::field_text(item.description)));
    append_line(out, ui::field_text(item.path));
    append_line(out, ui::field_text(item.parameters));
    append_line(out, ui::field_text(item.password));
  }
  return out;
}

std::string opt_file_name(std::string_view base) {
  return platform::work_file(std::string(base) + ".OPT");
}

int load_menu_data(int menu) {
  if (menu < 0 || menu >= config::MENU_SLOTS) return 0;
  const config::MenuEntry& entry = config::cfg.menus[menu];
  if (!ui::field_text(entry.password).empty()) {
    switch (password_prompt(entry.password.data(), 3)) {
      case PasswordAnswer::Right:
        break;
      case PasswordAnswer::Esc:
        return 27;
      case PasswordAnswer::Refused:
        return -1;
    }
  }
  clear_item_table();
  draw_item_frame(entry);
  const int result = read_into_table(entry, menu);
  fit_columns();
  return result;
}

int save_menu_data(std::string_view base, bool can_ask) {
  if (menu_state.last_index < 0) {
    ui::error_box(" Nothing to Save ");
    menu_state.data_modified = false;
    return -1;
  }
  const std::vector<std::uint8_t> bytes = menu_data_bytes();
  if (ui::save_checked(opt_file_name(base), bytes, platform::work_file(std::string(base) + ".BAK"),
                       known_version(base), " Menu file changed on disk ", show_reloaded,
                       can_ask) != 1)
    return -1;
  menu_state.data_modified = false;
  return 1;
}

void remove_menu_file(std::string_view base) {
  // A file that stays is still the version known.
  if (platform::remove_file(opt_file_name(base)) == 0) known_version(base) = {};
}

}  // namespace menudata
