// How much memory the launcher takes, next to dialog showing a menu of the
// same 26 entries: each on a pty of 80x25, measured once its first screen
// has arrived and the program waits. Peak memory is the resident set's high
// mark (VmHWM); private dirty is the memory the program wrote that no other
// process shares (smaps_rollup). The launcher is measured again after F1
// has shown a help page. Figures, not a test.
//
// Usage: quandel_memory_bench [QUANDEL]
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/pty_program.h"

namespace {

namespace fs = std::filesystem;
using bench::die;
using bench::PtyProgram;

constexpr int ENTRIES = 26;
constexpr int QUIET_MS = 300;

std::string entry_name(int i) {
  return "Entry " + std::string(1, static_cast<char>('A' + i));
}

struct Memory {
  long peak_kb = 0;
  long private_dirty_kb = 0;
};

// The figure of a "Name:   123 kB" line of a /proc file.
long proc_kb(pid_t pid, const std::string& file, std::string_view name) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with(name) && line.size() > name.size() && line[name.size()] == ':')
      return std::stol(line.substr(name.size() + 1));
  }
  die("no " + std::string(name) + " in /proc/" + std::to_string(pid) + "/" + file);
}

Memory memory_of(const PtyProgram& program) {
  return {proc_kb(program.pid(), "status", "VmHWM"),
          proc_kb(program.pid(), "smaps_rollup", "Private_Dirty")};
}

std::vector<std::string> environment(const fs::path& dir) {
  return {"HOME=" + dir.string(), "TERM=xterm-256color", "LANG=C.UTF-8", "LC_ALL=C.UTF-8"};
}

void report(const char* who, const Memory& m, const std::optional<Memory>& base) {
  std::printf("%-24s %10ld %14ld", who, m.peak_kb, m.private_dirty_kb);
  if (base) {
    std::printf(
        "   %6.2fx %6.2fx", static_cast<double>(m.peak_kb) / static_cast<double>(base->peak_kb),
        static_cast<double>(m.private_dirty_kb) / static_cast<double>(base->private_dirty_kb));
  }
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  const std::string quandel = fs::absolute(argc > 1 ? argv[1] : QUANDEL_BINARY).string();
  std::string entries;
  for (int i = 0; i < ENTRIES; ++i) entries += entry_name(i) + "\nDATE\n\n\n";
  const fs::path dir = bench::make_work_dir("quandel-memory-bench", entries);
  // The pages of a binary just linked are still dirty in the page cache,
  // and would count as the program's private dirty memory.
  sync();
  std::printf("%d entries on a pty of 80x25, at the first screen; kB, and quandel / dialog\n",
              ENTRIES);
  std::printf("%-24s %10s %14s   %7s %7s\n", "", "peak", "private dirty", "peak", "dirty");

  std::vector<std::string> dialog_args = {"dialog", "--menu", "Choose an entry",
                                          "0",      "0",      std::to_string(ENTRIES)};
  for (int i = 0; i < ENTRIES; ++i) {
    dialog_args.push_back(std::string(1, static_cast<char>('A' + i)));
    dialog_args.push_back(entry_name(i));
  }
  Memory dialog;
  {
    PtyProgram menu(dialog_args, environment(dir), dir.string());
    menu.read_until(entry_name(0));
    menu.read_until_quiet(QUIET_MS);
    dialog = memory_of(menu);
    menu.send("\x1b\x1b");
  }

  PtyProgram launcher({quandel, "-d", dir.string()}, environment(dir), dir.string());
  launcher.read_until(entry_name(ENTRIES - 1));
  launcher.read_until_quiet(QUIET_MS);
  const Memory first = memory_of(launcher);
  launcher.send("\x1bOP");  // F1
  launcher.read_until("[ESC] to return");
  launcher.read_until_quiet(QUIET_MS);
  const Memory help = memory_of(launcher);
  launcher.send("\x1b");
  launcher.read_until_quiet(QUIET_MS);
  launcher.send("\x1bx");  // Alt+X: the Exit pull-down, then "Exit - NO SAVE"
  launcher.read_until("NO SAVE");
  launcher.send("x");

  report("dialog --menu", dialog, std::nullopt);
  report("quandel", first, dialog);
  report("quandel after F1", help, dialog);
  fs::remove_all(dir);
  return 0;
}
