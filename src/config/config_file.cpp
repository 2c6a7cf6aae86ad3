#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "config/config.h"
#include "platform/files.h"
#include "platform/save_file.h"
#include "platform/work_files.h"
#include "ui/fixed_text.h"
#include "ui/message_box.h"
#include "ui/save_checked.h"

namespace config {

namespace {

constexpr std::string_view CONFIG_BACKUP = "QUANDEL4.BAK";
constexpr std::string_view MAGIC = "QX40CNF";
constexpr std::string_view NO_PROGRAM = "NONE";
// A valid file is under 1600 bytes; the limit only bounds a damaged one.
constexpr std::size_t READ_LIMIT = 65536;
constexpr std::size_t VALID_FILE_MAX = 1600;
constexpr std::size_t COLOR_SET_SIZE = 10;

using Bytes = std::span<const std::uint8_t>;
using MenuBytes = std::array<std::uint8_t, MENU_ENTRY_SIZE>;

// Hands out the file's bytes front to back; a part the file ends inside is
// not handed out at all.
struct Reader {
  Bytes bytes;
  std::size_t pos = 0;

  std::optional<Bytes> take(std::size_t n) {
    if (bytes.size() - pos < n) return std::nullopt;
    const Bytes part = bytes.subspan(pos, n);
    pos += n;
    return part;
  }
  // The bytes up to a NUL, which is consumed; none when no NUL is left.
  std::optional<Bytes> take_text() {
    const Bytes rest = bytes.subspan(pos);
    const auto nul = std::find(rest.begin(), rest.end(), std::uint8_t{0});
    if (nul == rest.end()) return std::nullopt;
    const auto len = static_cast<std::size_t>(nul - rest.begin());
    pos += len + 1;
    return rest.first(len);
  }
};

MenuEntry menu_entry_from(Bytes bytes) {
  MenuBytes raw{};
  std::copy(bytes.begin(), bytes.end(), raw.begin());
  auto entry = std::bit_cast<MenuEntry>(raw);
  ui::terminate_field(entry.name);
  ui::terminate_field(entry.title);
  ui::terminate_field(entry.data_file);
  ui::terminate_field(entry.password);
  ui::terminate_field(entry.help_topic);
  return entry;
}

// In memory an attribute's high byte is zero, whatever a damaged file holds.
ui::ColorSet color_set_from(Bytes b) {
  auto word = [&](int i) { return static_cast<std::uint16_t>(b[2 * i]); };
  return {word(0), word(1), word(2), word(3), word(4)};
}

void set_menu_entry(MenuEntry& e, std::string_view name, std::string_view title,
                    std::string_view data_file, std::string_view help_topic, char hot_key) {
  e = MenuEntry{};
  ui::set_field(e.name, name);
  ui::set_field(e.title, title);
  ui::set_field(e.data_file, data_file);
  ui::set_field(e.help_topic, help_topic);
  e.hot_key = hot_key;
}

// Slots 0 to 2; the later slots are left as they are.
void set_default_catalogue(Config& c) {
  set_menu_entry(c.menus[0], "~Applications", "[      APPLICATIONS     ]", "QXAPPS", "amenus", 'a');
  set_menu_entry(c.menus[1], "~Utilities", "[   UTILITY  PROGRAMS   ]", "QXUTIL", "umenus", 'u');
  set_menu_entry(c.menus[2], "~Games", "[  GAMES  GAMES  GAMES  ]", "QXGAME", "gmenus", 'g');
  c.default_menu = 0;
}

// Everything but the catalogue and the menu names.
void set_default_settings(Config& c) {
  c.auto_save = 1;
  c.blank_minutes = 3;
  c.screen_program.clear();
  c.TitleColors = 0x5E;
  c.ClockColors = 0x17;
  c.ScreenColors.text = 0x19;
  c.DialogColors = {0x31, 0x30, 0x34, 0x1E, 0x31};
  c.DropDownColors = {0x70, 0x71, 0x71, 0x20, 0x74};
  c.ProgramColors = {0x1B, 0x1F, 0x1C, 0x0E, 0x1E};
  c.HelpColors = {0x30, 0x3B, 0x3F, 0x31, 0x1B};
  c.ErrorColors = DEFAULT_ERROR_COLORS;
}

void copy_menu_names(int last) {
  for (int i = 0; i <= last; ++i) ui::set_field(menu_names[i], ui::field_text(cfg.menus[i].name));
}

// Reads the parts before the catalogue in file order into c, which holds the
// defaults: the part the file ends inside, and every part after it, keep
// them. False when the file ended before the catalogue.
bool read_parts(Reader& in, Config& c) {
  const auto record = in.take(MENU_ENTRY_SIZE);
  if (!record) return false;
  c.default_menu_record = menu_entry_from(*record);
  c.default_menu = -1;

  const auto settings = in.take(2);
  if (!settings) return false;
  c.auto_save = (*settings)[0];
  c.blank_minutes = std::min<std::uint16_t>((*settings)[1], 10);

  const auto program = in.take_text();
  if (!program) return false;
  const std::string_view text(reinterpret_cast<const char*>(program->data()), program->size());
  c.screen_program =
      text.starts_with(NO_PROGRAM) ? std::string_view{} : text.substr(0, SCREEN_PROGRAM_MAX);

  const auto singles = in.take(2);
  if (!singles) return false;
  c.TitleColors = (*singles)[0];
  c.ClockColors = (*singles)[1];

  for (ui::ColorSet* set : {&c.ScreenColors, &c.DialogColors, &c.DropDownColors, &c.ProgramColors,
                            &c.HelpColors, &c.ErrorColors}) {
    const auto bytes = in.take(COLOR_SET_SIZE);
    if (!bytes) return false;
    *set = color_set_from(*bytes);
  }
  return true;
}

// The catalogue records up to the end of the file or to a record without a
// name (which ends the catalogue), at most MAX_MENUS; the slot after the last
// one is cleared so that it ends the catalogue. The number of menus read.
int read_menus(Reader& in, Config& c) {
  int count = 0;
  while (count < MAX_MENUS) {
    const auto record = in.take(MENU_ENTRY_SIZE);
    if (!record) break;
    const MenuEntry entry = menu_entry_from(*record);
    if (ui::field_text(entry.name).empty()) break;
    c.menus[count++] = entry;
  }
  if (count > 0) c.menus[count] = MenuEntry{};
  return count;
}

void append(std::vector<std::uint8_t>& out, std::string_view text) {
  out.insert(out.end(), text.begin(), text.end());
}

void append(std::vector<std::uint8_t>& out, const MenuEntry& entry) {
  const auto raw = std::bit_cast<MenuBytes>(entry);
  out.insert(out.end(), raw.begin(), raw.end());
}

void append(std::vector<std::uint8_t>& out, const ui::ColorSet& set) {
  for (std::uint16_t word : {set.text, set.border, set.title, set.highlight, set.accent}) {
    out.push_back(static_cast<std::uint8_t>(word & 0xFF));
    out.push_back(static_cast<std::uint8_t>(word >> 8));
  }
}

// The settings from what the file holds now, in place of unsaved ones; the
// hook is told what they were, so that the menu on screen can follow.
void reload_config(const platform::FileVersion& now) {
  const Config before = cfg;
  if (!now.exists || read_config_bytes(now.bytes) == 0) set_default_config();
  rebuild_menu_hot_keys();
  config_file.known_bytes = config_bytes();
  if (config_file.reloaded != nullptr) config_file.reloaded(before);
}

}  // namespace

int read_config_bytes(std::span<const std::uint8_t> bytes) {
  Reader in{bytes};
  const auto magic = in.take(MAGIC.size());
  if (!magic || !std::equal(magic->begin(), magic->end(), MAGIC.begin())) return 0;
  Config loaded = cfg;
  set_default_settings(loaded);
  set_default_catalogue(loaded);
  const int menus = read_parts(in, loaded) ? read_menus(in, loaded) : 0;
  cfg = std::move(loaded);
  apply_ui_theme();
  copy_menu_names(menus > 0 ? menus : 2);
  return 1;
}

std::vector<std::uint8_t> config_bytes() {
  const Config& c = cfg;
  std::vector<std::uint8_t> out;
  // Room for the whole file at once: one allocation, and GCC 12 no longer
  // takes the first insert for a write into an empty buffer.
  out.reserve(VALID_FILE_MAX);
  append(out, MAGIC);
  append(out, default_menu_entry());
  out.push_back(static_cast<std::uint8_t>(c.auto_save));
  out.push_back(static_cast<std::uint8_t>(c.blank_minutes));
  // Up to a NUL inside the text, so that the file reads back as written.
  const std::string_view program =
      std::string_view(c.screen_program.c_str()).substr(0, SCREEN_PROGRAM_MAX);
  append(out, program.empty() ? NO_PROGRAM : program);
  out.push_back(0);
  out.push_back(static_cast<std::uint8_t>(c.TitleColors));
  out.push_back(static_cast<std::uint8_t>(c.ClockColors));
  for (const ui::ColorSet* set : {&c.ScreenColors, &c.DialogColors, &c.DropDownColors,
                                  &c.ProgramColors, &c.HelpColors, &c.ErrorColors})
    append(out, *set);
  for (int i = 0; i < count_menus(); ++i) append(out, c.menus[i]);
  return out;
}

int load_config(std::string_view file_name) {
  const platform::FileData file = platform::read_file(platform::work_file(file_name), READ_LIMIT);
  if (file.error == platform::DOS_FILE_NOT_FOUND) config_file.on_disk = {};
  if (file.error == 0) config_file.on_disk = {true, file.bytes};
  if (file.error != 0) {
    ui::error_box(" Cannot open QUANDEL4.CNF file.");
    return 0;
  }
  if (read_config_bytes(file.bytes) == 0) {
    ui::error_box(" Not a valid config file - Using defaults. ");
    return 0;
  }
  config_file.known_bytes = config_bytes();
  return 1;
}

void read_config_quietly(std::string_view file_name) {
  const platform::FileData file = platform::read_file(platform::work_file(file_name), READ_LIMIT);
  if (file.error != 0 || read_config_bytes(file.bytes) == 0) set_default_config();
}

void set_default_config() {
  set_default_settings(cfg);
  set_default_catalogue(cfg);
  apply_ui_theme();
  copy_menu_names(2);
  config_file.known_bytes = config_bytes();
}

int save_config() {
  std::vector<std::uint8_t> bytes = config_bytes();
  if (ui::save_checked(platform::work_file(CONFIG_FILE), bytes, platform::work_file(CONFIG_BACKUP),
                       config_file.on_disk, " Settings file changed on disk ", reload_config) != 1)
    return -1;
  config_file.known_bytes = std::move(bytes);
  return 1;
}

bool config_has_unsaved_changes() {
  return config_bytes() != config_file.known_bytes;
}

}  // namespace config
