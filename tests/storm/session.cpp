// Running the launcher once under a storm's conditions.
#include "storm/session.h"

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>

#include "fixture/pass_through.h"
#include "help/help_file.h"
#include "help/help_viewer.h"
#include "menudata/menu_state.h"
#include "platform/dos_error.h"
#include "platform/fake.h"
#include "platform/save_file.h"
#include "shell/program_state.h"
#include "shell/startup.h"

namespace storm {

namespace {

namespace fake = platform::fake;
namespace fs = std::filesystem;

// Thrown when a run waits far more often than its input explains.
struct Stuck {};

// Set while a program run has just lost the swap file and the launcher has
// not waited since: a launcher that ends then has lost its screen image
// with it (the terminal's alternate screen still gives the user's back).
struct SwapLoss {
  // Read once, after the run: it excuses a user's screen that is not back when the launcher ended
  // before its next wait.
  bool just_lost = false;
};

// In front of the fake: counts the waits, notes the screen of each, and
// refuses memory now and then when memory is scarce.
class Watch final : public fixture::PassThrough {
 public:
  // PassThrough is handed the back end current at construction, so a Watch must be built after
  // fake::install. Its own Random keeps memory refusals from shifting the draws that decide
  // program results and save faults.
  Watch(long most_waits, long sigterm_at, int scarce_percent, std::uint64_t seed,
        Coverage& coverage, SwapLoss& loss)
      : PassThrough(platform::backend()),
        most_waits_(most_waits),
        sigterm_at_(sigterm_at),
        scarce_percent_(scarce_percent),
        random_(seed),
        coverage_(coverage),
        loss_(loss) {}

  void wait_input(std::int64_t deadline_ms, platform::WaitKind kind) override {
    // Counting comes first, so the first wait is number 1. run_launcher sets the limit: 100 events
    // with 190 s of pauses give 2000 + 4000 + 570 = 6570, and wait 6571 throws.
    if (++waits_ > most_waits_) throw Stuck{};
    loss_.just_lost = false;
    // A plan without SIGTERM holds 0 here, which a count starting at 1 cannot equal. Waits made
    // inside the handler have higher numbers, so the test does not match again.
    if (waits_ == sigterm_at_) {
      // As the terminal does: the handler runs in the wait, whatever is
      // open, and its own waits do not call it again.
      ++coverage_.endings["SIGTERM in a wait"];
      shell::exit_on_signal(SIGTERM);
    }
    ++coverage_.waits;
    // The name becomes the key in coverage.screens. print_summary looks pages up by their exact
    // name, so "X (help)" does not count as having waited on page X itself.
    std::string screen(help::topic_to_show());
    if (screen.empty()) screen = "(no topic)";
    const platform::Grid& grid = platform::video();
    // A blank cell counts here only with attribute 0; blanks in another attribute leave the
    // topic's name in place.
    if (std::all_of(grid.begin(), grid.end(),
                    [](platform::Cell c) { return c == platform::make_cell(' ', 0); }))
      screen = "(screen blanked)";
    if (help::help_state.viewer_busy > 0) screen += " (help)";
    ++coverage_.screens[screen];
    PassThrough::wait_input(deadline_ms, kind);
  }

  bool memory_available(std::size_t bytes) override {
    // The percentage is tested first, so a plan without scarcity draws nothing. A refusal also
    // sets the DOS error, so that a caller asking for the reason finds lack of memory.
    if (scarce_percent_ > 0 && random_.chance(scarce_percent_)) {
      platform::set_last_error(platform::DOS_NOT_ENOUGH_MEMORY);
      return false;
    }
    return PassThrough::memory_available(bytes);
  }

