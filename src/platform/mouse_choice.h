#pragma once
// Whether the launcher asks the terminal for pointer reports: the user's
// QUANDEL_MOUSE, and by default not inside GNU screen, which holds a lone
// Esc while they are on.
#include <string_view>

namespace platform {

// What decides it: whether the terminal reports the pointer at all (terminfo),
// QUANDEL_MOUSE (null when unset), TERM, and whether STY (set by GNU screen)
// and TMUX (set by tmux) are set.
struct MouseEnvironment {
  bool terminal_reports = false;
  const char* setting = nullptr;
  std::string_view term;
  bool sty = false;
  bool tmux = false;
};

// QUANDEL_MOUSE=0 keeps the pointer off and 1 on (where the terminal reports
// it); otherwise it is on except under GNU screen outside tmux.
bool mouse_wanted(const MouseEnvironment& env);

}  // namespace platform
