#pragma once
// What a back end provides, and how it hands input to the shared keyboard
// buffer and mouse driver. platform.cpp forwards the calls of platform.h here.
#include "platform/platform.h"

namespace platform {

class Backend {
 public:
  virtual ~Backend() = default;
  // Reads input that has already arrived, without blocking, and delivers it.
  virtual void pump_input() = 0;
  // Shows the grid and cursor, then blocks until input or the deadline.
  virtual void wait_input(std::int64_t deadline_ms, WaitKind kind) = 0;
  virtual void invalidate_screen() = 0;
  virtual int shown_rows() = 0;
  virtual std::int64_t now_ms() = 0;
  virtual LocalTime local_time() = 0;
  virtual void beep() = 0;
  virtual bool memory_available(std::size_t bytes) = 0;
  virtual bool mouse_available() = 0;
  // Which pointer reports the terminal should send: 0 none, presses only, or
  // presses and motion.
  enum class MouseReports { None, Presses, Motion };
  virtual void set_mouse_reports(MouseReports reports) = 0;
  virtual int colour_count() = 0;
  virtual DosVersion dos_version() = 0;
  virtual std::optional<std::string> get_env(std::string_view name) = 0;
  virtual std::vector<std::string> environment() = 0;
  virtual void write_stdout(std::string_view text) = 0;
  [[noreturn]] virtual void exit_program(int code) = 0;
  virtual ChildResult run_program(const std::string& host_path,
                                  const std::vector<std::string>& argv,
                                  const std::vector<std::string>* env) = 0;
  virtual ChildResult run_logged(const std::string& host_path, const std::vector<std::string>& argv,
                                 const std::string& log_path) = 0;
  virtual bool program_left_output() = 0;
  virtual void show_pause_prompt(std::string_view text) = 0;
};

// The start-up every back end goes through: makes the back end current (it
// must outlive its use), resets the keyboard buffer, the mouse driver and
// the last error, and sets up the drive table from the back end's
// environment (load_drives_from_env).
void install_backend(Backend& backend);
Backend& backend();

// Input that a back end has decoded.
void deliver_key(KeyCode key);
// The real pointer: 0-based cell, which button went down (0 none, MOUSE_LEFT
// or MOUSE_RIGHT) or a motion. The driver turns it into a DOS-style event.
void deliver_pointer(int col, int row, int pressed_button);

}  // namespace platform
