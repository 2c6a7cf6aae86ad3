#include "platform/encoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "fixture/vt_model.h"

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
    encode_frame(grid, HIDDEN, Placement{}, written, picture);
  }
  std::string frame(const Cursor& cursor = HIDDEN, int rows = 25) {
    return encode_frame(grid, cursor, Placement{.rows = rows}, caps, picture);
  }
  void put(int col, int row, std::string_view text, std::uint8_t attr) {
    for (const char ch : text)
      grid[row * SCREEN_COLS + col++] = make_cell(static_cast<std::uint8_t>(ch), attr);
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
    EXPECT_EQ(s.frame(), std::string("\x1b[4;6H") + c.sgr + "A\x1b[H")
        << int(c.attr) << " " << c.colors;
  }
}

// The 16 colours as the terminal's palette (8 or 16 colours, or
// QUANDEL_PALETTE=terminal) or as the PC's values (256 colours: the cube's
// nearest; direct colour: the values themselves).
TEST(Encoder, PaletteChoiceAndItsColours) {
  struct Choice {
    Palette from_entry;
    int colors;
    const char* colorterm;
    const char* setting;
    Palette palette;
  };
  const Choice choices[] = {
      {Palette::Terminal, 8, nullptr, nullptr, Palette::Terminal},
      {Palette::Terminal, 16, "", nullptr, Palette::Terminal},
      {Palette::Indexed, 256, nullptr, nullptr, Palette::Indexed},
      {Palette::Indexed, 256, "truecolor", nullptr, Palette::Direct},
      {Palette::Terminal, 8, "24bit", nullptr, Palette::Direct},
      {Palette::Terminal, 8, "yes", nullptr, Palette::Terminal},
      {Palette::Direct, 0x1000000, nullptr, nullptr, Palette::Direct},
      {Palette::Indexed, 256, nullptr, "terminal", Palette::Terminal},
      {Palette::Direct, 256, "truecolor", "terminal", Palette::Terminal},
      {Palette::Terminal, 2, "truecolor", nullptr, Palette::Terminal},  // no colours at all
  };
  for (const Choice& c : choices) {
    EXPECT_EQ(choose_palette(c.from_entry, c.colors, c.colorterm, c.setting), c.palette)
        << c.colors << " " << (c.colorterm ? c.colorterm : "-") << " "
        << (c.setting ? c.setting : "-");
  }
  EXPECT_EQ(load_caps("xterm-256color").palette, Palette::Indexed);
  EXPECT_EQ(load_caps("xterm").palette, Palette::Terminal);

  // The cube's and the grey ramp's nearest to each of the PC's colours.
  const int nearest[16] = {16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231};
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(rendition(static_cast<std::uint8_t>(i), 256, Palette::Indexed).fg,
              INDEXED + nearest[i])
        << i;
  }

  struct Look {
    int colors;
    Palette palette;
    const char* sgr;
  };
  const Look looks[] = {
      {8, Palette::Terminal, "\x1b[1;33;44m"},
      {16, Palette::Terminal, "\x1b[93;44m"},
      {256, Palette::Terminal, "\x1b[93;44m"},
      {256, Palette::Indexed, "\x1b[38;5;227;48;5;19m"},
      {256, Palette::Direct, "\x1b[38;2;255;255;85;48;2;0;0;170m"},
  };
  for (const Look& l : looks) {
    Caps caps = caps_with(l.colors);
    caps.palette = l.palette;
    Shown s(caps);
    s.put(5, 3, "AB", 0x1E);  // yellow on blue
    s.put(7, 3, "C", 0x16);   // brown on blue: only the foreground changes
    const std::string out = s.frame();
    EXPECT_EQ(out.substr(0, out.find('A')), std::string("\x1b[4;6H") + l.sgr) << l.sgr;
  }
  Caps caps = caps_with(256);
  caps.palette = Palette::Indexed;
  Shown s(caps);
  s.put(5, 3, "AB", 0x1E);
  s.put(7, 3, "C", 0x16);
  EXPECT_EQ(s.frame(), "\x1b[4;6H\x1b[38;5;227;48;5;19mAB\x1b[38;5;130mC\x1b[H");
}