 private:
  long most_waits_;
  long sigterm_at_;
  long waits_ = 0;
  int scarce_percent_;
  Random random_;
  Coverage& coverage_;
  SwapLoss& loss_;
};

// What a program run gives: a normal end with 0 or another code, an end by
// a signal, or a program that cannot be started; sometimes the swap file
// is lost meanwhile.
platform::ChildResult program_result(Random& r, const RunPlan& plan, const std::string& dir,
                                     Coverage& coverage, SwapLoss& loss) {
  // Losing the swap file and editing a menu are drawn apart from each other and from the result
  // below, so one program may do both and still exit with 0.
  if (r.chance(plan.lost_swap_percent)) {
    loss.just_lost = true;
    // The search goes into subdirectories because the swap file may lie in dir/TMP as well as in
    // dir itself.
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      if (entry.path().filename().string().starts_with("QXMENU~~.")) fs::remove(entry.path());
    }
    ++coverage.program_results["swap file lost"];
  }
  if (r.chance(plan.edit_percent)) {
    static constexpr const char* menus[] = {"QXAPPS.OPT", "QXUTIL.OPT", "QXGAME.OPT"};
    // Opening for output empties the menu file, or creates it if it is missing. The temporary
    // stream closes at the end of the statement, so the bytes are written out before the launcher
    // resumes.
    std::ofstream(fs::path(dir) / r.pick<const char*>(menus), std::ios::binary)
        << "QX40OPTEdited meanwhile\nEDIT\n\n\n";
    ++coverage.program_results["a menu file edited meanwhile"];
  }
  using End = platform::ChildResult::End;
  // One roll picks the result: 0 to 39 exits with 0, 40 to 59 with another code, 60 to 74 ends by
  // a signal, and 75 to 99 does not start.
  const int kind = r.below(100);
  if (kind < 40) {
    ++coverage.program_results["exit 0"];
    return {End::Exited, 0};
  }
  if (kind < 60) {
    ++coverage.program_results["exit code"];
    return {End::Exited, r.between(1, 255)};
  }
  if (kind < 75) {
    ++coverage.program_results["signal"];
    static constexpr int signals[] = {SIGSEGV, SIGINT, SIGKILL, SIGTERM, SIGABRT, SIGHUP};
    return {End::Signaled, r.pick<int>(signals)};
  }
  ++coverage.program_results["not started"];
  static constexpr int errors[] = {1, 2, 5, 8, 11};
  return {End::NotStarted, r.pick<int>(errors)};
}

// The user's screen before the launcher starts.
platform::Grid user_screen() {
  // The same pattern comes out of each call, so run_launcher can build it once to set the screen
  // and again to compare. As no cell is blank, a merely cleared screen cannot pass for it.
  platform::Grid grid{};
  for (std::size_t i = 0; i < grid.size(); ++i)
    grid[i] = platform::make_cell(static_cast<std::uint8_t>('a' + i % 26), 0x07);
  return grid;
}

// How the run ended: its exit code, or none when its input was used up.
struct Ending {
  bool ended = false;
  int code = 0;
};

}  // namespace

// The draws come from the caller's generator in a fixed order. Adding, removing or moving one
// changes what an existing seed replays.
RunPlan make_plan(Random& r) {
  RunPlan plan;
  plan.events = make_script(r, r.between(30, 400));
  // Rolls 0 to 5 refuse one allocation, 6 to 9 run out, 10 to 15 make memory scarce, and the other
  // 84 leave it plenty.
  const int memory = r.below(100);
  if (memory < 6) {
    plan.memory = RunPlan::Memory::OneRefused;
    plan.refused_at = r.between(1, 30);
  } else if (memory < 10) {
    plan.memory = RunPlan::Memory::RunsOut;
    plan.refused_at = r.between(1, 40);
  } else if (memory < 16) {
    plan.memory = RunPlan::Memory::Scarce;
    plan.scarce_percent = r.between(2, 15);
  }
  if (r.chance(10)) plan.save_fault_percent = r.between(5, 40);
  // From 35 up, TMP stays empty and run_launcher does not set it. run_seed creates a TMP
  // directory, but not NOWHERE.
  const int tmp = r.below(100);
  if (tmp < 20) {
    plan.tmp = "C:\\TMP";
  } else if (tmp < 30) {
    plan.tmp = "C:\\NOWHERE";
  } else if (tmp < 35) {
    plan.tmp = "TMP";
  }
  if (r.chance(5)) plan.lost_swap_percent = 50;
  plan.locked = r.chance(10);
  // A locked run gets no edits, because run_seed blames the launcher for any file that changed in
  // it.
  if (!plan.locked && r.chance(15)) plan.edit_percent = r.between(20, 100);
  // The range reaches twice the number of events, so the chosen wait may lie beyond the last one
  // made; the signal then does not arrive and the run ends in another way.
  if (r.chance(10)) plan.sigterm_at_wait = r.between(1, 2 * static_cast<int>(plan.events.size()));
  plan.mouse = !r.chance(10);
  plan.colours = r.chance(10) ? 2 : 256;
  // run_launcher draws from a generator of its own made from this seed, so however many draws a
  // run uses, the next plan of the same storm seed stays the same.
  plan.seed = r.next();
  return plan;
}

