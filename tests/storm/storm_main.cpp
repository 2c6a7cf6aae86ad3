// The storm: seeded random input through the whole launcher on the fake
// back end, in working directories made from the demo menus with damaged
// and missing files, checked after every run of the launcher. A failure
// prints its seed and scripts; --replay runs that seed again.
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "storm/random.h"
#include "storm/script.h"
#include "storm/session.h"
#include "storm/workdir.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A run that neither waits nor ends (a loop without a wait) is stopped
// after this long.
constexpr unsigned WATCHDOG_SECONDS = 60;

// The defaults run seeds 1 to 100. A positive seconds takes the place of the seed count in main's
// loop.
struct Options {
  std::uint64_t from = 1;
  long seeds = 100;
  double seconds = 0;  // when set, seeds from `from` until the time is up
  bool replay = false;
  storm::Sources sources{QUANDEL_DEMO_DIR, QUANDEL_BUILT_HELP};
};

// What a failure prints: the seed, the directory and every run so far.
std::string report;

// Called from a signal handler and from the sanitizer's death callback, so it uses plain write
// instead of stdio, whose locks or buffers the interrupted code may hold. run_seed leaves report
// unchanged while the launcher runs, so the text is whole when the alarm strikes.
void print_report() {
  if (write(STDERR_FILENO, report.data(), report.size()) < 0) return;
}

// Prints and returns; ending the process is left to the sanitizer.
extern "C" void on_death() {
  static constexpr std::string_view what =
      "storm: the run above ended the process (sanitizer or signal)\n";
  print_report();
  if (write(STDERR_FILENO, what.data(), what.size()) < 0) return;
}

// _exit skips destructors and exit handlers, which must not run inside a signal handler. Status 3
// tells a hang from a failed check (1) and wrong usage (2).
extern "C" void on_alarm(int) {
  static constexpr std::string_view what =
      "storm: the run above made no progress (no wait) for a minute\n";
  print_report();
  if (write(STDERR_FILENO, what.data(), what.size()) < 0) _exit(3);
  _exit(3);
}

[[noreturn]] void usage(const char* why) {
  std::fprintf(stderr,
               "quandel_storm: %s\n"
               "usage: quandel_storm [--from SEED] [--seeds N | --seconds S] [--replay SEED]\n"
               "                     [--demo DIR] [--help-file FILE]\n",
               why);
  std::exit(2);
}

Options parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (i + 1 >= argc) usage("every option takes a value");
    const char* value = argv[++i];
    char* end = nullptr;
    if (arg == "--from" || arg == "--replay") {
      // Both options set the first seed, and the later one decides whether this is a replay:
      // "--replay 5 --from 9" is an ordinary storm from 9.
      o.from = std::strtoull(value, &end, 10);
      o.replay = arg == "--replay";
    } else if (arg == "--seeds") {
      o.seeds = std::strtol(value, &end, 10);
    } else if (arg == "--seconds") {
      o.seconds = std::strtod(value, &end);
    } else if (arg == "--demo") {
      o.sources.demo_dir = value;
      // A path must skip the number check below, where end would still be null.
      continue;
    } else if (arg == "--help-file") {
      o.sources.help_file = value;
      continue;
    } else {
      usage("unknown option");
    }
    // The whole value has to be a number: "abc" and an empty value leave end at the start, and
    // "12x" leaves it at the x.
    if (end == value || *end != '\0') usage("not a number");
  }
  // Done after the loop, so that a --seeds given after --replay does not count.
  if (o.replay) o.seeds = 1;
  return o;
}