// Without colours the attributes the launcher's colour sets tell apart must
// still look different: the bars, the shadows and the marked letters.
TEST(Encoder, MonochromeKeepsTheColourSetsApart) {
  struct Look {
    std::uint8_t attr;
    bool bold, underline, reverse;
  };
  const Look looks[] = {
      {0x07, false, false, false}, {0x0F, true, false, false},  {0x70, false, false, true},
      {0x1B, true, false, false},  {0x0E, true, true, false},   {0x20, false, false, false},
      {0x74, false, true, true},   {0x71, false, false, true},  {0x19, true, false, false},
      {0x01, false, false, false}, {0x03, false, true, false},  {0x7F, true, false, false},
      {0x78, false, false, true},  {0x31, false, false, false}, {0x1E, true, false, false},
  };
  for (const Look& l : looks) {
    const Rendition r = rendition(l.attr, 2);
    EXPECT_EQ(r.fg, -1) << int(l.attr);
    EXPECT_EQ(r.bg, -1) << int(l.attr);
    EXPECT_EQ(r.bold, l.bold) << int(l.attr);
    EXPECT_EQ(r.underline, l.underline) << int(l.attr);
    EXPECT_EQ(r.reverse, l.reverse) << int(l.attr);
  }
  EXPECT_TRUE(rendition(0x8F, 0).blink);
  // Pairs that stand next to each other on the demo screens.
  const std::pair<std::uint8_t, std::uint8_t> apart[] = {
      {0x1B, 0x0E},  // item text, highlight bar
      {0x70, 0x20},  // pull-down text, its bar
      {0x70, 0x74},  // pull-down text, hot letter
      {0x19, 0x01},  // background pattern, the shadow on it
      {0x1B, 0x03},  // item text, the shadow on it
      {0x70, 0x00},  // pull-down, the shadow on it
      {0x31, 0x1E},  // dialog text, input field
      {0x17, 0x0F},  // colour editor's attribute menu, its bar
  };
  for (const auto& [a, b] : apart)
    EXPECT_FALSE(rendition(a, 0) == rendition(b, 0)) << int(a) << " " << int(b);
}

TEST(Encoder, MonochromeSendsNoColours) {
  Shown s(caps_with(0));
  s.put(0, 5, "AB", 0x0E);
  s.put(2, 5, "C", 0x70);
  s.put(3, 5, "D", 0x07);
  EXPECT_EQ(s.frame(), "\x1b[6H\x1b[1;4mAB\x1b[22;24;7mC\x1b[27mD\x1b[H");
}

TEST(Encoder, UnknownRenditionIsSetInFullAndIntensityGoesBackOff) {
  Shown s(caps_with(8));
  s.grid[0] = make_cell('A', 0x1F);
  s.grid[1] = make_cell('B', 0x17);
  forget_modes(s.picture);
  EXPECT_EQ(s.frame(), "\x1b[H\x1b[0;1;37;44m\x1b(BA\x1b[22mB\x1b[?25l\r");
}

TEST(Encoder, OnlyChangedCellsAreSent) {
  Shown s(caps_with(256));
  EXPECT_EQ(s.frame(), "");
  s.grid[10] = make_cell('X', 0x07);
  s.grid[11] = make_cell('Y', 0x07);
  s.grid[2 * 80 + 40] = make_cell('Z', 0x07);
  EXPECT_EQ(s.frame(), "\x1b[10CXY\x1b[3;41HZ\x1b[H");
  EXPECT_EQ(s.frame(), "");
}

TEST(Encoder, MovesExplicitlyAfterTheLastColumn) {
  Shown s(caps_with(256));
  s.grid[79] = make_cell('E', 0x07);
  s.grid[80] = make_cell('N', 0x07);
  EXPECT_EQ(s.frame(), "\x1b[79CE\x1b[2HN\x1b[H");
}

