// Reads arbitrary bytes as a configuration file: what loads stays within the
// record's limits, and saving it and loading that again gives the same
// configuration and the same bytes.
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "config/config.h"
#include "fuzz_check.h"
#include "fuzz_program.h"
#include "ui/fixed_text.h"

namespace {

using config::cfg;
using config::MenuEntry;
using fuzz::check;

using Record = std::array<std::uint8_t, config::MENU_ENTRY_SIZE>;

// The cast compiles only while an entry is exactly MENU_ENTRY_SIZE bytes and trivially copyable.
// Comparing the whole record also covers the bytes behind a text's NUL, which a comparison of
// texts would miss.
Record bytes_of(const MenuEntry& entry) {
  return std::bit_cast<Record>(entry);
}

template <std::size_t N>
bool ends_within(const std::array<char, N>& field) {
  // Only the last byte counts: a NUL there stops a read of the field inside its array, whatever
  // the other bytes hold.
  return field[N - 1] == '\0';
}

bool fields_end_within(const MenuEntry& e) {
  return ends_within(e.name) && ends_within(e.title) && ends_within(e.data_file) &&
         ends_within(e.password) && ends_within(e.help_topic);
}

bool attributes_are_bytes(const ui::ColorSet& set) {
  return std::max({set.text, set.border, set.title, set.highlight, set.accent}) <= 0xFF;
}

void check_limits() {
  const int menus = config::count_menus();
  check(menus <= config::MAX_MENUS, "at most 16 menus");
  check(menus > 0, "a catalogue of at least one menu");
  // Sixteen menus fill slots 0 to 15, so even a full catalogue must leave an empty name behind its
  // last entry.
  check(ui::field_text(cfg.menus[config::MAX_MENUS].name).empty(), "slot 16 stays empty");
  check(fields_end_within(config::default_menu_entry()),
        "the default menu's texts end in their fields");
  for (const MenuEntry& entry : cfg.menus)
    check(fields_end_within(entry), "texts end in their fields");
  // The loop goes one past the last menu, so with 3 menus slot 3 is compared as well and both
  // lists must end at the same place. The second bound keeps a full catalogue inside the slots.
  for (int i = 0; i <= menus && i < config::MENU_SLOTS; ++i) {
    check(ui::field_text(config::menu_names[i]) == ui::field_text(cfg.menus[i].name),
          "the Menus pull-down lists the catalogue's names");
  }
  check(cfg.blank_minutes <= 10, "blanking after at most 10 minutes");
  check(cfg.screen_program.size() <= config::SCREEN_PROGRAM_MAX,
        "a screen program of at most 79 characters");
  // A std::string can hold a NUL within its size, so the length check above would not notice one.
  check(cfg.screen_program.find('\0') == std::string::npos, "a screen program without a NUL");
  check(cfg.TitleColors <= 0xFF && cfg.ClockColors <= 0xFF, "attributes are bytes");
  for (const ui::ColorSet* set : {&cfg.ScreenColors, &cfg.DialogColors, &cfg.DropDownColors,
                                  &cfg.ProgramColors, &cfg.HelpColors, &cfg.ErrorColors})
    check(attributes_are_bytes(*set), "attributes are bytes");
  config::rebuild_menu_hot_keys();
  check(config::menu_hot_keys.back() == '\0', "the hot letters end in their table");
}

bool same_colors(const ui::ColorSet& a, const ui::ColorSet& b) {
  return a.text == b.text && a.border == b.border && a.title == b.title &&
         a.highlight == b.highlight && a.accent == b.accent;
}

// The configuration as a save keeps it, and the names of the pull-down.
bool same_config(const config::Config& a, const config::Config& b) {
  // Every menu slot is compared, used or not. The names of the pull-down are not part of Config,
  // so the entry point compares them itself.
  return a.auto_save == b.auto_save && a.blank_minutes == b.blank_minutes &&
         a.screen_program == b.screen_program && a.TitleColors == b.TitleColors &&
         a.ClockColors == b.ClockColors && same_colors(a.ScreenColors, b.ScreenColors) &&
         same_colors(a.DialogColors, b.DialogColors) &&
         same_colors(a.DropDownColors, b.DropDownColors) &&
         same_colors(a.ProgramColors, b.ProgramColors) && same_colors(a.HelpColors, b.HelpColors) &&
         same_colors(a.ErrorColors, b.ErrorColors) &&
         std::equal(
             a.menus.begin(), a.menus.end(), b.menus.begin(),
             [](const MenuEntry& x, const MenuEntry& y) { return bytes_of(x) == bytes_of(y); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> file(data, size);
  constexpr std::string_view magic = "QX40CNF";
  // The size is tested first because std::equal reads as many bytes as the magic has; an input of
  // 3 bytes is turned down without reading past its end.
  const bool has_magic = size >= magic.size() && std::equal(magic.begin(), magic.end(), data);

  fuzz::fresh_program();
  // Taken after the reset, so these are the bytes of the initial configuration, against which a
  // refused file is measured.
  const std::vector<std::uint8_t> untouched = config::config_bytes();
  const int loaded = config::read_config_bytes(file);
  // The magic alone is enough: a file of just those 7 bytes must load too, however little follows
  // it.
  check(loaded == (has_magic ? 1 : 0), "a file loads exactly when it begins with the magic");
  if (loaded == 0) {
    check(config::config_bytes() == untouched, "a refused file changes nothing");
    return 0;
  }
  check_limits();

  // Saved, and loaded by the next start of the program.
  const config::Config first = cfg;
  // The default entry and the pull-down's names live outside cfg, so they need copies of their
  // own, made before the reset below wipes them.
  const Record first_default = bytes_of(config::default_menu_entry());
  const auto first_names = config::menu_names;
  const std::vector<std::uint8_t> saved = config::config_bytes();
  // Without this reset the values of the first load would still be in place, and a field that the
  // save or the load forgot would compare as equal.
  fuzz::fresh_program();
  check(config::read_config_bytes(saved) == 1, "a saved file loads");
  check(same_config(first, cfg), "a saved configuration loads back the same");
  check(bytes_of(config::default_menu_entry()) == first_default,
        "the default menu loads back the same");
  check(config::menu_names == first_names, "the Menus pull-down loads back the same");
  // The second save is compared with the first, not with the input, whose bytes need not be in the
  // form that a save writes.
  check(config::config_bytes() == saved, "a saved file is saved again the same");
  return 0;
}
