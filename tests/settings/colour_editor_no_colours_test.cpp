// The colour editor on a terminal that shows no colours says so first.
#include <gtest/gtest.h>

#include <algorithm>

#include "fixture/frame_recorder.h"
#include "platform/fake.h"
#include "settings/colour_editor.h"
#include "shell/main_screen.h"
#include "shell/screen_fixture.h"

namespace {

namespace fake = platform::fake;

class ColourEditorNoColoursTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    draw();
  }
};

TEST_F(ColourEditorNoColoursTest, SaysSoOnlyWhereTheTerminalHasNone) {
  for (const int colours : {2, 8, 256}) {
    fake::set_colour_count(colours);
    fixture::FrameRecorder recorder(platform::backend());
    fake::pause(4000);  // keys typed while the message shows are dropped
    fake::push_key(platform::KEY_ESC);
    EXPECT_EQ(exit_code_of([] { settings::colors_command(shell::redraw_main_screen); }),
              std::nullopt);
    const bool said = std::any_of(
        recorder.frames.begin(), recorder.frames.end(),
        [](const auto& f) { return fixture::frame_shows(f, " This terminal shows no colors. "); });
    EXPECT_EQ(said, colours < 8) << colours;
  }
}

}  // namespace
