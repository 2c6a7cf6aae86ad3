// Waiting for input: the grid goes out at every wait, then the back end
// blocks in poll() on the terminal and the signal pipe until input, the
// deadline or a signal; what arrives is decoded and handed on.
#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <vector>

#include "platform/signals.h"
#include "platform/terminal.h"
#include "platform/terminal_backend.h"

namespace platform {

namespace {

TerminateHandler terminate_handler = nullptr;

}  // namespace

void set_terminate_handler(TerminateHandler handler) {
  terminate_handler = handler;
}

void Terminal::terminate(int signal) {
  static bool terminating = false;
  if (terminating) return;  // a wait inside the handler's own save
  terminating = true;
  if (terminate_handler != nullptr) terminate_handler(signal);
  exit_program(128 + signal);
}

bool Terminal::deliver(const InputEvent& e) {
  if (e.kind == InputEvent::Kind::Key) {
    deliver_key(e.key);
    return true;
  }
  if (e.kind == InputEvent::Kind::Untypable) {
    beep();
    return true;
  }
  if (e.kind != InputEvent::Kind::Pointer) return false;  // a reply that came late
  // Only the grid is clickable; motion beyond it stops at its edge.
  const GridPoint p = grid_point(placement(), e.col, e.row);
  switch (e.action) {
    case InputEvent::Action::Motion:
      deliver_pointer(p.col, p.row, 0);
      break;
    case InputEvent::Action::LeftPress:
      if (p.inside) deliver_pointer(p.col, p.row, MOUSE_LEFT);
      break;
    case InputEvent::Action::RightPress:
      if (p.inside) deliver_pointer(p.col, p.row, MOUSE_RIGHT);
      break;
    case InputEvent::Action::Release:
      break;
  }
  return true;
}

void Terminal::service_signals() {
  const PendingSignals s = take_signals();
  if (s.resumed) {
    // Stopped and continued from outside: the shell may have changed the
    // terminal in between.
    set_raw(true);
    return_to_alternate_screen();
    write_all(enter_modes(false));
  }
  if (s.resize || s.resumed) {
    read_window_size();
    forget_picture(picture_);
    too_small_shown_ = false;
  }
  if (s.terminate != 0) {
    terminate(s.terminate);
  } else if (gone_) {
    terminate(SIGHUP);
  }
}

// The decoder's times are monotonic: a clock set back while an Esc is held
// must not hold it longer.
void Terminal::read_input(std::vector<InputEvent>& events) {
  std::array<char, 4096> buf;
  while (!gone_) {
    pollfd p{in_fd_, POLLIN, 0};
    const int r = ::poll(&p, 1, 0);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    const ssize_t n = ::read(in_fd_, buf.data(), buf.size());
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) {
      gone_ = true;  // end of file or EIO: the terminal hung up
      break;
    }
    decoder_.feed(std::string_view(buf.data(), static_cast<std::size_t>(n)), monotonic_ms(),
                  events);
  }
  decoder_.expire(monotonic_ms(), events);
}

int Terminal::pump(bool deliver_events) {
  std::vector<InputEvent> events;
  read_input(events);
  if (!deliver_events) return 0;
  int delivered = 0;
  for (const InputEvent& e : events) delivered += deliver(e) ? 1 : 0;
  return delivered;
}

Terminal::Replies Terminal::await_replies(std::int64_t limit_ms, bool deliver_events) {
  Replies replies;
  const std::int64_t end = monotonic_ms() + limit_ms;
  while (!replies.answered && !gone_) {
    const std::int64_t left = end - monotonic_ms();
    if (left <= 0) break;
    pollfd p{in_fd_, POLLIN, 0};
    const int r = ::poll(&p, 1, static_cast<int>(left));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    std::vector<InputEvent> events;
    read_input(events);
    for (const InputEvent& e : events) {
      if (e.kind == InputEvent::Kind::Attributes) {
        replies.answered = true;
      } else if (e.kind == InputEvent::Kind::ModeReport ||
                 e.kind == InputEvent::Kind::CursorReport) {
        replies.reports.push_back(e);
      } else if (deliver_events) {
        deliver(e);
      }
    }
  }
  // The attributes come after every answer asked for with them.
  if (replies.answered) decoder_.forget_expected_reports();
  return replies;
}

void Terminal::drop_input_before_child() {
  if (gone_) return;
  // Once the terminal has read "reports off", every report it sent before
  // is here; what has arrived was meant for the launcher and is dropped.
  ::tcdrain(out_fd_);
  pump(false);
  // The rest of a sequence that has begun arriving is dropped too, byte by
  // byte, so that what the user types after it reaches the program. Nothing
  // else is waited for.
  std::vector<InputEvent> dropped;
  while (const auto held = decoder_.deadline()) {
    const std::int64_t timeout = *held - monotonic_ms();
    pollfd p{in_fd_, POLLIN, 0};
    const int r = timeout > 0 ? ::poll(&p, 1, static_cast<int>(timeout)) : 0;
    if (r < 0 && errno == EINTR) continue;
    char byte = 0;
    if (r <= 0 || ::read(in_fd_, &byte, 1) != 1) break;
    decoder_.feed(std::string_view(&byte, 1), monotonic_ms(), dropped);
  }
}

void Terminal::wait_input(std::int64_t deadline_ms, WaitKind) {
  const std::int64_t span = deadline_ms - now_ms();
  const std::int64_t end = monotonic_ms() + (span > 0 ? span : 0);
  for (;;) {
    service_signals();
    if (gone_) {
      deliver_key(KEY_ESC);  // what is left of a dialog after a hang-up is cancelled
      return;
    }
    if (!prompt_held_) present();
    const bool paused = !prompt_held_ && too_small();
    std::int64_t timeout = end - monotonic_ms();
    if (!paused && timeout <= 0) {
      pump(true);
      return;
    }
    if (paused) timeout = -1;  // the program goes on when the window is large enough
    constexpr std::int64_t LONGEST_MS = 60000;  // a far deadline is waited for in steps
    if (timeout > LONGEST_MS) timeout = LONGEST_MS;
    if (const auto held = decoder_.deadline()) {
      const std::int64_t until_held = *held - monotonic_ms();
      const std::int64_t h = until_held > 0 ? until_held : 0;
      if (timeout < 0 || h < timeout) timeout = h;
    }
    std::array<pollfd, 2> fds{{{in_fd_, POLLIN, 0}, {signal_wakeup_fd(), POLLIN, 0}}};
    const int r = ::poll(fds.data(), fds.size(), static_cast<int>(timeout));
    if (r < 0 && errno != EINTR) return;
    if ((fds[1].revents & POLLIN) != 0) clear_signal_wakeups();
    if (pump(!paused) > 0) {
      prompt_held_ = false;
      return;
    }
  }
}

}  // namespace platform
