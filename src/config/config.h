#pragma once
// The configuration record (the catalogue of menus, the default menu, the
// colours of every kind of window and the settings; one instance, cfg), the
// tables that feed the Menus pull-down, and the operations that load, save
// and default the record.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/save_file.h"
#include "ui/window.h"

namespace config {

inline constexpr int MENU_SLOTS = 17;
inline constexpr int MAX_MENUS = 16;
inline constexpr int MENU_ENTRY_SIZE = 77;
inline constexpr std::size_t SCREEN_PROGRAM_MAX = 79;
inline constexpr std::string_view CONFIG_FILE = "QUANDEL4.CNF";
// Yellow or light grey on red: also what start-up presets, so that an error
// before the configuration is read can be seen.
inline constexpr ui::ColorSet DEFAULT_ERROR_COLORS = {0x4E, 0x47, 0x4E, 0x47, 0x47};

// One menu of the catalogue; the same 77 bytes in memory and in the file.
struct MenuEntry {
  std::array<char, 17> name{};       // "~Applications": '~' before the hot letter
  std::array<char, 26> title{};      // "[      APPLICATIONS     ]"
  std::array<char, 13> data_file{};  // base name of the data file, no extension
  std::array<char, 11> password{};   // scrambled; empty: none
  std::array<char, 9> help_topic{};
  char hot_key = 0;  // lower-case letter after the first '~'
};
static_assert(sizeof(MenuEntry) == MENU_ENTRY_SIZE);

struct Config {
  MenuEntry default_menu_record;  // the record read from the file
  int default_menu = -1;          // catalogue slot it designates, -1: the record above
  std::uint16_t auto_save = 1;
  std::uint16_t blank_minutes = 3;  // 0 to 10
  std::string screen_program;       // at most 79 characters; empty: blank only
  std::uint16_t TitleColors = 0x5E;
  std::uint16_t ClockColors = 0x17;
  ui::ColorSet ScreenColors;
  ui::ColorSet DialogColors;
  ui::ColorSet DropDownColors;
  ui::ColorSet ProgramColors;
  ui::ColorSet HelpColors;
  ui::ColorSet ErrorColors;
  std::array<MenuEntry, MENU_SLOTS> menus{};
};

extern Config cfg;

// The record default_menu designates: a catalogue slot, or the one read from the file.
inline const MenuEntry& default_menu_entry() {
  return cfg.default_menu >= 0 && cfg.default_menu < MENU_SLOTS ? cfg.menus[cfg.default_menu]
                                                                : cfg.default_menu_record;
}

// The Menus pull-down: text i is the name of slot i (the list ends at the
// first empty text); the hot letters of the menus in order, NUL-terminated.
using MenuName = std::array<char, 17>;
extern std::array<MenuName, MENU_SLOTS> menu_names;
extern std::array<char, MAX_MENUS + 1> menu_hot_keys;

// The file as this run last knew it: the bytes save_config writes, taken
// when cfg was last loaded, saved or set to the defaults; and what the file
// itself held when it was last read or written, which a save overwrites
// without asking.
struct ConfigFileState {
  std::vector<std::uint8_t> known_bytes;
  platform::FileVersion on_disk;
  // Called after the file was loaded again in place of unsaved settings,
  // with the record as it was: the shell's, which lets the menu on screen
  // follow its data file and shows the screen in the new colours; may be none.
  void (*reloaded)(const Config& before) = nullptr;
};
extern ConfigFileState config_file;

// 1 when read, 0 when the file cannot be read or lacks the magic (an error
// box has then been shown and cfg is unchanged). A damaged file gives what
// it holds within the limits: the part before the catalogue that the file
// ends inside, and every later part, take their defaults; a file without one
// whole catalogue record with a name gets the default catalogue; the
// catalogue ends at the first record without a name, and after 16 menus;
// a blanking time above 10 is 10.
int load_config(std::string_view file_name);
// What load_config does with the file's bytes, without the error box: 1,
// or 0 when they lack the magic (cfg unchanged).
int read_config_bytes(std::span<const std::uint8_t> bytes);
// What load_config leaves in cfg, without a word on the screen: the file's
// configuration, or the defaults when it cannot be read or is not one.
void read_config_quietly(std::string_view file_name);
void set_default_config();
// Gives the UI library the colours of cfg that it draws with (error and
// notice boxes, the clock, the dialogs and the item window); whatever changes
// those colours calls it.
void apply_ui_theme();
// The bytes save_config writes.
std::vector<std::uint8_t> config_bytes();
// Writes cfg to CONFIG_FILE, keeping the previous file as QUANDEL4.BAK; 1,
// or -1 after the error box " Cannot open file." (the previous file stays).
// A file changed on disk since this run knew it is overwritten only when
// the user says so; the other answers load it again (the unsaved settings
// dropped) or keep them, and give -1.
int save_config();
// Whether cfg holds changes that the file lacks: it differs from what was
// last loaded, saved or set to the defaults (a change undone is none).
bool config_has_unsaved_changes();

// The configuration's records (cfg, the Menus pull-down's texts, what the
// file is known to hold) back at their initial values, and the theme taken
// from them.
void reset_config_state();

// The number of menus: the index of the first slot with an empty name.
int count_menus();
void rebuild_menu_hot_keys();

}  // namespace config
