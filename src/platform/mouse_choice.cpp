#include "platform/mouse_choice.h"

namespace platform {

namespace {

// GNU screen always sets TERM to screen or screen.SOMETHING; tmux may too
// (its default-terminal), but it always sets TMUX. STY is kept by anything
// started inside screen, tmux included, and TMUX by anything started inside
// tmux, so where both are set either may be the inner one; neither passes
// through ssh or sudo. Where it is not certain to be tmux, it is taken as
// screen: the pointer lost costs less than an Esc that waits for the next key.
bool under_gnu_screen(const MouseEnvironment& env) {
  return env.term.starts_with("screen") && (env.sty || !env.tmux);
}

}  // namespace

bool mouse_wanted(const MouseEnvironment& env) {
  if (!env.terminal_reports) return false;
  if (env.setting != nullptr) {
    const std::string_view s = env.setting;
    if (s == "0") return false;
    if (s == "1") return true;
  }
  return !under_gnu_screen(env);
}

}  // namespace platform
