#include "platform/encoder.h"

#include <array>
#include <string_view>

#include "platform/cp437.h"
#include "platform/utf8.h"

namespace platform {

namespace {

// Without UTF-8: what each byte becomes when the line-drawing set has no
// glyph for it.
constexpr std::string_view ASCII_FALLBACK =
    " oo*****#o#*****><|!PS_|^v><L-^v"
    " !\"#$%&'()*+,-./0123456789:;<=>?"
    "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_"
    "`abcdefghijklmnopqrstuvwxyz{|}~^"
    "CueaaaaceeeiiiAAEaAooouuyOUcLYPf"
    "aiounNao?--%%!<>###|++++++|+++++"
    "++++-++++++++-+++++++++++++#####"
    "aBGpSsutFTOd8fen=+><()/~o..vn2# ";
static_assert(ASCII_FALLBACK.size() == 256);

// The VT100 line-drawing name for a byte (double lines become single ones,
// all shades the checkerboard); 0 where there is none.
constexpr std::array<char, 256> acs_names() {
  std::array<char, 256> names{};
  const auto set = [&](std::string_view bytes, char name) {
    for (const char b : bytes) names[static_cast<unsigned char>(b)] = name;
  };
  set("\x04", '`');
  set("\x07\xF9\xFA", '~');
  set("\x10\x1A", '+');
  set("\x11\x1B", ',');
  set("\x18\x1E", '-');
  set("\x19\x1F", '.');
  set("\x9C", '}');
  set("\xB0\xB1\xB2", 'a');
  set("\xB3\xBA", 'x');
  set("\xC4\xCD", 'q');
  set("\xDA\xC9\xD5\xD6", 'l');
  set("\xBF\xBB\xB7\xB8", 'k');
  set("\xC0\xC8\xD3\xD4", 'm');
  set("\xD9\xBC\xBD\xBE", 'j');
  set("\xC3\xCC\xC6\xC7", 't');
  set("\xB4\xB9\xB5\xB6", 'u');
  set("\xC2\xCB\xD1\xD2", 'w');
  set("\xC1\xCA\xCF\xD0", 'v');
  set("\xC5\xCE\xD7\xD8", 'n');
  set("\xDB", '0');
  set("\xE3", '{');
  set("\xF1", 'g');
  set("\xF2", 'z');
  set("\xF3", 'y');
  set("\xF8", 'f');
  return names;
}
constexpr std::array<char, 256> ACS_NAMES = acs_names();

// Runs of blanks at least this long are erased rather than written.
constexpr int ERASE_MIN = 8;

constexpr int ansi_color(int cga) {
  return ((cga & 1) << 2) | (cga & 2) | ((cga & 4) >> 2);
}

bool is_blank(std::uint8_t ch) {
  return ch == 0x00 || ch == 0x20 || ch == 0xFF;
}

class Writer {
 public:
  Writer(const Caps& caps, TermPicture& picture) : caps_(caps), p_(picture) {}

  void move_to(int col, int row) {
    if (p_.pos_known && p_.col == col && p_.row == row) return;
    out += "\x1b[" + std::to_string(row + 1) + ';' + std::to_string(col + 1) + 'H';
    p_.pos_known = true;
    p_.col = col;
    p_.row = row;
  }

  void set_attr(std::uint8_t attr) {
    const int fg = attr & 0x0F;
    int want_fg = 30 + ansi_color(fg & 7);
    bool want_bold = false;
    if (caps_.colors >= 16) {
      if (fg & 8) want_fg += 60;
    } else {
      want_bold = (fg & 8) != 0;
    }
    const int want_bg = 40 + ansi_color((attr >> 4) & 7);
    const bool want_blink = (attr & 0x80) != 0;
    std::string params;
    const auto add = [&](int value) {
      if (!params.empty()) params += ';';
      params += std::to_string(value);
    };
    if (!p_.sgr_known) {
      add(0);
      if (want_bold) add(1);
      if (want_blink) add(5);
      add(want_fg);
      add(want_bg);
    } else {
      if (want_bold != p_.bold) add(want_bold ? 1 : 22);
      if (want_blink != p_.blink) add(want_blink ? 5 : 25);
      if (want_fg != p_.fg) add(want_fg);
      if (want_bg != p_.bg) add(want_bg);
    }
    if (params.empty()) return;
    out += "\x1b[" + params + 'm';
    p_.sgr_known = true;
    p_.fg = want_fg;
    p_.bg = want_bg;
    p_.bold = want_bold;
    p_.blink = want_blink;
  }