// From just after a changed cell to where the cursor is shown: the fewest bytes.
TEST(Encoder, ShortestCursorMoves) {
  struct Case {
    int from_col, from_row, to_col, to_row;
    const char* move;
  };
  const Case cases[] = {
      {10, 5, 12, 5, " "},         // a known blank in the same colours is written again
      {10, 5, 21, 5, "\x1b[10C"},  // forward
      {10, 5, 8, 5, "\b\b\b"},     // back
      {10, 5, 0, 6, "\n\r"},       // the next line's start
      {10, 5, 11, 6, "\n"},        // straight down
      {10, 5, 8, 6, "\n\b\b\b"},
      {10, 5, 11, 2, "\x1b[3A"},  // straight up
      {10, 5, 11, 4, "\x1bM"},    // one up
      {70, 5, 5, 5, "\x1b[6G"},   // far back on the same row
      {10, 5, 70, 20, "\x1b[21;71H"},
  };
  for (const Case& c : cases) {
    Shown s(caps_with(256));
    s.caps.cursor_shape = false;
    s.grid[c.from_row * 80 + c.from_col] = make_cell('A', 0x07);
    const std::string out = s.frame({c.to_col, c.to_row, 0x0607});
    const std::size_t a = out.find('A');
    ASSERT_NE(a, std::string::npos);
    EXPECT_EQ(out.substr(a + 1), std::string(c.move) + "\x1b[?12l\x1b[?25h")
        << c.to_col << "," << c.to_row;
  }
  // Cells in other colours are moved over, not written again.
  Shown s(caps_with(256));
  s.put(10, 5, "A", 0x07);
  s.put(11, 5, " ", 0x17);
  s.put(12, 5, "B", 0x07);
  s.picture.cells[5 * 80 + 11] = s.grid[5 * 80 + 11];
  EXPECT_EQ(s.frame(), "\x1b[6;11HA\x1b[CB\x1b[H");
}

// The clock's second ticks: only the changed digits. The hidden cursor waits
// at the top-left, so each tick goes there and back.
TEST(Encoder, ClockTicksSendTheChangedDigitsOnly) {
  Shown s(caps_with(256));
  s.put(17, 24, " 10:00:09 AM ", 0x17);
  s.frame();
  s.put(17, 24, " 10:00:08 AM ", 0x17);
  EXPECT_EQ(s.frame(), "\x1b[25;26H8\x1b[H");
  s.put(17, 24, " 10:00:10 AM ", 0x17);
  EXPECT_EQ(s.frame(), "\x1b[25;25H10\x1b[H");
  s.put(17, 24, " 10:01:00 AM ", 0x17);
  EXPECT_EQ(s.frame(), "\x1b[25;23H1:0\x1b[H");
}

// Runs of one cell: repeated (REP), erased in the background colour (EL,
// ECH) only where the terminal erases in it (bce), else written.
TEST(Encoder, RunsAreRepeatedOrErased) {
  struct Case {
    const char* what;
    bool rep, rep_any, bce, el;
    int colors;
    std::uint8_t ch, attr;
    int from, to;  // columns of row 1
    const char* bytes;
  };
  const Case cases[] = {
      {"pattern repeated", true, true, true, true, 256, 0xB2, 0x19, 0, 10,
       "\n\x1b[94;44m▓\x1b[9b\x1b[H"},
      {"pattern where only ASCII repeats", true, false, true, true, 256, 0xB2, 0x19, 0, 4,
       "\n\x1b[94;44m▓▓▓▓\x1b[H"},
      {"pattern written", false, false, true, true, 256, 0xB2, 0x19, 0, 3,
       "\n\x1b[94;44m▓▓▓\x1b[H"},
      {"ASCII repeated", true, false, true, true, 256, '-', 0x07, 0, 10, "\n-\x1b[9b\x1b[H"},
      {"short run written", true, true, true, true, 256, 'x', 0x07, 0, 4, "\nxxxx\x1b[H"},
      {"blanks to the end erased", true, true, true, true, 256, ' ', 0x17, 40, 80,
       "\n\x1b[40C\x1b[44m\x1b[K\x1b[H"},
      {"blanks erased", true, true, true, false, 256, ' ', 0x17, 40, 80,
       "\n\x1b[40C\x1b[44m\x1b[40X\x1b[H"},
      {"blanks without bce", true, false, false, true, 256, ' ', 0x17, 40, 80,
       "\n\x1b[40C\x1b[44m \x1b[39b\x1b[H"},
      {"reverse blanks", true, false, true, true, 0, ' ', 0x70, 40, 80,
       "\n\x1b[40C\x1b[7m \x1b[39b\x1b[H"},
  };
  for (const Case& c : cases) {
    Caps caps = caps_with(c.colors);
    caps.rep = c.rep;
    caps.rep_any = c.rep_any;
    caps.bce = c.bce;
    caps.el = c.el;
    Shown s(caps);
    for (int col = c.from; col < c.to; ++col) s.grid[80 + col] = make_cell(c.ch, c.attr);
    EXPECT_EQ(s.frame(), c.bytes) << c.what;
    EXPECT_EQ(s.frame(), "") << c.what;
  }
}

