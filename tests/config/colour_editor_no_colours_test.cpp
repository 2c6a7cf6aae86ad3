// The colour editor on a terminal that shows no colours says so first.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "config/colour_editor.h"
#include "fixture/frame_recorder.h"
#include "platform/fake.h"
#include "shell/screen_fixture.h"

namespace {

namespace fake = platform::fake;

bool frame_shows(const fixture::Frame& f, const std::string& text) {
  // The low byte of a cell is its character. The rows follow each other without a break, so the
  // text is found wherever it stands on a row.
  std::string all;
  for (const platform::Cell c : f.grid) all += static_cast<char>(c & 0xFF);
  return all.find(text) != std::string::npos;
}

class ColourEditorNoColoursTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // The editor's state is global, so what an earlier test left in it is cleared before the
    // screen is drawn.
    config::colour_editor = {};
    draw();
  }
};

TEST_F(ColourEditorNoColoursTest, SaysSoOnlyWhereTheTerminalHasNone) {
  for (const int colours : {2, 8, 256}) {
    fake::set_colour_count(colours);
    // A new recorder for each round keeps the message shown with 2 colours out of the frames
    // searched for 8 and 256.
    fixture::FrameRecorder recorder(platform::backend());
    fake::pause(4000);  // keys typed while the message shows are dropped
    fake::push_key(platform::KEY_ESC);
    EXPECT_EQ(exit_code_of([] { config::colors_command(); }), std::nullopt);
    const bool said =
        std::any_of(recorder.frames.begin(), recorder.frames.end(),
                    [](const auto& f) { return frame_shows(f, " This terminal shows no colors. "); });
    EXPECT_EQ(said, colours < 8) << colours;
  }
}

}  // namespace
