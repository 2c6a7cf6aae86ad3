// The fake back end: everything in memory, input from a script, a clock that
// moves only when the program waits.
#include "platform/fake.h"

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <utility>

#include "platform/cp437.h"
#include "platform/dos_error.h"
#include "platform/drives.h"
#include "platform/utf8.h"
#include "platform/work_files.h"

namespace platform::fake {

namespace {

constexpr std::int64_t START_CLOCK_MS = 1705312800000;  // 2024-01-15 10:00:00 UTC
// Waits in a row that neither deliver nor move the clock before the fake
// declares the program stuck.
constexpr int STUCK_WAITS = 1000;

// One scripted input. is_key decides which fields count: key when true, otherwise col, row and
// button.
struct Event {
  std::int64_t delay = 0;  // after the previous event's arrival
  bool is_key = true;
  KeyCode key = 0;
  int col = 0, row = 0, button = 0;
};

RunScreen quiet_run_screen() {
  RunScreen s;
  s.alternate = ModeState::Set;
  s.cursor = TermPosition{};
  return s;
}

// Everything a test can set or read back, held in one object so that install() resets it all by
// assigning State{}. A new field therefore needs its starting value here. The live grid and
// cursor, video() and cursor(), lie outside it.
struct State {
  std::int64_t clock = START_CLOCK_MS;
  std::int64_t anchor = START_CLOCK_MS;  // when the head event's delay starts
  // The sum of the pauses since the last push: pause(100) twice before a key gives that key a
  // delay of 200.
  std::int64_t pending_pause = 0;
  std::deque<Event> script;
  bool mouse_available = true;
  int colours = 256;
  int rows = SCREEN_ROWS;
  Backend::MouseReports reports = Backend::MouseReports::None;
  int granted_before_failing = 0;
  int failing_allocations = 0;
  int allocation_requests = 0;
  DosVersion version;
  std::map<std::string, std::string, std::less<>> env;
  std::vector<Run> runs;
  std::function<ChildResult(const Run&)> on_run;
  RunScreen run_screen = quiet_run_screen();
  std::vector<std::string> pause_prompts;
  int beeps = 0;
  std::string out;
  int waits = 0;
  int stuck = 0;
  Grid shown{};
  Cursor shown_cursor;
};

State state;

bool on_grid(int col, int row) {
  return col >= 0 && col < SCREEN_COLS && row >= 0 && row < SCREEN_ROWS;
}

// Overwrites the delay the caller passed with the gathered pause. The anchor moves only for an
// empty script; with events queued, the delay has to run from the arrival of the one before.
void push(Event e) {
  if (state.script.empty()) state.anchor = state.clock;
  e.delay = state.pending_pause;
  state.pending_pause = 0;
  state.script.push_back(e);
}

class FakeBackend final : public Backend {
 public:
  void pump_input() override {}

  void wait_input(std::int64_t deadline_ms, WaitKind kind) override {
    // Copied before anything is delivered, so the copy holds what the program had drawn on
    // entering the wait, even when the wait ends in a throw.
    state.shown = video();
    state.shown_cursor = cursor();
    ++state.waits;
    const std::int64_t before = state.clock;
    if (state.script.empty()) {
      if (kind == WaitKind::Idle) throw OutOfInput{screen_text()};
      advance_to(deadline_ms);
    } else if (const std::int64_t due = state.anchor + state.script.front().delay;
               due <= deadline_ms) {
      // An event already overdue leaves the clock alone, and the next delay runs from the actual
      // delivery: due at 1000 but taken at 1200, it lets a follower with a delay of 50 arrive at
      // 1250.
      advance_to(due);
      const Event e = state.script.front();
      state.script.pop_front();
      state.anchor = state.clock;
      state.stuck = 0;
      if (e.is_key) {
        deliver_key(e.key);
      } else {
        deliver_pointer(e.col, e.row, e.button);
      }
      // A delivery is progress even when the clock stood still, so it skips the stuck count below.
      return;
    } else {
      advance_to(deadline_ms);
    }
    // Any movement of the clock starts the count again; the throw comes on the 1000th fruitless
    // wait in a row.
    state.stuck = state.clock == before ? state.stuck + 1 : 0;
    if (state.stuck >= STUCK_WAITS) throw OutOfInput{screen_text()};
  }