TEST(Encoder, GlyphsAsUtf8) {
  Shown s(caps_with(256));
  const std::uint8_t bytes[] = {0xC9, 0xCD, 0xBB, 0xB0, 0xB1, 0xB2, 0xDB, 0xFE, 0x01, 0x7F, 0x00};
  for (std::size_t i = 0; i < sizeof bytes; ++i) s.grid[i] = make_cell(bytes[i], 0x07);
  EXPECT_EQ(s.frame(), "╔═╗░▒▓█■☺⌂ \r");
}

TEST(Encoder, GlyphsFromTheTable) {
  Shown s(caps_with(256));
  s.caps.glyphs = glyph_table(Charset::Acs, {}, s.caps.acs);
  const std::uint8_t bytes[] = {0xC9, 0xCD, 0xBB, 'A', 0xB3, 0x10, 0x82};
  for (std::size_t i = 0; i < sizeof bytes; ++i) s.grid[i] = make_cell(bytes[i], 0x07);
  // Double lines become single ones; xterm's set has no arrow, so it is ASCII.
  EXPECT_EQ(s.frame(), "\x1b(0lqk\x1b(BA\x1b(0x\x1b(B>e\r");
}

TEST(Encoder, CursorShapeVisibilityAndPosition) {
  Shown s(caps_with(256));
  EXPECT_EQ(s.frame({10, 5, 0x0607}), "\x1b[6;11H\x1b[3 q\x1b[?12l\x1b[?25h");
  EXPECT_EQ(s.frame({10, 5, 0x0607}), "");
  EXPECT_EQ(s.frame({10, 5, 0x0106}), "\x1b[1 q");
  EXPECT_EQ(s.frame({10, 5, 0x2000}), "\x1b[?25l\x1b[H");
  // On an 80x24 terminal the bottom row is not shown, nor a cursor on it.
  s.grid[24 * 80] = make_cell('X', 0x07);
  EXPECT_EQ(s.frame({0, 24, 0x0607}, 24), "");

  Shown plain(caps_with(256));
  plain.caps.cursor_shape = false;
  EXPECT_EQ(plain.frame({5, 3, 0x0607}), "\x1b[4;6H\x1b[?12l\x1b[?25h");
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
  s.caps.rep = false;
  forget_picture(s.picture);
  const std::string out = s.frame();
  EXPECT_EQ(out.rfind("\x1b[0m\x1b[H\x1b[2J", 0), 0u);
  EXPECT_EQ(std::count(out.begin(), out.end(), ' '), 80 * 25);
}

TEST(Encoder, AfterAChildOnlyTheLauncherChangesAreSent) {
  Shown s(caps_with(256));
  forget_modes(s.picture);
  s.grid[0] = make_cell('M', 0x4F);
  EXPECT_EQ(s.frame(), "\x1b[H\x1b[0;97;41m\x1b(BM\x1b[?25l\b");
}

