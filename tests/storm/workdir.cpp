// Preparing and checking the storm's working directory.
#include "storm/workdir.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string_view>

#include "config/config.h"
#include "menudata/items.h"
#include "menudata/menu_file.h"
#include "shell/program_state.h"

namespace storm {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view CONFIG = "QUANDEL4.CNF";
constexpr std::string_view CONFIG_BACKUP = "QUANDEL4.BAK";
constexpr std::string_view CONFIG_MAGIC = "QX40CNF";
constexpr std::string_view MENU_SIGNATURE = "QX40OPT";
// The screen program's text follows the magic, the default menu's record and
// two setting bytes; a text that begins with NO_PROGRAM loads as none.
constexpr std::size_t SCREEN_PROGRAM_AT = 7 + 77 + 2;
constexpr std::string_view NO_PROGRAM = "NONE";

std::string upper(std::string_view text) {
  std::string out(text);
  // toupper() is undefined for most negative values, which plain char can give for bytes above
  // 0x7F, hence the cast.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

bool ends_with(std::string_view name, std::string_view ext) {
  return upper(name).ends_with(ext);
}

// A file that cannot be opened reads as an empty string, not as an error.
std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The ways a file can be damaged, each as a step of its own.
std::string damage(Random& r, std::string bytes, std::string& how) {
  switch (r.below(7)) {
    case 0:
      how = "cut short";
      // The +1 allows the full length too, so the file may stay whole, and it keeps the argument
      // above 0 for an empty file.
      bytes.resize(static_cast<std::size_t>(r.below(static_cast<int>(bytes.size()) + 1)));
      break;
    case 1: {
      how = "bytes changed";
      const int changes = r.between(1, 8);
      for (int i = 0; i < changes && !bytes.empty(); ++i)
        bytes[static_cast<std::size_t>(r.below(static_cast<int>(bytes.size())))] =
            static_cast<char>(r.below(256));
      break;
    }
    case 2:
      how = "wrong signature";
      // Flipping bit 0x20 always changes the byte, 'Q' to 'q' for one, so a file that had its
      // signature loses it. Files under 7 bytes use their own length as the range.
      if (!bytes.empty())
        bytes[static_cast<std::size_t>(
            r.below(std::min<int>(7, static_cast<int>(bytes.size()))))] ^= 0x20;
      break;
    case 3: {
      how = "long lines, CRs, NULs and blanks";
      // The NUL needs the counted constructor: made from the literal "\0" the string would be
      // empty.
      static const std::string pieces[] = {
          "\r", std::string(1, '\0'), std::string(300, 'X'), " ", "\r\n", "\n\n", "\r "};
      for (int i = r.between(1, 10); i > 0; --i) {
        const std::size_t at =
            static_cast<std::size_t>(r.below(static_cast<int>(bytes.size()) + 1));
        bytes.insert(at, pieces[r.below(static_cast<int>(std::size(pieces)))]);
      }
      break;
    }
    case 4:
      how = "garbage appended";
      for (int i = r.between(1, 400); i > 0; --i) bytes += static_cast<char>(r.below(256));
      break;
    case 5: {
      // As an editor on another system may leave them.
      how = "CRs and blanks at line ends";
      static const std::string ends[] = {"\r", "\r ", " \r", "\r\r"};
      for (std::size_t at = bytes.find('\n'); at != std::string::npos;
           at = bytes.find('\n', at + 1)) {
        if (!r.chance(30)) continue;
        const std::string& end = ends[r.below(static_cast<int>(std::size(ends)))];
        bytes.insert(at, end);
        // Moves at back onto the newline that the insert pushed along. Otherwise the search from
        // at + 1 would find the same newline again.
        at += end.size();
      }
      break;
    }
    default:
      how = "its records repeated";
      if (bytes.size() > 7) {
        // The copies go after the existing records and the signature stays single: 107 bytes with
        // 3 repeats become 7 + 4 * 100 = 407.
        const std::string body = bytes.substr(7);
        for (int i = r.between(1, 12); i > 0; --i) bytes += body;
      }
      break;
  }
  return bytes;
}

// A file the launcher reads: removed, damaged, or left alone.
void spoil(Random& r, const fs::path& p, int remove_percent, int damage_percent,
           std::vector<std::string>& notes) {
  const std::string name = p.filename().string();
  // Damage is drawn only for a file that stays. With 12 and 10, about 12% go missing and 10% of
  // the other 88%, near 9%, are damaged.
  if (r.chance(remove_percent)) {
    fs::remove(p);
    notes.push_back(name + " missing");
  } else if (r.chance(damage_percent)) {
    std::string how;
    write(p, damage(r, read(p), how));
    notes.push_back(name + " " + how);
  }
}

bool is_config(std::string_view name) {
  const std::string u = upper(name);
  return u == CONFIG || u == CONFIG_BACKUP;
}

// Whether the launcher takes the file: the signature of its kind.
bool loads(std::string_view name, const std::string& bytes) {
  // Looks at the first bytes only. A menu's .BAK is held to the menu signature, the
  // configuration's backup to the configuration's own.
  return bytes.starts_with(is_config(name) ? CONFIG_MAGIC : MENU_SIGNATURE);
}

// What saving a configuration file the launcher wrote gives back: the same
// bytes, except that a screen program whose text begins with NO_PROGRAM
// (typed by the user: "NONET") has loaded as none and is saved as NO_PROGRAM.
std::string config_saved_again(std::string bytes) {
  if (bytes.size() <= SCREEN_PROGRAM_AT) return bytes;
  const std::size_t nul = bytes.find('\0', SCREEN_PROGRAM_AT);
  if (nul == std::string::npos) return bytes;
  if (std::string_view(bytes)
          .substr(SCREEN_PROGRAM_AT, nul - SCREEN_PROGRAM_AT)
          .starts_with(NO_PROGRAM))
    bytes.replace(SCREEN_PROGRAM_AT, nul - SCREEN_PROGRAM_AT, NO_PROGRAM);
  return bytes;
}

// Whether the file, loaded by the launcher's own code and saved again,
// gives the same bytes: what a file the launcher wrote must do.
bool saves_back_the_same(std::string_view name, const std::string& bytes) {
  const std::span<const std::uint8_t> file(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                           bytes.size());
  shell::reset_program_state();
  if (is_config(name)) {
    const std::string expected = config_saved_again(bytes);
    return config::read_config_bytes(file) == 1 &&
           config::config_bytes() == std::vector<std::uint8_t>(expected.begin(), expected.end());
  }
  menudata::clear_item_table();
  return menudata::read_menu_data(file) == 1 &&
         menudata::menu_data_bytes() == std::vector<std::uint8_t>(file.begin(), file.end());
}

// The file whose previous version a backup holds.
std::string backed_up(std::string_view backup) {
  if (upper(backup) == CONFIG_BACKUP) return std::string(CONFIG);
  // QXAPPS.BAK gives QXAPPS.OPT. The name must have at least 4 characters; check_dir() passes only
  // names ending in .BAK.
  return upper(backup.substr(0, backup.size() - 4)) + ".OPT";
}

// The pointer leads into files, so it is good only while that snapshot lives. Null means that no
// name matches, whatever the case of its letters.
const std::string* find(const Snapshot& files, std::string_view name) {
  for (const auto& [n, bytes] : files)
    if (upper(n) == upper(name)) return &bytes;
  return nullptr;
}

void check_swap_and_temporary(const std::string& dir, std::vector<std::string>& problems) {
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(dir, ignored)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(".quandel-")) problems.push_back("a temporary file is left: " + name);
    if (upper(name).starts_with("QXMENU~~.SW")) problems.push_back("a swap file is left: " + name);
  }
}

}  // namespace

