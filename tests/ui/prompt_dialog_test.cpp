/*
 * Drives the one-line prompt window on the fake console and checks where it is drawn, that closing
 * it restores the grid, and what the user sees when memory runs out or a system call fails. The
 * dialog is the global ui::prompt_dialog, which has to be created before it can be opened. An
 * error box is gone again once the call returns, so its text is read from the grid captured at the
 * last wait, not from the live one.
 */
#include "ui/prompt_dialog.h"

#include <string>

#include "fixture/dialog_test.h"
#include "platform/platform.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/screen.h"

namespace {

namespace fake = platform::fake;

class PromptDialogTest : public DialogTest {
 protected:
  void TearDown() override {
    ui::prompt_dialog.reset();
    DialogTest::TearDown();
  }
  // The error box's line as the user saw it at the last wait.
  static std::string shown_error(std::size_t len) {
    std::string s;
    for (std::size_t i = 0; i < len; ++i) {
      // The box's text starts at column 25 of row 14, counted from 0; a cell's low byte is its
      // character.
      s += static_cast<char>(fake::shown_grid()[14 * 80 + 25 + i] & 0xFF);
    }
    return s;
  }
};

TEST_F(PromptDialogTest, OpensWithItsTitleAndOneRowOf42Columns) {
  ASSERT_TRUE(ui::create_prompt_dialog());
  const platform::Grid before = platform::video();
  ASSERT_EQ(ui::open_prompt_dialog(" Enter NEW MENU name "), 1);
  EXPECT_EQ(static_cast<std::uint8_t>(fake::char_at(16, 2)), 0xDA);
  EXPECT_EQ(static_cast<std::uint8_t>(fake::char_at(59, 4)), 0xD9);
  EXPECT_EQ(row(2).substr(28, 21), " Enter NEW MENU name ");
  EXPECT_EQ(attr(17, 3), 0x30);
  EXPECT_EQ(attr(16, 2), 0x3F);
  EXPECT_EQ(attr(61, 4), 0x00) << "shadow";
  // The frame spans columns 17 to 60 counted from 1, which leaves 18 to 59, or 42 columns, inside
  // it.
  EXPECT_EQ(ui::screen.view.left, 18);
  EXPECT_EQ(ui::screen.view.right, 59);
  EXPECT_EQ(ui::screen.view.top, 4);
  EXPECT_EQ(ui::screen.view.bottom, 4);
  ui::window_close(*ui::prompt_dialog);
  EXPECT_EQ(platform::video(), before);
}

TEST_F(PromptDialogTest, NoMemoryIsReportedInTheLibrarysWords) {
  struct Case {
    bool fail_create;
  };
  for (const Case c : {Case{true}, Case{false}}) {
    SCOPED_TRACE(c.fail_create);
    ui::prompt_dialog.reset();
    // Failing creation leaves no dialog to open; failing after creation hits the opening itself.
    // Both must end in the same message and a 0.
    if (c.fail_create) fake::fail_allocations(1);
    EXPECT_EQ(ui::create_prompt_dialog(), !c.fail_create);
    if (!c.fail_create) fake::fail_allocations(1);
    EXPECT_EQ(ui::open_prompt_dialog(" Title "), 0);
    EXPECT_EQ(shown_error(17), "Not enough memory");
    EXPECT_EQ(fake::char_at(25, 14), ' ') << "the box is gone";
  }
}

TEST_F(PromptDialogTest, SystemErrorShowsTheLastErrorAndResetsTheMouse) {
  platform::set_last_error(5);
  ui::report_system_error();
  EXPECT_EQ(shown_error(17), "Permission denied");
  fake::click(30, 5);  // no longer reported: the driver forgot its handler
  fake::push_key('k');
  EXPECT_EQ(ui::get_key(), 'k');
}

}  // namespace