  void line_drawing(bool on) {
    if (p_.acs_known && p_.acs_on == on) return;
    out += on ? caps_.smacs : caps_.rmacs;
    p_.acs_known = true;
    p_.acs_on = on;
  }

  void glyph(std::uint8_t ch) {
    if (caps_.utf8) {
      line_drawing(false);
      append_utf8(out, cp437_to_unicode(ch));
      return;
    }
    const char name = ACS_NAMES[ch];
    const auto shown = name != 0 ? static_cast<unsigned char>(caps_.acs[name]) : 0;
    // A mapping onto a control byte would be sent raw: never use one.
    if (shown > 0x20 && shown < 0x7F && !caps_.smacs.empty()) {
      line_drawing(true);
      out += static_cast<char>(shown);
      return;
    }
    line_drawing(false);
    out += ASCII_FALLBACK[ch];
  }

  // The cursor has been written past column col of its row.
  void advanced_to(int col) {
    if (col < SCREEN_COLS) {
      p_.col = col;
    } else {
      p_.pos_known = false;  // a terminal may or may not have wrapped
    }
  }

  std::string out;

 private:
  const Caps& caps_;
  TermPicture& p_;
};

}  // namespace

void forget_picture(TermPicture& picture) {
  picture = TermPicture{};
}

void forget_modes(TermPicture& picture) {
  picture.sgr_known = false;
  picture.acs_known = false;
  picture.pos_known = false;
  picture.visibility = TermPicture::Visibility::Unknown;
  picture.shape = 0;
}

int cursor_style(std::uint16_t shape) {
  const int start = (shape >> 8) & 0x1F;
  const int end = shape & 0x1F;
  return end >= start && end - start <= 2 ? 3 : 1;
}

std::string encode_frame(const Grid& grid, const Cursor& cursor, int rows, const Caps& caps,
                         TermPicture& picture) {
  Writer w(caps, picture);
  if (picture.clear_first) {
    w.out += "\x1b[0m" + caps.clear;
    picture.clear_first = false;
    picture.known.reset();
    picture.sgr_known = false;
    picture.pos_known = false;
  }
  if (rows > SCREEN_ROWS) rows = SCREEN_ROWS;
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < SCREEN_COLS; ++col) {
      const int i = row * SCREEN_COLS + col;
      const Cell cell = grid[i];
      if (picture.known[i] && picture.cells[i] == cell) continue;
      const auto ch = static_cast<std::uint8_t>(cell & 0xFF);
      const auto attr = static_cast<std::uint8_t>(cell >> 8);
      int run = 1;
      if (caps.bce && caps.ech && is_blank(ch)) {
        while (col + run < SCREEN_COLS && grid[i + run] == cell) ++run;
      }
      w.move_to(col, row);
      w.set_attr(attr);
      if (run >= ERASE_MIN) {
        w.out += "\x1b[" + std::to_string(run) + 'X';
      } else {
        run = 1;
        w.glyph(ch);
        w.advanced_to(col + 1);
      }
      for (int k = 0; k < run; ++k) {
        picture.cells[i + k] = cell;
        picture.known.set(i + k);
      }
      col += run - 1;
    }
  }
  const bool show = !cursor_hidden(cursor.shape) && cursor.row >= 0 && cursor.row < rows &&
                    cursor.col >= 0 && cursor.col < SCREEN_COLS;
  if (!show) {
    if (picture.visibility != TermPicture::Visibility::Hidden) w.out += caps.civis;
    picture.visibility = TermPicture::Visibility::Hidden;
    return std::move(w.out);
  }
  w.move_to(cursor.col, cursor.row);
  if (caps.cursor_shape) {
    const int style = cursor_style(cursor.shape);
    if (style != picture.shape) w.out += "\x1b[" + std::to_string(style) + " q";
    picture.shape = style;
  }
  if (picture.visibility != TermPicture::Visibility::Shown) w.out += caps.cnorm;
  picture.visibility = TermPicture::Visibility::Shown;
  return std::move(w.out);
}

std::string encode_too_small(int cols, const Caps& caps, TermPicture& picture) {
  static constexpr std::string_view MESSAGE = "Please make the window at least 80x24";
  forget_picture(picture);
  Writer w(caps, picture);
  w.out += "\x1b[0m" + caps.clear;
  w.line_drawing(false);
  w.out += MESSAGE.substr(0, cols > 0 ? static_cast<std::size_t>(cols) : 0);
  w.out += caps.civis;
  forget_picture(picture);
  picture.visibility = TermPicture::Visibility::Hidden;
  return std::move(w.out);
}

}  // namespace platform
