/*
 * Tests the life of a window on the fake console: created, given colours and a frame, opened,
 * closed and freed. Opening saves the screen beneath along with the view, cursor and attribute,
 * draws the window and makes its interior the current view; closing puts these back. Open windows
 * are kept in a list in opening order, and nested ones are closed newest first so that each
 * restores what it covered. Shadows, opening effects, refused memory and rectangles beyond the
 * screen are the special cases.
 */
#include "ui/window.h"

#include <string>

#include "fixture/fake_test.h"
#include "grid_checks.h"
#include "platform/platform.h"
#include "ui/mouse.h"
#include "ui/window_draw.h"

namespace {

namespace fake = platform::fake;
using grid_checks::console_state;
using grid_checks::fill_pattern;
using platform::make_cell;

class WindowTest : public FakeTest {
 protected:
  void SetUp() override {
    FakeTest::SetUp();
    ui::mouse.mouse_present = true;
  }
  static ui::WindowRef make(int left, int top, int right, int bottom, int frame, const char* title,
                            bool shadow, int effect = ui::Plain) {
    ui::WindowRef w = ui::window_create(left, top, right, bottom);
    // The colours all differ, so an attribute read back from the grid tells which part was
    // painted: 0x1F is the interior, 0x1E the frame, 0x1A the title and 0x1C the accent used by
    // print_hot.
    ui::window_set_colors(*w, {0x1F, 0x1E, 0x1A, 0x70, 0x1C});
    ui::window_set_frame(*w, frame, title, shadow, effect);
    return w;
  }
  static std::string text_at(int col, int row, int len) {
    return fake::row_text(row).substr(col, len);
  }
};

TEST_F(WindowTest, OpenDrawsFrameTitleAndBlankInteriorAndMakesItTheView) {
  fill_pattern();
  // Between the corners are 19 cells; the title takes 4 and the other 15 are split 8 to the left
  // and 7 to the right. The blanks around "Hi" belong to the title and carry its colour.
  ui::WindowRef w = make(10, 5, 30, 9, ui::SingleLine, " Hi ", false);
  ASSERT_EQ(ui::window_open(*w), 1);
  // Frame on the rectangle's edges, title centred on the top row.
  EXPECT_EQ(text_at(9, 4, 21),
            "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4 Hi \xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF");
  EXPECT_EQ(fake::attr_at(9, 4), 0x1E);
  EXPECT_EQ(fake::attr_at(18, 4), 0x1A);
  EXPECT_EQ(text_at(9, 8, 21), "\xC0" + std::string(19, '\xC4') + "\xD9");
  EXPECT_EQ(text_at(10, 5, 19), std::string(19, ' '));
  EXPECT_EQ(fake::attr_at(28, 7), 0x1F);
  // The view lies one cell inside the frame, with the cursor at its first cell and the interior
  // colour current.
  EXPECT_EQ(console_state(), (std::array{11, 6, 29, 8, 1, 1, 0x1F}));
  ui::window_free(w);
  EXPECT_EQ(w, nullptr);
}

TEST_F(WindowTest, TitleIsShownOnlyWhenShorterThanTheInnerWidthLessOne) {
  // (10,5)-(30,9): right - left - 1 = 19.
  ui::WindowRef w = make(10, 5, 30, 9, ui::DoubleLine, nullptr, false);
  // The title must be shorter than the 19 inner cells: 19 characters leave a plain border, while
  // 18 are shown with the one spare cell on the left.
  const std::string too_long(19, 'T');
  const std::string fits(18, 'S');
  w->title_text = too_long.c_str();
  ASSERT_EQ(ui::window_open(*w), 1);
  EXPECT_EQ(text_at(10, 4, 19), std::string(19, '\xCD'));
  ui::window_close(*w);
  w->title_text = fits.c_str();
  ASSERT_EQ(ui::window_open(*w), 1);
  EXPECT_EQ(text_at(10, 4, 20), "\xCD" + fits + "\xBB") << "columns left + 2 to right - 1";
  ui::window_free(w);
}

TEST_F(WindowTest, NestedWindowsRestoreScreenViewCursorAndAttribute) {
  fill_pattern();
  const platform::Grid original = platform::video();
  // Values unlike the defaults, so that a true restore can be told from a mere reset at the end.
  ui::set_view(3, 3, 60, 20);
  ui::set_text_attr(0x5B);
  ui::move_to(7, 4);

  ui::WindowRef outer = make(5, 4, 50, 18, ui::DoubleLine, " Outer ", true, ui::Explode);
  ui::WindowRef inner = make(20, 8, 60, 14, ui::SingleLine, " Inner ", true);
  ASSERT_EQ(ui::window_open(*outer), 1);
  ui::write_text("some text");
  const platform::Grid with_outer = platform::video();
  ASSERT_EQ(ui::window_open(*inner), 1);
  ASSERT_EQ(ui::open_windows().size(), 2u);
  // The list runs in opening order, with the newest window last.
  EXPECT_EQ(ui::open_windows()[0], outer.get());
  EXPECT_EQ(ui::open_windows()[1], inner.get());
  ui::write_text("more");

  ui::window_close(*inner);
  EXPECT_EQ(platform::video(), with_outer);
  // "some text" is 9 characters, so the outer window's cursor stood at column 10 when the inner
  // one opened.
  EXPECT_EQ(ui::cursor_x(), 10) << "back after the outer window's text";
  EXPECT_EQ(ui::text_attr(), 0x1F);
  ui::window_free(inner);
  // This window is still open: freeing it closes it first, which brings back the screen and the
  // state set at the start. The inner one, freed just before, was already closed and changed
  // nothing more.
  ui::window_free(outer);
  EXPECT_EQ(platform::video(), original);
  EXPECT_TRUE(ui::open_windows().empty());
  EXPECT_EQ(console_state(), (std::array{3, 3, 60, 20, 7, 4, 0x5B}));
  EXPECT_EQ(platform::cursor().col, 8);
  EXPECT_EQ(platform::cursor().row, 5);

  // A closed window opens again.
  ui::WindowRef again = make(5, 4, 50, 18, ui::DoubleLine, nullptr, false);
  ASSERT_EQ(ui::window_open(*again), 1);
  ui::window_close(*again);
  ASSERT_EQ(ui::window_open(*again), 1);
  ui::window_free(again);
  EXPECT_EQ(platform::video(), original);
}

TEST_F(WindowTest, ShadowDarkensTheStripsAndKeepsTheirCharacters) {
  const std::uint8_t attrs[] = {0x1F, 0x4E, 0x70, 0x08, 0x9F, 0x07, 0x7F, 0x80};
  // In these cases a bright foreground falls to its dark shade on black (0x4E: 0xE - 8 = 6) and a
  // dark one turns black. With the top bit set the result is 0 whatever the foreground, as 0x9F
  // shows.
  const std::uint8_t shaded[] = {0x07, 0x06, 0x00, 0x00, 0x00, 0x00, 0x07, 0x00};
  for (std::size_t i = 0; i < std::size(attrs); ++i) {
    EXPECT_EQ(ui::shadow_attr(attrs[i]), shaded[i]) << std::hex << int(attrs[i]);
  }

  platform::video().fill(make_cell('x', 0x4E));
  ui::WindowRef w = make(10, 5, 20, 8, ui::SingleLine, nullptr, true);
  ASSERT_EQ(ui::window_open(*w), 1);
  // Right strip: columns 21-22 on rows 6-8; bottom strip: row 9, columns 12-22.
  for (int row = 5; row <= 7; ++row) {
    EXPECT_EQ(fake::attr_at(20, row), 0x06) << row;
    EXPECT_EQ(fake::attr_at(21, row), 0x06) << row;
    EXPECT_EQ(fake::char_at(21, row), 'x');
  }
  for (int col = 11; col <= 21; ++col) EXPECT_EQ(fake::attr_at(col, 8), 0x06) << col;
  EXPECT_EQ(fake::attr_at(20, 4), 0x4E) << "beside the top row";
  EXPECT_EQ(fake::attr_at(10, 8), 0x4E) << "under the first two columns";
  EXPECT_EQ(fake::attr_at(22, 6), 0x4E);
  EXPECT_EQ(fake::attr_at(15, 9), 0x4E);
  ui::window_free(w);
  for (int col = 9; col <= 23; ++col) EXPECT_EQ(fake::attr_at(col, 8), 0x4E);
}

TEST_F(WindowTest, ShadowedWindowPastColumn77IsNotSavedAndStaysAfterClosing) {
  platform::video().fill(make_cell('x', 0x4E));
  // The shadow strip takes columns 79 and 80 and is drawn, but for a shadowed window this far
  // right the screen beneath is not saved. Freeing it therefore changes no cell, while the view,
  // cursor and attribute are still restored.
  ui::WindowRef w = make(60, 10, 78, 15, ui::SingleLine, nullptr, true);
  ASSERT_EQ(ui::window_open(*w), 1);
  const platform::Grid drawn = platform::video();
  EXPECT_EQ(fake::attr_at(78, 12), 0x06) << "the strip itself is on the screen";
  ui::window_free(w);
  EXPECT_EQ(platform::video(), drawn);
  EXPECT_EQ(ui::cursor_x(), 1);
  EXPECT_EQ(ui::text_attr(), 0x07) << "the view state comes back all the same";
}

TEST_F(WindowTest, UnframedWindowIsItsOwnViewAndLosesItsTitle) {
  fill_pattern();
  ui::WindowRef w = make(1, 1, 80, 25, ui::NoFrame, "Lost", false);
  // Without a frame the interior is the whole rectangle: the top row is blank instead of holding
  // the title, and view position (1, 1) is the grid's first cell.
  ASSERT_EQ(ui::window_open(*w), 1);
  EXPECT_EQ(fake::row_text(0), std::string(80, ' '));
  EXPECT_EQ(fake::attr_at(79, 24), 0x1F);
  ui::write_char('A');
  EXPECT_EQ(fake::char_at(0, 0), 'A');
  ui::window_free(w);
}

TEST_F(WindowTest, OpenEffectBoxes) {
  ui::WindowRef w = make(14, 6, 65, 21, ui::DoubleLine, nullptr, false, ui::Explode);
  const std::vector<ui::Rect> boxes = ui::open_effect_boxes(*w);
  ASSERT_EQ(boxes.size(), 6u);
  // The centre is (39, 13), halves rounded down. The first box reaches 3 columns and 1 row to each
  // side, the sixth 18 columns and 6 rows, which fits a growth of 3 by 1 a step.
  EXPECT_EQ((std::array{boxes[0].left, boxes[0].top, boxes[0].right, boxes[0].bottom}),
            (std::array{36, 12, 42, 14}));
  EXPECT_EQ((std::array{boxes[5].left, boxes[5].top, boxes[5].right, boxes[5].bottom}),
            (std::array{21, 7, 57, 19}));

  for (int bottom : {8, 9}) {  // 3 and 4 rows: only the frame
    ui::WindowRef low = make(10, 6, 60, bottom, ui::SingleLine, nullptr, false, ui::Explode);
    EXPECT_TRUE(ui::open_effect_boxes(*low).empty()) << bottom;
  }

  // Clipped: one cell a step, never outside the rectangle, until both
  // half-sizes are reached.
  ui::WindowRef clipped = make(10, 6, 30, 10, ui::SingleLine, nullptr, false, ui::ExplodeClipped);
  const std::vector<ui::Rect> grow = ui::open_effect_boxes(*clipped);
  // The centre is (20, 8). The width needs nine steps to reach 11 to 29, while the height stops at
  // the rectangle's own rows 6 to 10 and waits for it.
  ASSERT_EQ(grow.size(), 9u);
  EXPECT_EQ((std::array{grow[0].left, grow[0].top, grow[0].right, grow[0].bottom}),
            (std::array{19, 7, 21, 9}));
  EXPECT_EQ((std::array{grow[8].left, grow[8].top, grow[8].right, grow[8].bottom}),
            (std::array{11, 6, 29, 10}));

  ui::WindowRef plain = make(14, 6, 65, 21, ui::DoubleLine, nullptr, false, ui::Plain);
  EXPECT_TRUE(ui::open_effect_boxes(*plain).empty());
}

TEST_F(WindowTest, ExplodedWindowEndsWithItsOwnFrame) {
  fill_pattern();
  ui::WindowRef w = make(14, 6, 65, 21, ui::SingleLine, nullptr, false, ui::Explode);
  ASSERT_EQ(ui::window_open(*w), 1);
  EXPECT_EQ(text_at(13, 5, 3), "\xDA\xC4\xC4");
  // The first and last interior rows must be blank, so no border of a growing box is left behind
  // in the finished window.
  EXPECT_EQ(text_at(14, 6, 50), std::string(50, ' '));
  EXPECT_EQ(text_at(14, 19, 50), std::string(50, ' '));
  ui::window_free(w);
}

TEST_F(WindowTest, MemoryRefusalsAndFreeingNothing) {
  fake::fail_allocations(1);
  EXPECT_EQ(ui::window_create(1, 1, 10, 5), nullptr);
  EXPECT_EQ(platform::last_error(), 8);

  fill_pattern();
  const platform::Grid before = platform::video();
  ui::WindowRef w = make(5, 5, 20, 10, ui::SingleLine, " T ", true);
  // Armed only after the window exists, so it is the opening that fails. It must fail before
  // anything is drawn or listed, or there would be no saved screen to put back.
  fake::fail_allocations(1);
  EXPECT_EQ(ui::window_open(*w), 0);
  EXPECT_EQ(platform::video(), before) << "nothing is drawn";
  EXPECT_TRUE(ui::open_windows().empty());
  EXPECT_TRUE(w->saved_screen.empty());
  ui::window_close(*w);  // not open: nothing to put back
  EXPECT_EQ(platform::video(), before);

  ui::WindowRef none;
  ui::window_free(none);
  EXPECT_EQ(none, nullptr);

  // The list of open windows is bounded; one more is refused like memory.
  std::vector<ui::WindowRef> stack;
  for (std::size_t i = 0; i < ui::MAX_OPEN_WINDOWS; ++i) {
    stack.push_back(make(2, 2, 10, 6, ui::SingleLine, nullptr, false));
    ASSERT_EQ(ui::window_open(*stack.back()), 1);
  }
  ui::WindowRef extra = make(2, 2, 10, 6, ui::SingleLine, nullptr, false);
  // Clears any older code, so that the 8 below can only come from this refusal.
  platform::set_last_error(0);
  EXPECT_EQ(ui::window_open(*extra), 0);
  EXPECT_EQ(platform::last_error(), 8);
  // Newest first: the windows share one rectangle, and each saved the screen with the earlier ones
  // on it. Only this order leads back to the original grid.
  while (!stack.empty()) {
    ui::window_free(stack.back());
    stack.pop_back();
  }
  EXPECT_EQ(platform::video(), before);
}

TEST_F(WindowTest, AWindowDestroyedWhileOpenLeavesTheOpenList) {
  ui::WindowRef keep = make(5, 5, 20, 10, ui::SingleLine, nullptr, false);
  ASSERT_EQ(ui::window_open(*keep), 1);
  {
    // The owner goes out of scope while its window is open. The list holds plain pointers, so
    // destruction has to take the entry out or it would point at freed memory; the older window
    // must stay listed.
    ui::WindowRef dropped = make(6, 6, 18, 9, ui::SingleLine, nullptr, false);
    ASSERT_EQ(ui::window_open(*dropped), 1);
    EXPECT_EQ(ui::open_windows().size(), 2u);
  }
  ASSERT_EQ(ui::open_windows().size(), 1u);
  EXPECT_EQ(ui::open_windows()[0], keep.get());
  ui::window_free(keep);
}

TEST_F(WindowTest, PrintHotShowsTheMarkedLettersInTheAccent) {
  ui::WindowRef w = make(10, 5, 40, 9, ui::SingleLine, nullptr, false);
  ASSERT_EQ(ui::window_open(*w), 1);
  // A tilde is not shown and gives the accent to the one character after it; it does not switch
  // the colour on and off. Thus both F and 1 are accented, the blank after them is back in the
  // interior colour, and the tilde at the end colours nothing.
  ui::print_hot(2, 1, "~F~1 = Help ~", w->colors);
  EXPECT_EQ(text_at(11, 5, 12), "F1 = Help   ");
  EXPECT_EQ(fake::attr_at(11, 5), 0x1C);
  EXPECT_EQ(fake::attr_at(12, 5), 0x1C);
  EXPECT_EQ(fake::attr_at(13, 5), 0x1F);
  EXPECT_EQ(ui::text_attr(), 0x1F);
  ui::window_free(w);
}

TEST_F(WindowTest, AWindowFarOffTheScreenStaysOnTheGridAndAsksForLittleMemory) {
  for (int effect : {ui::Plain, ui::Explode, ui::ExplodeClipped}) {
    // The rectangle covers 60001 by 501 cells. Memory for the saved screen must follow the size of
    // the grid instead, with each opening effect, and writing text into such a view must also
    // work.
    ui::WindowRef w = make(-30000, -200, 30000, 300, ui::DoubleLine, "T", true, effect);
    ASSERT_EQ(ui::window_open(*w), 1);
    EXPECT_LE(w->saved_screen.size(), 83u * 27u);
    ui::write_text("text");
    ui::window_free(w);
  }
  EXPECT_TRUE(ui::open_windows().empty());
}

}  // namespace
