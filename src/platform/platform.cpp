// The platform calls: each goes to the installed back end, except the parts
// that every back end shares (video memory, keyboard buffer, mouse driver,
// the last error number).
#include "platform/platform.h"

#include <array>
#include <cstdio>
#include <cstdlib>

#include "platform/backend.h"
#include "platform/drives.h"
#include "platform/mouse_driver.h"

namespace platform {

namespace {

// Not owned: the back end must outlive every call made through it.
Backend* installed = nullptr;
Grid grid{};
Cursor hardware_cursor;
int error_number = 0;
MouseDriver driver;

// The BIOS buffer holds 15 keys; a terminal delivers pasted text in one
// burst, so this one is larger. Keys beyond it are dropped.
constexpr std::size_t KEY_BUFFER_SIZE = 256;
// A ring: head is the oldest key, and the next free slot lies count places after it, wrapping at
// the end of the array.
struct KeyBuffer {
  std::array<KeyCode, KEY_BUFFER_SIZE> keys{};
  std::size_t head = 0;
  std::size_t count = 0;
};
KeyBuffer key_buffer;

}  // namespace

// Keys, mouse state and the error number start afresh, so nothing carries over from an earlier
// back end; the grid and the cursor keep their contents.
void install_backend(Backend& b) {
  installed = &b;
  key_buffer = {};
  driver = {};
  error_number = 0;
  load_drives_from_env();
}

Backend& backend() {
  if (installed == nullptr) {
    // Written straight to stderr, since the platform's own output calls need the back end that is
    // absent here.
    std::fputs("quandel: no platform back end installed\n", stderr);
    std::abort();
  }
  return *installed;
}

Grid& video() {
  return grid;
}
Cursor& cursor() {
  return hardware_cursor;
}
void invalidate_screen() {
  backend().invalidate_screen();
}
int colour_count() {
  return backend().colour_count();
}
int shown_rows() {
  return backend().shown_rows();
}

void deliver_key(KeyCode key) {
  // KEY_NONE is take_key()'s answer for an empty buffer, so it is never stored. When the buffer is
  // full the new key is lost and the older ones stay.
  if (key == KEY_NONE || key_buffer.count == KEY_BUFFER_SIZE) return;
  // With head 250 and count 10 the key goes to slot 260 % 256 = 4.
  key_buffer.keys[(key_buffer.head + key_buffer.count) % KEY_BUFFER_SIZE] = key;
  ++key_buffer.count;
}

bool key_waiting() {
  // Arrived input is taken in first, so the mouse handler may run inside this call.
  backend().pump_input();
  return key_buffer.count != 0;
}

// Does not pump: it sees only keys that an earlier wait_input(), key_waiting() or other pump has
// delivered.
KeyCode take_key() {
  if (key_buffer.count == 0) return KEY_NONE;
  const KeyCode key = key_buffer.keys[key_buffer.head];
  key_buffer.head = (key_buffer.head + 1) % KEY_BUFFER_SIZE;
  --key_buffer.count;
  return key;
}

void flush_keys() {
  // Pumping before the clear also discards keys that were typed but not yet read from the back
  // end.
  backend().pump_input();
  key_buffer = {};
}

// The deadline is a point on the now_ms() clock, not a duration: to wait half a second, pass
// now_ms() + 500.
void wait_input(std::int64_t deadline_ms, WaitKind kind) {
  backend().wait_input(deadline_ms, kind);
}

void deliver_pointer(int col, int row, int pressed_button) {
  // Runs even without a handler, so that the driver's pointer position keeps up with the real one.
  const auto event = pointer_event(driver, col, row, pressed_button);
  if (event && driver.handler != nullptr) driver.handler(event->condition, event->x, event->y);
}

bool mouse_detect() {
  return backend().mouse_available();
}

void mouse_reset() {
  // With the handler forgotten, a report still on its way is dropped by deliver_pointer().
  reset(driver);
  backend().set_mouse_reports(Backend::MouseReports::None);
}

void mouse_set_handler(int mask, MouseHandler handler) {
  driver.mask = mask;
  driver.handler = handler;
  // A mask without a handler asks for no reports, as nobody would receive them. Pointer position
  // and vertical range stay as they were.
  backend().set_mouse_reports(handler != nullptr ? reports_for_mask(mask)
                                                 : Backend::MouseReports::None);
}

// Changes the driver's state only; the back end is not told, so the terminal's real pointer stays
// where it is.
void mouse_set_position(int x, int y) {
  set_position(driver, x, y);
}
void mouse_set_vertical_range(int min_y, int max_y) {
  set_vertical_range(driver, min_y, max_y);
}

std::int64_t now_ms() {
  return backend().now_ms();
}
LocalTime local_time() {
  return backend().local_time();
}
void beep() {
  backend().beep();
}
bool memory_available(std::size_t bytes) {
  return backend().memory_available(bytes);
}

// Reading does not clear the number: it stays until the next set_last_error() or
// install_backend(), so it means something only right after a failure.
int last_error() {
  return error_number;
}
void set_last_error(int dos_code) {
  error_number = dos_code;
}

DosVersion dos_version() {
  return backend().dos_version();
}
std::optional<std::string> get_env(std::string_view name) {
  return backend().get_env(name);
}
std::vector<std::string> environment() {
  return backend().environment();
}
void write_stdout(std::string_view text) {
  backend().write_stdout(text);
}
void exit_program(int code) {
  backend().exit_program(code);
  std::abort();  // a back end's exit_program does not return
}

ChildResult run_program(const std::string& host_path, const std::vector<std::string>& argv,
                        const std::vector<std::string>* env) {
  return backend().run_program(host_path, argv, env);
}
bool program_left_output() {
  return backend().program_left_output();
}
void show_pause_prompt(std::string_view text) {
  backend().show_pause_prompt(text);
}

ChildResult run_logged(const std::string& host_path, const std::vector<std::string>& argv,
                       const std::string& log_path) {
  return backend().run_logged(host_path, argv, log_path);
}

}  // namespace platform
