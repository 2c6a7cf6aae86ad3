#pragma once
// One run of the whole launcher on the fake back end under storm
// conditions (memory that runs short, saves that fail, programs with every
// kind of result, a swap file that goes missing), and what went wrong in
// it: a stuck wait, a wrong exit code, the user's screen or the mouse not
// given back at the end.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "storm/random.h"
#include "storm/script.h"

namespace storm {

struct RunPlan {
  std::vector<Event> events;
  enum class Memory { Plenty, OneRefused, RunsOut, Scarce };
  Memory memory = Memory::Plenty;
  int refused_at = 0;          // OneRefused, RunsOut: the allocation (1-based) refused first
  int scarce_percent = 0;      // Scarce: the chance that any allocation is refused
  int save_fault_percent = 0;  // the chance that any call of a save fails
  std::string tmp;             // TMP; empty: not set
  int lost_swap_percent = 0;   // the chance that a program run removes the swap file
  // The chance that a program run rewrites a menu file, as another launcher
  // or an editor would while this one runs.
  int edit_percent = 0;
  bool locked = false;       // the launcher runs locked: no file may change
  long sigterm_at_wait = 0;  // SIGTERM arrives in this wait (1-based); 0: never
  bool mouse = true;
  int colours = 256;
  std::uint64_t seed = 0;  // the run's own random source
};

RunPlan make_plan(Random& random);
// The conditions in one line ("memory runs out at 12, TMP=C:\TMP, ...").
std::string describe_conditions(const RunPlan& plan);

// What the storm saw: the screens (the help topic of each wait; " (help)"
// while the help viewer shows it) and how programs and runs ended.
struct Coverage {
  std::map<std::string, long> screens;
  std::map<std::string, long> endings;
  std::map<std::string, long> program_results;
  long waits = 0;
  long events = 0;        // scripted
  long events_taken = 0;  // taken by the launcher before it ended
  long runs = 0;
};

// The pages of the help file (loaded in dir, which the fake is installed in).
std::set<std::string> help_pages(const std::string& help_file, const std::string& dir);

// Runs the launcher in dir (the fake installed afresh there) until it ends
// or its input is used up, then ends it as SIGTERM does. The problems found.
std::vector<std::string> run_launcher(const RunPlan& plan, const std::string& dir,
                                      Coverage& coverage);

}  // namespace storm