// Memory, TMP and the event count are named each time, the rest only where it departs from the
// default: a default plan with 30 events gives "memory plenty, TMP unset, 30 events".
std::string describe_conditions(const RunPlan& plan) {
  std::string text;
  switch (plan.memory) {
    case RunPlan::Memory::Plenty:
      text = "memory plenty";
      break;
    case RunPlan::Memory::OneRefused:
      text = "allocation " + std::to_string(plan.refused_at) + " refused";
      break;
    case RunPlan::Memory::RunsOut:
      text = "memory runs out at allocation " + std::to_string(plan.refused_at);
      break;
    case RunPlan::Memory::Scarce:
      text = "each allocation refused at " + std::to_string(plan.scarce_percent) + "%";
      break;
  }
  if (plan.save_fault_percent > 0)
    text += ", each save call fails at " + std::to_string(plan.save_fault_percent) + "%";
  text += plan.tmp.empty() ? ", TMP unset" : ", TMP=" + plan.tmp;
  if (plan.lost_swap_percent > 0) text += ", programs lose the swap file";
  if (plan.edit_percent > 0)
    text += ", programs edit a menu file at " + std::to_string(plan.edit_percent) + "%";
  if (plan.locked) text += ", locked";
  if (plan.sigterm_at_wait > 0) text += ", SIGTERM in wait " + std::to_string(plan.sigterm_at_wait);
  if (!plan.mouse) text += ", no mouse";
  if (plan.colours < 8) text += ", no colours";
  return text + ", " + std::to_string(plan.events.size()) + " events";
}

std::set<std::string> help_pages(const std::string& help_file, const std::string& dir) {
  fs::copy_file(help_file, fs::path(dir) / help::HELP_FILE, fs::copy_options::overwrite_existing);
  shell::reset_program_state();
  fake::install(dir);
  help::load_help(help::HELP_FILE);
  std::set<std::string> pages;
  // Entries without a name are skipped. The names are copied into strings, so the set stays valid
  // after the reset below.
  for (const help::HelpTopic& page : help::help_state.help_topics)
    if (page.name[0] != '\0') pages.insert(page.name.data());
  shell::reset_program_state();
  return pages;
}

