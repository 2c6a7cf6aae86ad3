#pragma once
// The host services the launcher is written against: the video grid, the
// cursor, the keyboard buffer, the mouse driver, the clock, sound, the
// environment, running a program and ending the process. Every call goes to
// the installed back end (the terminal, or the fake one in tests).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keys.h"

namespace platform {

inline constexpr int SCREEN_COLS = 80;
inline constexpr int SCREEN_ROWS = 25;

// A cell: code page 437 character in the low byte, attribute in the high byte.
using Cell = std::uint16_t;
using Grid = std::array<Cell, SCREEN_COLS * SCREEN_ROWS>;

constexpr Cell make_cell(std::uint8_t ch, std::uint8_t attr) {
  return static_cast<Cell>(ch | (attr << 8));
}

// The video memory: what the program draws, shown on the terminal at every wait.
Grid& video();

// The hardware cursor: 0-based position and the BIOS shape word (start scan
// line in the high byte; bit 5 of the start line hides it).
struct Cursor {
  int col = 0;
  int row = 0;
  std::uint16_t shape = 0x2000;
};
Cursor& cursor();
constexpr bool cursor_hidden(std::uint16_t shape) {
  return (shape & 0x2000) != 0;
}

// Marks the terminal's picture as unknown, so the next wait sends every cell.
void invalidate_screen();
// How many rows of the grid the terminal shows: 25, or 24 on a terminal of
// 24 lines, which leaves out the bottom row.
int shown_rows();

// Keyboard buffer. key_waiting() takes in what input has arrived without
// blocking: keys are buffered, mouse events go to the registered handler.
bool key_waiting();
KeyCode take_key();  // the oldest buffered key, 0 when none
void flush_keys();

// Idle: the caller has nothing to do until input or the deadline (an idle key
// loop; the fake ends a test that waits here with no input left). Timed: a
// bounded wait that ends at the deadline by design (the error box).
enum class WaitKind { Idle, Timed };
// Shows the grid, then blocks until input arrives or the platform clock
// reaches deadline_ms. Never spins.
void wait_input(std::int64_t deadline_ms, WaitKind kind);

// Mouse driver. Events carry condition bits 1 moved, 2 left pressed, 8 right
// pressed, and the position in pixels, 8 per cell, 0-based.
inline constexpr int MOUSE_MOVED = 1;
inline constexpr int MOUSE_LEFT = 2;
inline constexpr int MOUSE_RIGHT = 8;
using MouseHandler = void (*)(int condition, int x, int y);
bool mouse_detect();
void mouse_reset();  // stops all reports and forgets the handler
void mouse_set_handler(int mask, MouseHandler handler);
void mouse_set_position(int x, int y);
void mouse_set_vertical_range(int min_y, int max_y);

// Clock: wall time in milliseconds since 1970, and the local time of day.
std::int64_t now_ms();
struct LocalTime {
  int year = 1970;
  int month = 1;    // 1-12
  int day = 1;      // 1-31
  int weekday = 4;  // 0 = Sunday
  int hour = 0;
  int minute = 0;
  int second = 0;
};
LocalTime local_time();

void beep();

// How many colours the terminal shows; below 8 it shows none, only bold,
// underline and reverse video.
int colour_count();

// Whether a buffer of that size can be had; the fake can refuse, so tests
// reach the "Not enough memory" paths.
bool memory_available(std::size_t bytes);

// The last error number (a DOS error code) of a failed service, as the C
// run-time library's errno: set by the file calls and memory_available.
int last_error();
void set_last_error(int dos_code);

// System.
struct DosVersion {
  int major = 5;
  int minor = 0;
};
DosVersion dos_version();
std::optional<std::string> get_env(std::string_view name);
std::vector<std::string> environment();  // NAME=VALUE strings
void write_stdout(std::string_view text);
[[noreturn]] void exit_program(int code);

// Runs a program as a child on the terminal and waits for it. argv[0] is the
// name the child sees; env, when given, replaces the launcher's environment.
struct ChildResult {
  enum class End { Exited, Signaled, NotStarted };
  End end = End::Exited;
  int value = 0;  // exit code, signal number, or DOS error code (dos_error.h)
};
ChildResult run_program(const std::string& host_path, const std::vector<std::string>& argv,
                        const std::vector<std::string>* env);
// Runs a program that shows a window of its own, away from the terminal
// (which stays the launcher's), and waits for it: its input is empty, its
// output and errors go to log_path, made afresh (nowhere when it cannot be
// made). The launcher's environment.
ChildResult run_logged(const std::string& host_path, const std::vector<std::string>& argv,
                       const std::string& log_path);
// After run_program: whether the program left lines of output on the screen,
// as far as the terminal's answers tell (true where they do not tell; false
// after a full-screen program that gave its own screen back).
bool program_left_output();
// Writes text on the terminal's bottom row in the terminal's own colours,
// over what the program left and before any switch of screens, with the
// cursor after it. The launcher's screen is not shown again before the next
// key arrives.
void show_pause_prompt(std::string_view text);

// Splits a command tail into words as a shell does (quotes, ~, $VAR,
// wildcards) without ever running a command; a backslash is an ordinary
// character, as in DOS. 0, or a DOS error code (1) when the tail cannot be
// split. refused, when given, tells why the shell's rules refuse it: the
// operator outside quotes ('|', ';', '>', ...), '$' or '`' for a command
// substitution, the quote left open, or 0 (an expansion that fails).
int split_command_tail(std::string_view tail, std::vector<std::string>& words,
                       char* refused = nullptr);

}  // namespace platform