// On a terminal larger than 80x25 the grid is centred: moves carry the
// offset, nothing is erased to the end of a row (that would paint the
// terminal beyond the grid), the hidden cursor waits at the terminal's
// top-left, and a pointer report is taken back to the grid's cells.
TEST(Encoder, CentredGrid) {
  const Placement place = place_grid(101, 32, true);
  EXPECT_EQ(place.col, 10);
  EXPECT_EQ(place.row, 3);
  EXPECT_EQ(place.rows, 25);
  EXPECT_FALSE(place.right_edge);
  const Placement corner = place_grid(101, 32, false);
  EXPECT_EQ(corner.col, 0);
  EXPECT_EQ(corner.row, 0);
  EXPECT_FALSE(corner.right_edge);
  for (const bool centre : {true, false}) {
    const Placement classic = place_grid(80, 24, centre);
    EXPECT_EQ(classic.col, 0);
    EXPECT_EQ(classic.row, 0);
    EXPECT_EQ(classic.rows, 24);
    EXPECT_TRUE(classic.right_edge);
  }

  Caps caps = caps_with(256);
  caps.cursor_shape = false;
  Grid grid = blank_grid();
  TermPicture picture;
  encode_frame(grid, HIDDEN, place, caps, picture);
  grid[3 * 80 + 5] = make_cell('A', 0x07);
  EXPECT_EQ(encode_frame(grid, HIDDEN, place, caps, picture), "\x1b[7;16H\x1b(BA\x1b[H");
  EXPECT_EQ(encode_frame(grid, {10, 5, 0x0607}, place, caps, picture),
            "\x1b[9;21H\x1b[?12l\x1b[?25h");
  for (int col = 40; col < 80; ++col) grid[80 + col] = make_cell(' ', 0x17);
  EXPECT_EQ(encode_frame(grid, HIDDEN, place, caps, picture),
            "\x1b[5;51H\x1b[44m\x1b[40X\x1b[?25l\x1b[H");
  // Writing the grid's last column leaves the cursor where it is known.
  grid[2 * 80 + 79] = make_cell('E', 0x07);
  grid[2 * 80 + 78] = make_cell('D', 0x07);
  grid[3 * 80 + 78] = make_cell('F', 0x07);
  EXPECT_EQ(encode_frame(grid, HIDDEN, place, caps, picture), "\x1b[6;89H\x1b[40mDE\n\b\bF\x1b[H");

  struct Report {
    int col, row;
    GridPoint point;
  };
  const Report reports[] = {
      {10, 3, {0, 0, true}},    {9, 3, {0, 0, false}},     {10, 2, {0, 0, false}},
      {89, 27, {79, 24, true}}, {90, 28, {79, 24, false}}, {100, 31, {79, 24, false}},
      {0, 0, {0, 0, false}},    {50, 10, {40, 7, true}},
  };
  for (const Report& r : reports) {
    const GridPoint p = grid_point(place, r.col, r.row);
    EXPECT_EQ(p.col, r.point.col) << r.col << "," << r.row;
    EXPECT_EQ(p.row, r.point.row) << r.col << "," << r.row;
    EXPECT_EQ(p.inside, r.point.inside) << r.col << "," << r.row;
  }
  // On 80x24 the bottom row is not the grid's.
  EXPECT_FALSE(grid_point(place_grid(80, 24, true), 5, 24).inside);
  EXPECT_TRUE(grid_point(place_grid(80, 24, true), 5, 23).inside);
}

TEST(Encoder, TooSmallMessageFitsTheWidth) {
  Caps caps = caps_with(256);
  TermPicture picture;
  EXPECT_EQ(encode_too_small(10, caps, picture), "\x1b[0m\x1b[H\x1b[2J\x1b(BPlease mak\x1b[?25l\r");
  EXPECT_TRUE(picture.clear_first);
}

