#include "launch/swap_file.h"

#include <cstdint>
#include <span>
#include <string_view>

#include "launch/after_run.h"
#include "launch/path_parts.h"
#include "platform/drives.h"
#include "platform/files.h"
#include "platform/platform.h"

namespace launch {

namespace {

// The low byte goes first whatever the machine's byte order: cell 0x1741 is stored as 41 17.
void put_cells(std::vector<std::uint8_t>& bytes, std::span<const platform::Cell> cells) {
  for (const platform::Cell cell : cells) {
    bytes.push_back(static_cast<std::uint8_t>(cell & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(cell >> 8));
  }
}

constexpr std::string_view UNIQUE_SWAP_PREFIX = "QXMENU-";

void get_cells(const std::uint8_t*& from, std::span<platform::Cell> cells) {
  for (platform::Cell& cell : cells) {
    cell = static_cast<platform::Cell>(from[0] | (from[1] << 8));
    from += 2;
  }
}

}  // namespace

std::string swap_directory() {
  std::vector<std::string> places;
  // TMPDIR is a Linux path; TMP and TEMP may be DOS ones.
  if (auto dir = platform::get_env("TMPDIR"); dir && !dir->empty()) {
    places.push_back((*dir)[0] == '/' ? platform::dos_form_or_host(*dir) : *dir);
  }
  for (const char* name : {"TMP", "TEMP"}) {
    if (auto dir = platform::get_env(name); dir && !dir->empty()) places.push_back(*dir);
  }
  places.push_back(work_place());
  places.push_back(platform::dos_form_or_host("/tmp"));
  for (const std::string& dir : places) {
    if (platform::dir_writable(dir)) return dir;
  }
  return {};
}

std::string swap_file_name() {
  std::string dir = swap_directory();
  // Nowhere takes a file: the name is made all the same, and creating it fails.
  if (dir.empty()) dir = work_place();
  // Any entry at all takes a name, a dangling link or a directory too: the
  // file is created only where nothing is.
  const platform::DirNames taken = platform::dir_names(dir);
  std::string name = SWAP_FILE_NAME;
  while (platform::name_taken(taken, name)) {
    std::size_t i = name.size() - 1;
    if (name[i] == 'Z') --i;
    if (name[i] == '.') --i;
    // Past Z the name would hold a character no DOS name has: it stays
    // taken, and creating the file fails.
    if (name[i] >= 'Z') break;
    ++name[i];
  }
  if (dir.empty() || (dir.back() != '\\' && dir.back() != '/')) dir += '\\';
  return dir + name;
}

bool swap_out(std::string& file, SwappedImage& image) {
  const auto windows = ui::open_windows();
  image.windows.assign(windows.begin(), windows.end());
  image.cells.clear();
  std::vector<std::uint8_t> bytes;
  put_cells(bytes, platform::video());
  for (const ui::Window* w : image.windows) {
    put_cells(bytes, w->saved_screen);
    image.cells.push_back(w->saved_screen.size());
  }
  if (platform::write_new_private_file(file, bytes) == 0) return true;
  // Someone took the name meanwhile, or every DOS name is taken (another
  // user of a shared directory may make them all): a name no one can foresee.
  const PathParts place = split_path(file);
  const std::string made =
      platform::write_unique_private_file(place.drive + place.directory, UNIQUE_SWAP_PREFIX, bytes);
  if (made.empty()) return false;
  file = made;
  return true;
}

bool swap_in(const std::string& file, const SwappedImage& image) {
  std::size_t total = platform::video().size();
  for (const std::size_t n : image.cells) total += n;
  // One byte more than expected is asked for, so that a longer file fails the size test too: 2000
  // cells make 4000 bytes, and the limit is 4001. The test comes before the first cell is
  // overwritten.
  const platform::FileData data = platform::read_file(file, 2 * total + 1);
  if (data.error != 0 || data.bytes.size() != 2 * total) return false;
  const std::uint8_t* from = data.bytes.data();
  get_cells(from, platform::video());
  for (std::size_t i = 0; i < image.windows.size(); ++i) {
    image.windows[i]->saved_screen.resize(image.cells[i]);
    get_cells(from, image.windows[i]->saved_screen);
  }
  return true;
}

}  // namespace launch