  void invalidate_screen() override {}
  int shown_rows() override { return state.rows; }
  std::int64_t now_ms() override { return state.clock; }

  LocalTime local_time() override {
    std::int64_t whole = state.clock / 1000;
    // Division truncates towards zero: -1 ms gives 0 with remainder -1, and the decrement makes it
    // second -1, 23:59:59 on 31 December 1969.
    if (state.clock % 1000 < 0) --whole;  // floor, for times before 1970
    const auto seconds = static_cast<time_t>(whole);
    struct tm tm {};
    // UTC keeps the result independent of the time zone of the machine running the tests.
    gmtime_r(&seconds, &tm);
    return LocalTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_wday,
                     tm.tm_hour,        tm.tm_min,     tm.tm_sec};
  }

  void beep() override { ++state.beeps; }

  // The size asked for is ignored. Grants are used up first, then failures, then all is granted
  // again: after fail_allocations(2, 1) the first request succeeds, the second and third fail and
  // the fourth succeeds.
  bool memory_available(std::size_t) override {
    ++state.allocation_requests;
    if (state.granted_before_failing > 0) {
      --state.granted_before_failing;
    } else if (state.failing_allocations > 0) {
      --state.failing_allocations;
      set_last_error(DOS_NOT_ENOUGH_MEMORY);
      return false;
    }
    return true;
  }

  bool mouse_available() override { return state.mouse_available; }
  void set_mouse_reports(MouseReports reports) override { state.reports = reports; }
  int colour_count() override { return state.colours; }
  DosVersion dos_version() override { return state.version; }

  std::optional<std::string> get_env(std::string_view name) override {
    const auto it = state.env.find(name);
    if (it == state.env.end()) return std::nullopt;
    return it->second;
  }

  std::vector<std::string> environment() override {
    std::vector<std::string> all;
    for (const auto& [name, value] : state.env) all.push_back(name + "=" + value);
    return all;
  }

  void write_stdout(std::string_view text) override { state.out += text; }
  [[noreturn]] void exit_program(int code) override { throw Ended{code}; }

  ChildResult run_program(const std::string& host_path, const std::vector<std::string>& argv,
                          const std::vector<std::string>* env) override {
    // Of the environment only its presence is kept; record() fills in the empty cwd.
    return record(Run{host_path, argv, {}, env != nullptr, {}});
  }

  ChildResult run_logged(const std::string& host_path, const std::vector<std::string>& argv,
                         const std::string& log_path) override {
    return record(Run{host_path, argv, {}, false, log_path});
  }

  bool program_left_output() override { return output_left(state.run_screen); }
  void show_pause_prompt(std::string_view text) override { state.pause_prompts.emplace_back(text); }

 private:
  // The run is stored before the action is called, so an action that looks at runs() finds the
  // current run last. If the directory cannot be read, cwd stays empty.
  static ChildResult record(Run run) {
    std::array<char, 4096> dir{};
    if (getcwd(dir.data(), dir.size()) != nullptr) run.cwd = dir.data();
    state.runs.push_back(std::move(run));
    if (state.on_run) return state.on_run(state.runs.back());
    return ChildResult{};
  }

  static void advance_to(std::int64_t t) {
    if (t > state.clock) state.clock = t;
  }
};

FakeBackend fake_backend;

}  // namespace

void install(const std::string& root_dir) {
  state = State{};
  install_backend(fake_backend);
  video().fill(make_cell(' ', 0x07));
  cursor() = Cursor{};
  set_drive_root(2, root_dir);  // C: is the test's directory, not "/"
  set_work_dir({});
  // Relative host paths and the cwd of recorded runs depend on this directory, so a failure stops
  // the process rather than letting a test work somewhere else.
  if (chdir(root_dir.c_str()) != 0) {
    std::fprintf(stderr, "fake: cannot enter %s\n", root_dir.c_str());
    std::abort();
  }
}