void prepare_dir(Random& r, const Sources& sources, const std::string& dir,
                 std::vector<std::string>& notes) {
  fs::copy(sources.demo_dir, dir, fs::copy_options::recursive);
  // copy_file() without an overwrite option throws when the target exists, so the demo directory
  // must not hold a QUANDEL4.HLP itself.
  fs::copy_file(sources.help_file, fs::path(dir) / "QUANDEL4.HLP");
  spoil(r, fs::path(dir) / CONFIG, 12, 10, notes);
  for (const char* menu : {"QXAPPS.OPT", "QXUTIL.OPT", "QXGAME.OPT"})
    spoil(r, fs::path(dir) / menu, 8, 15, notes);
  spoil(r, fs::path(dir) / "QUANDEL4.HLP", 5, 5, notes);
  // Programs of the demo entries found in the working directory, so that
  // some runs start them and others go through the command processor.
  if (r.chance(50)) {
    for (const char* program : {"NANO", "LESS", "TOP"}) write(fs::path(dir) / program, "");
    notes.push_back("programs in the directory");
  }
}

Snapshot snapshot(const std::string& dir) {
  Snapshot files;
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(dir, ignored))
    if (entry.is_regular_file(ignored))
      files[entry.path().filename().string()] = read(entry.path());
  return files;
}

std::vector<std::string> check_dir(const std::string& dir, const Snapshot& before,
                                   const std::string& swap_dir) {
  std::vector<std::string> problems;
  check_swap_and_temporary(dir, problems);
  // With one directory for both uses, a second pass would report each leftover twice.
  if (!swap_dir.empty() && fs::path(swap_dir) != fs::path(dir))
    check_swap_and_temporary(swap_dir, problems);
  const Snapshot now = snapshot(dir);
  for (const auto& [name, bytes] : now) {
    // These were reported above; without this line they could be reported again as files that
    // appeared.
    if (name.starts_with(".quandel-") || upper(name).starts_with("QXMENU~~.SW")) continue;
    const auto old = before.find(name);
    const bool changed = old == before.end() || old->second != bytes;
    const bool data = is_config(name) || ends_with(name, ".OPT") || ends_with(name, ".BAK");
    if (!data) {
      // Any other file, the help file included, must stay the same byte for byte, and no new one
      // may come.
      if (changed) problems.push_back(name + (old == before.end() ? " appeared" : " was changed"));
    } else if (ends_with(name, ".BAK")) {
      // A backup holds the file as it was before the run's first save into
      // it, or a version the program wrote during the run.
      const std::string* previous = find(before, backed_up(name));
      // A damaged menu may not save back the same, yet its backup is right when it equals the menu
      // before the run, so that comparison comes first.
      if (changed && (previous == nullptr || *previous != bytes) &&
          !saves_back_the_same(name, bytes))
        problems.push_back(name + " is neither the previous version nor one the launcher wrote");
    } else if (changed && !saves_back_the_same(name, bytes)) {
      problems.push_back(name + " was written and does not load and save back the same");
    } else if (!changed && loads(name, old->second) && !loads(name, bytes)) {
      problems.push_back(name + " no longer loads");
    }
  }
  for (const auto& [name, bytes] : before) {
    // Names are matched exactly here, so a file renamed only in letter case counts as gone.
    // QUANDEL4.CNF is not excused when it disappears, unlike the menus and the backups.
    if (now.contains(name)) continue;
    // Deleting a menu or its last entry removes its data file.
    if (!ends_with(name, ".OPT") && !ends_with(name, ".BAK")) problems.push_back(name + " is gone");
  }
  return problems;
}

}  // namespace storm
