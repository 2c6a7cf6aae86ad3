#pragma once
// The terminal back end: an object on the input and output descriptors of
// one terminal. It takes the terminal over, shows the grid at every wait,
// decodes what the user types, hands the terminal to a child program and
// takes it back, and gives everything back at the end. Its members are
// defined by concern:
//   terminal.cpp        start and end, the services that need no terminal
//   terminal_modes.cpp  the modes it sets and resets, raw mode, the size
//   screen_present.cpp  sending the grid
//   input_wait.cpp      reading, decoding and waiting; signals that arrived
//   child.cpp           running a program on the terminal, or away from it
//                       with its output logged
#include <termios.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/decoder.h"
#include "platform/encoder.h"
#include "platform/run_screen.h"
#include "platform/termcaps.h"

namespace platform {

// What the terminal is: its capabilities (utf8 decided from the locale),
// whether its pointer is used, and how its keys are decoded.
struct TerminalSetup {
  Caps caps;
  bool mouse = false;
  bool centre = true;  // a larger terminal shows the grid centred, not in its corner
  DecoderOptions decoder;
};

class Terminal final : public Backend {
 public:
  Terminal(int in_fd, int out_fd, TerminalSetup setup);

  // Raw mode, the window size and the modes; what a fatal signal restores
  // is prepared first.
  void start();
  // Everything start switched on, off again in reverse order, the alternate
  // screen left, input still arriving dropped, the original settings
  // restored. Once, and only after start.
  void restore();

  void pump_input() override { pump(true); }
  void wait_input(std::int64_t deadline_ms, WaitKind kind) override;
  void invalidate_screen() override { forget_picture(picture_); }
  int shown_rows() override { return rows_ >= SCREEN_ROWS ? SCREEN_ROWS : SCREEN_ROWS - 1; }
  std::int64_t now_ms() override;
  LocalTime local_time() override;
  void beep() override { write_all(caps_.bel); }
  bool memory_available(std::size_t) override { return true; }
  bool mouse_available() override { return mouse_; }
  int colour_count() override { return caps_.colors; }
  void set_mouse_reports(MouseReports reports) override;
  DosVersion dos_version() override { return {}; }
  std::optional<std::string> get_env(std::string_view name) override;
  std::vector<std::string> environment() override;
  void write_stdout(std::string_view text) override { write_all(text); }
  [[noreturn]] void exit_program(int code) override;
  ChildResult run_program(const std::string& host_path, const std::vector<std::string>& argv,
                          const std::vector<std::string>* env) override;
  ChildResult run_logged(const std::string& host_path, const std::vector<std::string>& argv,
                         const std::string& log_path) override;
  bool program_left_output() override { return output_left(run_screen_); }
  void show_pause_prompt(std::string_view text) override;

 private:
  // terminal_modes.cpp
  void write_all(std::string_view bytes);
  // Before the first frame: asks the terminal whether it repeats other
  // characters than ASCII (REP), and the input modes' states, so that they
  // can be set back as they were; a terminal that answered nothing to
  // mark_saved_cursor is not asked again.
  void learn_terminal();
  // The modes the launcher wants; on start (first) those whose state the
  // terminal did not tell are saved for restoring too.
  std::string enter_modes(bool first) const;
  // After a program that may have left the alternate screen: asks the
  // terminal where it is and where its cursor is (run_screen_), and where
  // it is not known to be there, has the switch back made before the next
  // frame (switch_screen_back), so that a pause prompt comes first. True
  // when the terminal has left it, so that nothing the launcher drew is on
  // the screen any more.
  bool return_to_alternate_screen();
  void switch_screen_back();
  // Before the alternate screen is entered at start: learns where the
  // user's cursor is and, where the terminal says, moves it to the place
  // that entering the alternate screen saves (RunScreen::saved_cursor).
  void mark_saved_cursor();
  // Everything enter_modes switched on, off again in reverse order;
  // leave_screen also leaves the alternate screen.
  std::string leave_modes(bool leave_screen) const;
  // What a fatal signal writes: leave_modes(true), and the user's cursor put
  // back without asking where the terminal left it.
  std::string fatal_reset() const;
  void read_window_size();
  void set_raw(bool raw);
  // At the end: reads and discards input until the terminal answers a
  // query sent after everything else (at most 200 ms), so that no report
  // sent before "reports off" is left for the shell; the user's cursor goes
  // back from where the launcher moved it.
  void drain_input();

  // screen_present.cpp
  // Below 80x24 the grid is not shown and the launcher waits.
  bool too_small() const;
  // The grid's rows the terminal shows: 25, or 24 without the clock line.
  int shown_rows() const;
  // Where the grid is on the terminal at its present size.
  Placement placement() const { return place_grid(cols_, rows_, centre_); }
  void present();

  // input_wait.cpp
  // Reads what input is there without blocking and decodes it.
  void read_input(std::vector<InputEvent>& events);
  // Reads what input is there without blocking and hands it on; returns
  // how many keys and pointer events were delivered (dropped while the
  // window is too small).
  int pump(bool deliver_events);
  // A key or pointer event to the program; false for anything else (the
  // terminal's replies).
  bool deliver(const InputEvent& e);
  // Reads input until the terminal's device attributes arrive (the answer
  // to the last of the queries just sent) or limit_ms pass, and returns the
  // mode and cursor reports that came first. Keys and pointer events typed
  // meanwhile are delivered as usual, or dropped without deliver_events.
  struct Replies {
    std::vector<InputEvent> reports;
    bool answered = false;  // the device attributes came
  };
  Replies await_replies(std::int64_t limit_ms, bool deliver_events = true);
  void service_signals();
  // Before a child runs: drops the input that has arrived and the rest of a
  // key sequence or mouse report that has begun arriving, waiting for
  // nothing else.
  void drop_input_before_child();
  // SIGTERM, SIGHUP, SIGINT and a vanished terminal (as SIGHUP) end the
  // program as an exit does, with 128 + the signal's number.
  void terminate(int signal);

  // child.cpp
  void take_terminal_back();

  int in_fd_;
  int out_fd_;
  termios original_{};
  termios raw_{};
  bool started_ = false;
  bool restored_ = false;
  bool gone_ = false;  // the terminal hung up: nothing more is written or read
  Caps caps_;
  TermPicture picture_;
  int cols_ = 80;
  int rows_ = 25;
  bool too_small_shown_ = false;
  bool mouse_ = false;
  bool centre_ = true;
  MouseReports reports_ = MouseReports::None;
  // The input modes' states as the terminal told them at start (Unknown:
  // saved and restored instead), in the order of the modes' table.
  std::array<ModeState, 3> input_modes_{};
  bool shape_used_ = false;  // a cursor shape was sent, so it is reset at the end
  // The user's cursor before start; put back at the end.
  std::optional<TermPosition> user_cursor_;
  // Where the launcher moved the user's cursor before the alternate screen
  // saved it; none when the user's cursor is not known (it was not moved).
  std::optional<TermPosition> saved_cursor() const;
  bool silent_ = false;             // answered nothing when asked where its cursor was
  TermPosition run_start_;          // where the cursor was put for the last program
  RunScreen run_screen_;            // what the terminal said after it
  bool alternate_pending_ = false;  // the switch back waits for the next frame
  bool prompt_held_ = false;        // a pause prompt is shown until the next key
  DecoderOptions decoder_options_;
  Decoder decoder_;
};

// The sequence that asks the terminal for those pointer reports.
std::string mouse_sequence(Backend::MouseReports reports);

// Monotonic milliseconds, for durations that must not follow clock changes.
std::int64_t monotonic_ms();

}  // namespace platform