// Random screens and changes to them, decoded by a terminal model: every
// frame must leave the terminal showing the grid, on terminals with and
// without bce, REP, EL, ECH and CHA, in colour and without, in each
// character set.
TEST(Encoder, RandomFramesShowTheGridCellForCell) {
  struct Variant {
    const char* name;
    Caps caps;
    int cols = SCREEN_COLS;
    int rows = SCREEN_ROWS;
  };
  std::vector<Variant> variants;
  const auto add = [&](const char* name, auto change, int cols = SCREEN_COLS,
                       int rows = SCREEN_ROWS) {
    Caps caps = xterm_caps();
    change(caps);
    variants.push_back({name, caps, cols, rows});
  };
  add("xterm", [](Caps& c) { c.rep = true; });
  add("256 colours", [](Caps& c) {
    c.colors = 256;
    c.rep = c.rep_any = true;
  });
  add(
      "the PC's colours, centred",
      [](Caps& c) {
        c.colors = 256;
        c.palette = Palette::Indexed;
        c.rep = c.rep_any = true;
      },
      120, 40);
  add(
      "direct colour, wider",
      [](Caps& c) {
        c.colors = 256;
        c.palette = Palette::Direct;
        c.rep = true;
      },
      81, 25);
  add("no bce", [](Caps& c) {
    c.bce = false;
    c.rep = true;
  });
  add("no rep", [](Caps&) {});
  add("bce without el or ech", [](Caps& c) { c.el = c.ech = false; });
  add("no cha", [](Caps& c) { c.hpa = false; });
  add("nothing extra", [](Caps& c) { c.bce = c.rep = c.el = c.ech = c.hpa = false; });
  add("monochrome", [](Caps& c) {
    c.colors = 0;
    c.rep = true;
  });
  add("line-drawing set", [](Caps& c) { c.glyphs = glyph_table(Charset::Acs, {}, c.acs); });
  add("ascii", [](Caps& c) { c.glyphs = glyph_table(Charset::Ascii, {}, c.acs); });
  add("latin-1 shifted", [](Caps& c) {
    c.smacs = "\x0e";
    c.rmacs = "\x0f";
    c.glyphs = glyph_table(Charset::Native, native_bytes("ISO-8859-1"), c.acs);
  });

  const std::uint8_t chars[] = {' ', 0x00, 0xFF, 0xB2, 0xC4, 0xCD, 'A', 'x', 0xC9, 0x82, 0x01};
  const std::uint8_t attrs[] = {0x07, 0x17, 0x19, 0x1F, 0x70, 0x0E, 0x1B, 0x8F, 0x74, 0x20, 0x03};
  for (const Variant& v : variants) {
    std::mt19937 rng(20240115);
    const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const auto random_cell = [&] {
      return make_cell(chars[pick(sizeof chars)], attrs[pick(sizeof attrs)]);
    };
    fixture::VtModel terminal(v.caps, v.cols, v.rows);
    TermPicture picture;
    Grid grid;
    for (Cell& c : grid) c = random_cell();
    for (int frame = 0; frame < 40; ++frame) {
      // Rectangles of one cell (windows, bars), lone cells (the clock).
      for (int k = pick(4); k >= 0; --k) {
        const int left = pick(80), top = pick(25);
        const int right = std::min(79, left + pick(40)), bottom = std::min(24, top + pick(8));
        const Cell c = random_cell();
        for (int row = top; row <= bottom; ++row)
          for (int col = left; col <= right; ++col) grid[row * 80 + col] = c;
      }
      for (int k = pick(6); k > 0; --k) grid[pick(2000)] = random_cell();
      if (frame % 13 == 12) {
        forget_modes(picture);
        terminal.scramble_modes();
      }
      if (frame == 30) forget_picture(picture);
      const int rows = frame % 7 == 6 ? 24 : 25;
      const Cursor cursor =
          pick(3) == 0
              ? HIDDEN
              : Cursor{pick(80), pick(25), static_cast<std::uint16_t>(pick(2) ? 0x0607 : 0x0106)};
      // A terminal of 25 lines or more shows every row; the classic one
      // sometimes 24.
      Placement place = place_grid(v.cols, v.rows, true);
      if (v.rows == SCREEN_ROWS && v.cols == SCREEN_COLS) place.rows = rows;
      terminal.feed(encode_frame(grid, cursor, place, v.caps, picture));
      const std::string difference = terminal.compare(grid, cursor, place);
      ASSERT_EQ(difference, "") << v.name << ", frame " << frame;
    }
  }
}

}  // namespace
}  // namespace platform
