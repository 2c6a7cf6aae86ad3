#include "platform/dir_listing.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "platform/ascii_case.h"

namespace platform {

namespace {

// Names kept in all listings together: every directory of the longest PATH
// in use, and the directories its programs are run from, fit many times
// over; only a launcher that wanders through far more directories than any
// PATH holds gives up its least recently used listings.
constexpr std::size_t KEPT_NAMES = 1 << 20;
// Changes within this many seconds of a listing may share its time stamp.
constexpr time_t COARSE_SECONDS = 2;

struct Kept {
  dev_t dev = 0;
  ino_t ino = 0;
  timespec changed{};
  std::uint64_t used = 0;
  std::shared_ptr<const DirListing> listing;
};

std::vector<Kept> kept;
std::size_t kept_names = 0;
std::uint64_t uses = 0;

void forget(std::vector<Kept>::iterator it) {
  kept_names -= it->listing->entries.size();
  kept.erase(it);
}

bool same_time(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// File systems that stamp a directory whenever an entry comes or goes;
// /proc and the like do not, nor can a network file system be relied on.
bool stamps_changes(int dir_fd) {
  struct statfs fs {};
  if (fstatfs(dir_fd, &fs) != 0) return false;
  switch (static_cast<unsigned long>(fs.f_type)) {
    case 0xEF53:      // ext2, ext3, ext4
    case 0x58465342:  // xfs
    case 0x9123683E:  // btrfs
    case 0x01021994:  // tmpfs
    case 0x794C7630:  // overlay
    case 0xF2F52010:  // f2fs
    case 0x2FC12FC1:  // zfs
      return true;
    default:
      return false;
  }
}

// The listing, and whether it may be kept.
std::shared_ptr<const DirListing> read_listing(const std::string& host_dir, bool& keep) {
  DIR* d = opendir(host_dir.c_str());
  if (d == nullptr) return nullptr;
  keep = stamps_changes(dirfd(d));
  auto listing = std::make_shared<DirListing>();
  while (const dirent* entry = readdir(d)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    listing->entries.emplace_back(fold_case(name), name);
  }
  closedir(d);
  std::sort(listing->entries.begin(), listing->entries.end());
  return listing;
}

}  // namespace

std::string fold_case(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) c = ascii_lower(c);
  return folded;
}

namespace {

// The kept entry for the directory, whether it is still current or not;
// none for a directory that is not there.
struct Lookup {
  bool is_dir = false;
  struct stat st {};
  std::vector<Kept>::iterator it;
};
Lookup look_up(const struct stat& st) {
  Lookup l;
  l.st = st;
  l.it = kept.end();
  if (!S_ISDIR(st.st_mode)) return l;
  l.is_dir = true;
  l.it = std::find_if(kept.begin(), kept.end(),
                      [&](const Kept& k) { return k.dev == st.st_dev && k.ino == st.st_ino; });
  return l;
}

Lookup look_up(const std::string& host_dir) {
  struct stat st {};
  if (stat(host_dir.c_str(), &st) != 0) return Lookup{false, {}, kept.end()};
  return look_up(st);
}

bool current(const Lookup& l) {
  return l.it != kept.end() && same_time(l.it->changed, l.st.st_ctim);
}

std::shared_ptr<const DirListing> kept_current(const Lookup& l) {
  if (!current(l)) return nullptr;
  l.it->used = ++uses;
  return l.it->listing;
}

}  // namespace

std::shared_ptr<const DirListing> kept_listing(const std::string& host_dir) {
  return kept_current(look_up(host_dir));
}

std::shared_ptr<const DirListing> kept_listing(const struct stat& dir_status) {
  return kept_current(look_up(dir_status));
}

std::shared_ptr<const DirListing> list_dir(const std::string& host_dir) {
  const Lookup l = look_up(host_dir);
  if (!l.is_dir) return nullptr;
  const struct stat& st = l.st;
  const auto it = l.it;
  if (current(l)) {
    it->used = ++uses;
    return it->listing;
  }
  if (it != kept.end()) forget(it);
  bool keep = false;
  std::shared_ptr<const DirListing> listing = read_listing(host_dir, keep);
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  if (listing && keep && now.tv_sec - st.st_ctim.tv_sec >= COARSE_SECONDS) {
    while (!kept.empty() && kept_names + listing->entries.size() > KEPT_NAMES) {
      forget(std::min_element(kept.begin(), kept.end(),
                              [](const Kept& a, const Kept& b) { return a.used < b.used; }));
    }
    kept.push_back({st.st_dev, st.st_ino, st.st_ctim, ++uses, listing});
    kept_names += listing->entries.size();
  }
  return listing;
}

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// The entries whose names fold to name's folded form.
std::pair<Entries::const_iterator, Entries::const_iterator> folded_range(const DirListing& listing,
                                                                         std::string_view name) {
  const std::string folded = fold_case(name);
  const auto below = [](const std::pair<std::string, std::string>& entry, const std::string& key) {
    return entry.first < key;
  };
  const auto first =
      std::lower_bound(listing.entries.begin(), listing.entries.end(), folded, below);
  auto last = first;
  while (last != listing.entries.end() && last->first == folded) ++last;
  return {first, last};
}

}  // namespace

std::optional<std::string> match_ignoring_case(const DirListing& listing, std::string_view name) {
  const auto [first, last] = folded_range(listing, name);
  if (first == last) return std::nullopt;
  return first->second;
}

std::optional<std::string> name_in_listing(const DirListing& listing, std::string_view name) {
  const auto [first, last] = folded_range(listing, name);
  for (auto it = first; it != last; ++it) {
    if (it->second == name) return it->second;
  }
  if (first == last || std::next(first) != last) return std::nullopt;
  return first->second;
}

}  // namespace platform
