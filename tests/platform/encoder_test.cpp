#include "platform/encoder.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

Grid blank_grid() {
  Grid g;
  g.fill(make_cell(' ', 0x07));
  return g;
}

Caps caps_with(int colors) {
  Caps caps = xterm_caps();
  caps.colors = colors;
  return caps;
}

const Cursor HIDDEN{0, 0, 0x2000};

// A picture that already shows the blank grid, with its modes known.
struct Shown {
  explicit Shown(const Caps& c) : caps(c) {
    Caps written = caps;
    written.bce = false;  // every cell written, so the character set is known too
    encode_frame(grid, HIDDEN, 25, written, picture);
  }
  std::string frame(const Cursor& cursor = HIDDEN, int rows = 25) {
    return encode_frame(grid, cursor, rows, caps, picture);
  }
  Caps caps;
  Grid grid = blank_grid();
  TermPicture picture;
};

TEST(Encoder, ColoursInCgaOrder) {
  struct Case {
    std::uint8_t attr;
    int colors;
    const char* sgr;
  };
  const Case cases[] = {
      {0x1F, 256, "\x1b[97;44m"},                                // white on blue
      {0x4E, 256, "\x1b[93;41m"},                                // yellow on red
      {0x5E, 16, "\x1b[93;45m"},                                 // yellow on magenta
      {0x30, 256, "\x1b[30;46m"},                                // black on cyan
      {0x1F, 8, "\x1b[1;44m"},                                   // 8 colours: bright is bold
      {0x4E, 8, "\x1b[1;33;41m"}, {0x9F, 256, "\x1b[5;97;44m"},  // bit 7 blinks
      {0x06, 8, "\x1b[33m"},                                     // brown is ANSI yellow
  };
  for (const Case& c : cases) {
    Shown s(caps_with(c.colors));
    s.grid[3 * 80 + 5] = make_cell('A', c.attr);
    EXPECT_EQ(s.frame(), std::string("\x1b[4;6H") + c.sgr + "A") << int(c.attr) << " " << c.colors;
  }
}

TEST(Encoder, UnknownRenditionIsSetInFullAndIntensityGoesBackOff) {
  Shown s(caps_with(8));
  s.grid[0] = make_cell('A', 0x1F);
  s.grid[1] = make_cell('B', 0x17);
  forget_modes(s.picture);
  EXPECT_EQ(s.frame(), "\x1b[1;1H\x1b[0;1;37;44m\x1b(BA\x1b[22mB\x1b[?25l");
}

TEST(Encoder, OnlyChangedCellsAreSent) {
  Shown s(caps_with(256));
  EXPECT_EQ(s.frame(), "");
  s.grid[10] = make_cell('X', 0x07);
  s.grid[11] = make_cell('Y', 0x07);
  s.grid[2 * 80 + 40] = make_cell('Z', 0x07);
  EXPECT_EQ(s.frame(), "\x1b[1;11HXY\x1b[3;41HZ");
  EXPECT_EQ(s.frame(), "");
}

TEST(Encoder, MovesExplicitlyAfterTheLastColumn) {
  Shown s(caps_with(256));
  s.grid[79] = make_cell('E', 0x07);
  s.grid[80] = make_cell('N', 0x07);
  EXPECT_EQ(s.frame(), "\x1b[1;80HE\x1b[2;1HN");
}

// Every byte below 20h or 7Fh in the output belongs to an escape sequence.
void expect_no_raw_controls(const std::string& out) {
  for (std::size_t i = 0; i < out.size(); ++i) {
    const auto b = static_cast<unsigned char>(out[i]);
    if (b == 0x1b) {
      ASSERT_LT(i + 1, out.size());
      if (out[i + 1] == '[') {
        i += 2;
        while (i < out.size() && (out[i] < 0x40 || out[i] > 0x7e)) ++i;
      } else {
        i += 2;  // ESC ( B, ESC ( 0, ESC =, ESC >
      }
      continue;
    }
    ASSERT_FALSE(b < 0x20 || b == 0x7f) << "raw control byte " << int(b) << " at " << i;
  }
}

TEST(Encoder, NoCellEverSendsAControlByte) {
  for (const bool utf8 : {true, false}) {
    Caps caps = caps_with(256);
    caps.utf8 = utf8;
    Grid grid = blank_grid();
    for (int i = 0; i < 256; ++i) grid[i] = make_cell(static_cast<std::uint8_t>(i), 0x1F);
    TermPicture picture;
    expect_no_raw_controls(encode_frame(grid, HIDDEN, 25, caps, picture));
  }
}

