// The demo's screens as a terminal receives them: every frame of a session
// through the main screen, the pull-downs, help, the colour editor and a
// dialog, decoded by a terminal model, shows the launcher's grid cell for
// cell on each kind of terminal.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fixture/demo_session.h"
#include "fixture/vt_model.h"
#include "platform/encoder.h"
#include "shell/screen_fixture.h"

namespace {

namespace fake = platform::fake;
using namespace platform;

class DemoScreensEncodingTest : public ScreenTest {
 protected:
  // The launcher starts from nothing, as a process does.
  void SetUp() override {
    ScreenTest::SetUp();
    free_launcher_windows();
  }
};

TEST_F(DemoScreensEncodingTest, EveryFrameShowsTheGridOnEveryTerminal) {
  const std::vector<fixture::Frame> frames = fixture::run_demo_session(QUANDEL_DEMO_DIR, [] {
    for (const KeyCode k : {KEY_DOWN, KEY_DOWN, KEY_ALT_M, KEY_DOWN, KEY_RIGHT, KEY_RIGHT, KEY_ESC,
                            KEY_F1, KEY_ESC, KEY_ALT_S})
      fake::push_key(k);
    fake::push_text("cph");  // the colour picker for the item window's highlight
    for (const KeyCode k : {KEY_DOWN, KEY_RIGHT, KEY_RIGHT, KEY_ESC, KEY_ESC, KEY_ESC, KEY_ALT_E})
      fake::push_key(k);
    fake::pause(1500);  // the clock ticks under the open dialog
    fake::push_text("a");
    fake::push_key(KEY_ESC);
  });
  ASSERT_GT(frames.size(), 20u);
  EXPECT_TRUE(std::any_of(frames.begin(), frames.end(), [](const auto& f) {
    return fixture::frame_shows(f, " Highlight Color ");
  }));

  struct Terminal {
    std::string name;
    Caps caps;
    int cols = SCREEN_COLS;
    int rows = SCREEN_ROWS;
  };
  std::vector<Terminal> terminals;
  for (const char* term : {"xterm-256color", "xterm", "tmux-256color", "linux", "xterm-mono"})
    terminals.push_back({term, load_caps(term)});
  Caps latin1 = load_caps("xterm");
  latin1.glyphs = glyph_table(Charset::Native, native_bytes("ISO-8859-1"), latin1.acs);
  terminals.push_back({"xterm, Latin-1", latin1});
  Caps ascii = load_caps("screen");
  ascii.glyphs = glyph_table(Charset::Ascii, {}, ascii.acs);
  terminals.push_back({"screen, ASCII", ascii});
  Caps direct = load_caps("xterm-256color");
  direct.palette = Palette::Direct;
  direct.rep_any = true;
  terminals.push_back({"xterm-256color in direct colour, 101x32", direct, 101, 32});
  terminals.push_back({"xterm, 120x24", load_caps("xterm"), 120, 24});

  for (const Terminal& t : terminals) {
    fixture::VtModel terminal(t.caps, t.cols, t.rows);
    const Placement place = place_grid(t.cols, t.rows, true);
    TermPicture picture;
    for (std::size_t i = 0; i < frames.size(); ++i) {
      terminal.feed(encode_frame(frames[i].grid, frames[i].cursor, place, t.caps, picture));
      ASSERT_EQ(terminal.compare(frames[i].grid, frames[i].cursor, place), "")
          << t.name << ", frame " << i;
    }
  }
}

}  // namespace