// Runs one seed; false after printing what went wrong.
bool run_seed(std::uint64_t seed, const storm::Sources& sources, bool verbose,
              storm::Coverage& coverage) {
  // The damage to the directory, the number of runs and each plan come from this one generator, so
  // the seed with the same sources rebuilds the whole case.
  storm::Random random(seed);
  std::string dir = (fs::temp_directory_path() / "quandel-storm-XXXXXX").string();
  // mkdtemp writes the final name over the X characters in place, so from here on dir holds the
  // real path.
  if (mkdtemp(dir.data()) == nullptr) {
    std::perror("quandel_storm: mkdtemp");
    return false;
  }
  fs::create_directory(fs::path(dir) / "TMP");
  std::vector<std::string> notes;
  storm::prepare_dir(random, sources, dir, notes);
  report = "storm: seed " + std::to_string(seed) + " (replay: tools/storm.sh --replay " +
           std::to_string(seed) + ")\n  directory:";
  for (const std::string& note : notes) report += " " + note + ";";
  if (notes.empty()) report += " the demo menus as they are";
  report += "\n";
  // The runs share one directory, so a later run starts from the files an earlier one left. The
  // first failure ends the loop.
  const int runs = random.between(1, 3);
  bool ok = true;
  for (int run = 1; run <= runs && ok; ++run) {
    const storm::RunPlan plan = storm::make_plan(random);
    // The plan goes into the report before the run starts, since on_alarm and on_death can print
    // only what is already there.
    report += "  run " + std::to_string(run) + ": " + storm::describe_conditions(plan) +
              "\n    script: " + storm::describe(plan.events) + "\n";
    if (verbose) {
      std::fputs(report.c_str(), stdout);
      report.clear();
    }
    // Taken anew for each run, so that a file is compared with its state before this run and not
    // with the original demo.
    const storm::Snapshot before = storm::snapshot(dir);
    // The alarm covers the launcher alone; it is cancelled before the directory is checked.
    alarm(WATCHDOG_SECONDS);
    std::vector<std::string> problems = storm::run_launcher(plan, dir, coverage);
    alarm(0);
    const std::vector<std::string> file_problems =
        storm::check_dir(dir, before, (fs::path(dir) / "TMP").string());
    problems.insert(problems.end(), file_problems.begin(), file_problems.end());
    // check_dir accepts data files that were properly rewritten, so a locked run needs this strict
    // comparison as well.
    if (plan.locked && storm::snapshot(dir) != before)
      problems.push_back("the locked launcher changed a file");
    if (!problems.empty()) {
      report += "  problems:\n";
      for (const std::string& p : problems) report += "    " + p + "\n";
      std::fputs(report.c_str(), stderr);
      ok = false;
    }
  }
  std::error_code ignored;
  // The working directory may still be inside dir, so it is left before the removal. Errors are
  // ignored to keep cleanup from changing the result; a failed seed's directory goes too, as a
  // replay rebuilds it.
  fs::current_path(fs::temp_directory_path(), ignored);
  fs::remove_all(dir, ignored);
  return ok;
}

void print_counts(const char* title, const std::map<std::string, long>& counts) {
  std::printf("%s:", title);
  for (const auto& [name, n] : counts) std::printf(" %s %ld;", name.c_str(), n);
  std::printf("\n");
}

void print_summary(const Options& o, long seeds, double seconds, const storm::Coverage& c,
                   const std::set<std::string>& help_pages) {
  std::printf(
      "storm: %ld seeds from %llu, %ld runs, %ld events (%ld taken before the runs ended), %ld "
      "waits in %.1f s: %.1f seeds/s\n",
      seeds, static_cast<unsigned long long>(o.from), c.runs, c.events, c.events_taken, c.waits,
      seconds, seconds > 0 ? static_cast<double>(seeds) / seconds : 0.0);
  print_counts("endings", c.endings);
  print_counts("program results", c.program_results);
  std::vector<std::string> unseen;
  for (const std::string& page : help_pages) {
    const auto it = c.screens.find(page);
    if (it == c.screens.end()) unseen.push_back(page);
  }
  std::printf("screens: %zu of %zu help pages' screens waited on;",
              help_pages.size() - unseen.size(), help_pages.size());
  if (!unseen.empty()) {
    std::printf(" never:");
    for (const std::string& page : unseen) std::printf(" %s", page.c_str());
  }
  std::printf("\n");
  print_counts("waits per screen", c.screens);
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = parse(argc, argv);
#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_set_death_callback(on_death);
#endif
  // Must be in place before the first run sets an alarm: by default SIGALRM ends the process
  // without a report.
  std::signal(SIGALRM, on_alarm);
  storm::Coverage coverage;
  const Clock::time_point start = Clock::now();
  const auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
  long done = 0;
  for (std::uint64_t seed = options.from;; ++seed) {
    // The time is checked between seeds, so the last one may run past the limit.
    if (options.seconds > 0 ? elapsed() >= options.seconds : done >= options.seeds) break;
    // The first failing seed ends the storm with status 1 and no summary.
    if (!run_seed(seed, options.sources, options.replay, coverage)) return 1;
    ++done;
  }
  // The page list comes from the original help file in a fresh directory, as the copies used in
  // the runs may have been damaged or removed.
  std::string dir = (fs::temp_directory_path() / "quandel-storm-XXXXXX").string();
  if (mkdtemp(dir.data()) == nullptr) return 1;
  const std::set<std::string> pages = storm::help_pages(options.sources.help_file, dir);
  fs::current_path(fs::temp_directory_path());
  fs::remove_all(dir);
  print_summary(options, done, elapsed(), coverage, pages);
  return 0;
}