TEST(Encoder, GlyphsAsUtf8) {
  Shown s(caps_with(256));
  const std::uint8_t bytes[] = {0xC9, 0xCD, 0xBB, 0xB0, 0xB1, 0xB2, 0xDB, 0xFE, 0x01, 0x7F, 0x00};
  for (std::size_t i = 0; i < sizeof bytes; ++i) s.grid[i] = make_cell(bytes[i], 0x07);
  s.grid[0] = make_cell(0xC9, 0x07);
  EXPECT_EQ(s.frame(), "\x1b[1;1H╔═╗░▒▓█■☺⌂ ");
}

TEST(Encoder, LineDrawingSetWithoutUtf8) {
  Shown s(caps_with(256));
  s.caps.utf8 = false;
  const std::uint8_t bytes[] = {0xC9, 0xCD, 0xBB, 'A', 0xB3, 0x10, 0x82};
  for (std::size_t i = 0; i < sizeof bytes; ++i) s.grid[i] = make_cell(bytes[i], 0x07);
  // Double lines become single ones; xterm's set has no arrow, so it is ASCII.
  EXPECT_EQ(s.frame(), "\x1b[1;1H\x1b(0lqk\x1b(BA\x1b(0x\x1b(B>e");
}

TEST(Encoder, ErasesRunsOfBlanksOnlyWithBackgroundColourErase) {
  for (const bool bce : {true, false}) {
    Shown s(caps_with(256));
    s.caps.bce = bce;
    for (int col = 0; col < 80; ++col) s.grid[80 + col] = make_cell(' ', 0x17);
    const std::string expected =
        "\x1b[2;1H\x1b[44m" + (bce ? std::string("\x1b[80X") : std::string(80, ' '));
    EXPECT_EQ(s.frame(), expected) << bce;
    EXPECT_EQ(s.frame(), "");
  }
}

TEST(Encoder, CursorShapeVisibilityAndPosition) {
  Shown s(caps_with(256));
  EXPECT_EQ(s.frame({10, 5, 0x0607}), "\x1b[6;11H\x1b[3 q\x1b[?12l\x1b[?25h");
  EXPECT_EQ(s.frame({10, 5, 0x0607}), "");
  EXPECT_EQ(s.frame({10, 5, 0x0106}), "\x1b[1 q");
  EXPECT_EQ(s.frame({10, 5, 0x2000}), "\x1b[?25l");
  // On an 80x24 terminal the bottom row is not shown, nor a cursor on it.
  s.grid[24 * 80] = make_cell('X', 0x07);
  EXPECT_EQ(s.frame({0, 24, 0x0607}, 24), "");

  Shown plain(caps_with(256));
  plain.caps.cursor_shape = false;
  EXPECT_EQ(plain.frame({0, 0, 0x0607}), "\x1b[1;1H\x1b[?12l\x1b[?25h");
}

TEST(Encoder, CursorStyles) {
  EXPECT_EQ(cursor_style(0x0607), 3);
  EXPECT_EQ(cursor_style(0x0B0C), 3);
  EXPECT_EQ(cursor_style(0x0106), 1);
  EXPECT_EQ(cursor_style(0x020C), 1);
}

TEST(Encoder, ForgottenPictureClearsAndSendsEverything) {
  Shown s(caps_with(256));
  s.caps.bce = false;
  forget_picture(s.picture);
  const std::string out = s.frame();
  EXPECT_EQ(out.rfind("\x1b[0m\x1b[H\x1b[2J", 0), 0u);
  EXPECT_EQ(std::count(out.begin(), out.end(), ' '), 80 * 25);
}

TEST(Encoder, AfterAChildOnlyTheLauncherChangesAreSent) {
  Shown s(caps_with(256));
  forget_modes(s.picture);
  s.grid[0] = make_cell('M', 0x4F);
  EXPECT_EQ(s.frame(), "\x1b[1;1H\x1b[0;97;41m\x1b(BM\x1b[?25l");
}

TEST(Encoder, TooSmallMessageFitsTheWidth) {
  Caps caps = caps_with(256);
  TermPicture picture;
  EXPECT_EQ(encode_too_small(10, caps, picture), "\x1b[0m\x1b[H\x1b[2J\x1b(BPlease mak\x1b[?25l");
  EXPECT_TRUE(picture.clear_first);
}

}  // namespace
}  // namespace platform
