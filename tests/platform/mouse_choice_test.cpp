#include "platform/mouse_choice.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// GNU screen holds a lone Esc while pointer reports are on, so inside it the
// pointer is off unless the user asks for it; where the inner multiplexer
// cannot be told, it is taken as screen.
TEST(MouseChoice, OffInsideGnuScreenUnlessAskedFor) {
  struct Case {
    const char* what;
    MouseEnvironment env;
    bool wanted;
  };
  const Case cases[] = {
      {"xterm", {true, nullptr, "xterm-256color", false, false}, true},
      {"screen", {true, nullptr, "screen", false, false}, false},
      {"screen, STY set", {true, nullptr, "screen.xterm-256color", true, false}, false},
      {"tmux with TERM=screen", {true, nullptr, "screen-256color", false, true}, true},
      {"screen inside tmux", {true, nullptr, "screen", true, true}, false},
      {"tmux's own TERM inside screen", {true, nullptr, "tmux-256color", true, true}, true},
      {"screen, QUANDEL_MOUSE=1", {true, "1", "screen", true, false}, true},
      {"xterm, QUANDEL_MOUSE=0", {true, "0", "xterm", false, false}, false},
      {"screen, another value", {true, "yes", "screen", true, false}, false},
      {"no reports, QUANDEL_MOUSE=1", {false, "1", "linux", false, false}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(mouse_wanted(c.env), c.wanted) << c.what;
}

}  // namespace
}  // namespace platform