// May also set the clock back. The anchor moves along, so a waiting head event with a delay of 500
// becomes due 500 ms after the new time.
void set_clock(std::int64_t epoch_ms) {
  state.clock = epoch_ms;
  state.anchor = epoch_ms;
}
std::int64_t clock() {
  return state.clock;
}

void push_key(KeyCode key) {
  push(Event{0, true, key, 0, 0, 0});
}
void push_text(std::string_view chars) {
  // Without the cast, a code page 437 byte such as 0x84 would become -124 where char is signed,
  // instead of key 132.
  for (const char c : chars) push_key(static_cast<unsigned char>(c));
}
void pause(std::int64_t ms) {
  state.pending_pause += ms;
}
void push_pointer(int col, int row, int pressed_button) {
  push(Event{0, false, 0, col, row, pressed_button});
}
void click(int col, int row) {
  push_pointer(col, row, MOUSE_LEFT);
}
void right_click(int col, int row) {
  push_pointer(col, row, MOUSE_RIGHT);
}
void move_pointer(int col, int row) {
  push_pointer(col, row, 0);
}
std::size_t pending_events() {
  return state.script.size();
}

void set_mouse_available(bool available) {
  state.mouse_available = available;
}
void set_colour_count(int colours) {
  state.colours = colours;
}
void set_shown_rows(int rows) {
  state.rows = rows;
}
Backend::MouseReports mouse_reports() {
  return state.reports;
}
// Replaces an earlier setting rather than adding to it; with n at 0 both counters are cleared,
// whatever after says.
void fail_allocations(int n, int after) {
  state.failing_allocations = n;
  state.granted_before_failing = n > 0 ? after : 0;
}
int allocation_requests() {
  return state.allocation_requests;
}
void set_dos_version(int major, int minor) {
  state.version = DosVersion{major, minor};
}
void set_env(const std::string& name, const std::string& value) {
  state.env[name] = value;
}
void unset_env(const std::string& name) {
  state.env.erase(name);
}

const std::vector<Run>& runs() {
  return state.runs;
}
// An empty function brings back the default result, since record() tests for one before calling.
void on_run(std::function<ChildResult(const Run&)> action) {
  state.on_run = std::move(action);
}
void set_run_screen(const RunScreen& screen) {
  state.run_screen = screen;
}
const std::vector<std::string>& pause_prompts() {
  return state.pause_prompts;
}

int beep_count() {
  return state.beeps;
}
std::string stdout_text() {
  return state.out;
}
int waits() {
  return state.waits;
}

std::string screen_text() {
  std::string text;
  for (int row = 0; row < SCREEN_ROWS; ++row) {
    for (int col = 0; col < SCREEN_COLS; ++col) {
      append_utf8(text,
                  cp437_to_unicode(static_cast<std::uint8_t>(video()[row * SCREEN_COLS + col])));
    }
    text += '\n';
  }
  return text;
}

std::string row_text(int row) {
  if (!on_grid(0, row)) return {};
  std::string text;
  for (int col = 0; col < SCREEN_COLS; ++col) text += char_at(col, row);
  return text;
}

// A cell keeps its attribute in the high byte and its character in the low one: 0x0741 gives 0x07
// here and 'A' from char_at().
std::uint8_t attr_at(int col, int row) {
  if (!on_grid(col, row)) return 0;
  return static_cast<std::uint8_t>(video()[row * SCREEN_COLS + col] >> 8);
}

char char_at(int col, int row) {
  if (!on_grid(col, row)) return 0;
  return static_cast<char>(video()[row * SCREEN_COLS + col] & 0xFF);
}

// Refers to the live copy, which the next wait overwrites. Before the first wait its cells are
// zero, not the spaces install() puts in video().
const Grid& shown_grid() {
  return state.shown;
}
const Cursor& shown_cursor() {
  return state.shown_cursor;
}

}  // namespace platform::fake