std::vector<std::string> run_launcher(const RunPlan& plan, const std::string& dir,
                                      Coverage& coverage) {
  std::vector<std::string> problems;
  // The reset and the fresh fake come first, because the lock, mouse, colours and TMP are then set
  // on the state they leave.
  shell::reset_program_state();
  fake::install(dir);
  menudata::menu_state.locked = plan.locked;
  fake::set_mouse_available(plan.mouse);
  fake::set_colour_count(plan.colours);
  if (!plan.tmp.empty()) fake::set_env("TMP", plan.tmp);
  Random random(plan.seed);
  SwapLoss loss;
  fake::on_run([&](const fake::Run&) { return program_result(random, plan, dir, coverage, loss); });
  if (plan.save_fault_percent > 0) {
    platform::set_save_probe(
        [&](platform::SaveCall) { return random.chance(plan.save_fault_percent) ? EIO : 0; });
  }
  platform::video() = user_screen();
  // The second argument is how many allocations succeed first: refused_at 12 lets 11 through and
  // refuses the 12th. RunsOut differs by a count so large that refusals go on to the end.
  if (plan.memory == RunPlan::Memory::OneRefused) fake::fail_allocations(1, plan.refused_at - 1);
  if (plan.memory == RunPlan::Memory::RunsOut) fake::fail_allocations(1 << 30, plan.refused_at - 1);
  push_script(plan.events);
  // Taken from the fake and not from the plan, since a double click is queued as two presses.
  const std::size_t events_pushed = fake::pending_events();
  coverage.events += static_cast<long>(plan.events.size());

  // Every event is taken in a wait; error boxes, the clock's seconds during
  // pauses and the blanker add a bounded number more.
  const long most_waits = 2000 + 40 * static_cast<long>(plan.events.size()) +
                          3 * static_cast<long>(pause_ms(plan.events) / 1000);
  Ending ending;
  {
    // One Watch spans both attempts below, so the limit on waits covers running and ending
    // together. The block removes it before the final checks.
    Watch watch(most_waits, plan.sigterm_at_wait, plan.scarce_percent, random.next(), coverage,
                loss);
    // The launcher leaves f by an exception: Ended carries its exit code, while OutOfInput with an
    // empty queue is normal and leaves ending unset for the SIGTERM step.
    const auto attempt = [&](auto&& f, const char* when) {
      try {
        f();
      } catch (const fake::Ended& e) {
        ending = {true, e.code};
      } catch (const fake::OutOfInput&) {
        if (fake::pending_events() > 0)
          problems.push_back(std::string("the launcher stopped taking input ") + when + " with " +
                             std::to_string(fake::pending_events()) + " events left");
      } catch (const Stuck&) {
        problems.push_back(std::string("more than ") + std::to_string(most_waits) + " waits " +
                           when);
      }
    };
    attempt([] { shell::run(); }, "while running");
    // Input used up without a problem leads here. The handler must then throw Ended; returning, or
    // asking for more input, leaves ending unset and is reported.
    if (!ending.ended && problems.empty()) {
      ++coverage.endings["input used up, ended as by SIGTERM"];
      attempt([] { shell::exit_on_signal(SIGTERM); }, "while ending");
      if (!ending.ended && problems.empty()) problems.push_back("SIGTERM did not end it");
    } else if (ending.ended) {
      ++coverage.endings["exit code " + std::to_string(ending.code)];
    }
  }
  // Both callbacks hold references to locals of this function, so they must be taken out before it
  // returns.
  platform::set_save_probe({});
  fake::on_run({});
  // The comparison guards an unsigned subtraction, which would wrap to a huge number if more
  // events were pending than were pushed.
  coverage.events_taken += static_cast<long>(
      fake::pending_events() <= events_pushed ? events_pushed - fake::pending_events() : 0);
  ++coverage.runs;
  // A run that got stuck or never ended has no final state to judge. Past this point ending.ended
  // is true.
  if (!problems.empty()) return problems;

  const bool short_of_memory = plan.memory != RunPlan::Memory::Plenty;
  // Code 128 + SIGTERM is accepted for any plan, as each run may be ended that way; the no-memory
  // code passes only if the plan limited memory.
  if (ending.code != 0 && ending.code != 128 + SIGTERM &&
      !(ending.code == shell::EXIT_NO_MEMORY && short_of_memory))
    problems.push_back("exit code " + std::to_string(ending.code));
  if (platform::video() != user_screen() && !(ending.ended && loss.just_lost))
    problems.push_back("the user's screen is not back after exit code " +
                       std::to_string(ending.code) + "; the screen:\n" + fake::screen_text());
  if (fake::mouse_reports() != platform::Backend::MouseReports::None)
    problems.push_back("the mouse still reports");
  if (platform::cursor_hidden(platform::cursor().shape)) problems.push_back("the cursor is hidden");
  return problems;
}

}  // namespace storm
