#include "platform/encoder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

namespace {

constexpr int CELLS = SCREEN_COLS * SCREEN_ROWS;

// Brightness of the 16 colours (ITU-R 601 weights on the PC's palette).
constexpr std::array<int, 16> LUMINANCE = {0,  19,  100, 119, 51,  70,  101, 170,
                                           85, 104, 180, 200, 131, 151, 236, 255};

// The PC's 16 colours (CGA): brown is dark yellow with half its green.
constexpr std::array<int, 16> CGA_RGB = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                         0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                         0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// The PC palette has blue in bit 0 and red in bit 2, ANSI the reverse, so the two bits trade
// places: 1 becomes 4, and 6 becomes 3.
constexpr int ansi_color(int cga) {
  return ((cga & 1) << 2) | (cga & 2) | ((cga & 4) >> 2);
}

bool is_blank(std::uint8_t ch) {
  return ch == 0x00 || ch == 0x20 || ch == 0xFF;
}

// CSI with one parameter, left out where it is the default 1.
std::string csi(int n, char final) {
  return n == 1 ? std::string("\x1b[") + final : "\x1b[" + std::to_string(n) + final;
}

// On a tie the earlier candidate stays.
void keep_shorter(std::string& best, std::string candidate) {
  if (candidate.size() < best.size()) best = std::move(candidate);
}

struct Position {
  bool known = false;  // false also after the last column: a terminal may or may not have wrapped
  int col = 0;
  int row = 0;
};

class Writer {
 public:
  Writer(const Grid& grid, const Caps& caps, const Placement& place, TermPicture& picture)
      : grid_(grid), caps_(caps), place_(place), p_(picture) {}

  // The shortest bytes that take the cursor from `from` to (col, row), in
  // grid cells.
  std::string move_sequence(Position from, int col, int row) const {
    std::string best = cup(col + place_.col, row + place_.row);
    if (!from.known) return best;
    const int dr = row - from.row;
    std::string vertical;
    if (dr > 0) {
      vertical = std::string(static_cast<std::size_t>(dr), '\n');
      keep_shorter(vertical, csi(dr, 'B'));
    } else if (dr == -1) {
      vertical = "\x1bM";
    } else if (dr < 0) {
      vertical = csi(-dr, 'A');
    }
    keep_shorter(best, vertical + horizontal(from.col, col, row, best.size()));
    if (col < from.col)
      keep_shorter(best, vertical + '\r' + horizontal(-place_.col, col, row, best.size()));
    if (caps_.hpa && col != from.col) keep_shorter(best, vertical + csi(col + place_.col + 1, 'G'));
    return best;
  }

  void move_to(int col, int row) {
    if (p_.pos_known && p_.col == col && p_.row == row) return;
    out += move_sequence(position(), col, row);
    p_.pos_known = true;
    p_.col = col;
    p_.row = row;
  }

  Position position() const { return {p_.pos_known, p_.col, p_.row}; }

  void set_attr(std::uint8_t attr) {
    const Rendition want = rendition(attr, caps_.colors, caps_.palette);
    Rendition& now = p_.sgr;
    if (p_.sgr_known && want == now) return;
    // The terminal's own colours come back only through a reset.
    const bool reset =
        !p_.sgr_known || (want.fg < 0 && now.fg >= 0) || (want.bg < 0 && now.bg >= 0);
    std::string params;
    const auto add_params = [&](const std::string& value) {
      if (!params.empty()) params += ';';
      params += value;
    };
    const auto add = [&](int value) { add_params(std::to_string(value)); };
    if (reset) {
      add(0);
      now = Rendition{};
    }
    const auto flag = [&](bool wanted, bool shown, int on, int off) {
      if (wanted != shown) add(wanted ? on : off);
    };
    flag(want.bold, now.bold, 1, 22);
    flag(want.underline, now.underline, 4, 24);
    flag(want.blink, now.blink, 5, 25);
    flag(want.reverse, now.reverse, 7, 27);
    if (want.fg != now.fg) add_params(colour_params(want.fg, false));
    if (want.bg != now.bg) add_params(colour_params(want.bg, true));
    out += "\x1b[" + params + 'm';
    p_.sgr_known = true;
    now = want;
  }

  void line_drawing(bool on) {
    if (p_.acs_known && p_.acs_on == on) return;
    out += on ? caps_.smacs : caps_.rmacs;
    p_.acs_known = true;
    p_.acs_on = on;
  }

  // What switching the character set for the glyph would cost.
  std::size_t switch_cost(const Glyph& g) const {
    // Mirrors the test in line_drawing; if the two disagreed, Run would compare wrong costs.
    if (p_.acs_known && p_.acs_on == g.line_drawing) return 0;
    return g.line_drawing ? caps_.smacs.size() : caps_.rmacs.size();
  }

  void glyph(std::uint8_t ch) {
    const Glyph& g = caps_.glyphs[ch];
    line_drawing(g.line_drawing);
    out += g.text();
  }

  // After the terminal's last column a terminal may or may not have wrapped.
  bool known_after(int col) const { return col < SCREEN_COLS || !place_.right_edge; }

  // The cursor has been written up to column col of its row.
  void advanced_to(int col) {
    if (known_after(col)) {
      p_.col = col;
    } else {
      p_.pos_known = false;
    }
  }

  const Placement& place() const { return place_; }

  // True when the terminal already has the wanted cell, so it need not be sent.
  bool shown(int i) const { return p_.known[i] && p_.cells[i] == grid_[i]; }

  void mark_shown(int from, int to) {
    for (int i = from; i < to; ++i) {
      p_.cells[i] = grid_[i];
      p_.known.set(i);
    }
  }

  std::string out;

 private:
  // Columns from -> to on one row: backspaces or CUB leftwards; rightwards
  // CUF, or the known cells in between written again when that is shorter
  // (only cells in the rendition and character set now in force).
  std::string horizontal(int from, int to, int row, std::size_t limit) const {
    if (to == from) return {};
    if (to < from) {
      std::string back(static_cast<std::size_t>(from - to), '\b');
      keep_shorter(back, csi(from - to, 'D'));
      return back;
    }
    std::string forward = csi(to - from, 'C');
    if (!p_.sgr_known || !p_.acs_known || from < 0) return forward;
    std::string again;
    for (int col = from; col < to; ++col) {
      const int i = row * SCREEN_COLS + col;
      if (!p_.known[i] || again.size() >= std::min(limit, forward.size())) return forward;
      const auto ch = static_cast<std::uint8_t>(p_.cells[i] & 0xFF);
      const auto attr = static_cast<std::uint8_t>(p_.cells[i] >> 8);
      const Glyph& g = caps_.glyphs[ch];
      if (g.line_drawing != p_.acs_on || !(rendition(attr, caps_.colors, caps_.palette) == p_.sgr))
        return forward;
      again += g.text();
    }
    keep_shorter(forward, std::move(again));
    return forward;
  }

  const Grid& grid_;
  const Caps& caps_;
  const Placement& place_;
  TermPicture& p_;
};

// The cells of one row from a changed one that all hold the same cell, and
// the ways of sending them: written one by one, written once and repeated
// (REP), or erased in the current background (ECH, or EL to the row's end).
class Run {
 public:
  Run(Writer& w, const Grid& grid, const Caps& caps, const std::array<int, CELLS + 1>& next_dirty,
      int row, int col)
      : w_(w),
        caps_(caps),
        next_dirty_(next_dirty),
        base_(row * SCREEN_COLS),
        row_(row),
        col_(col) {
    // The three ends, by example: columns 10 to 19 hold the same cell, and 10, 11 and 15 are not
    // yet shown. Then same_end_ is 20, needed_end_ is 16 and changed_end_ is 12. The cell at col
    // must itself be a changed one.
    cell_ = grid[base_ + col];
    same_end_ = col + 1;
    while (same_end_ < SCREEN_COLS && grid[base_ + same_end_] == cell_) ++same_end_;
    needed_end_ = same_end_;
    while (needed_end_ > col + 1 && w.shown(base_ + needed_end_ - 1)) --needed_end_;
    changed_end_ = col + 1;
    while (changed_end_ < needed_end_ && !w.shown(base_ + changed_end_)) ++changed_end_;
  }

  // Sends the run; returns the column after the last cell it brought up to date.
  int send() {
    const auto ch = static_cast<std::uint8_t>(cell_ & 0xFF);
    const auto attr = static_cast<std::uint8_t>(cell_ >> 8);
    const Glyph& g = caps_.glyphs[ch];
    w_.move_to(col_, row_);
    w_.set_attr(attr);

    const Rendition r = rendition(attr, caps_.colors, caps_.palette);
    const bool erasable = is_blank(ch) && caps_.bce && !r.reverse && !r.underline;
    const std::size_t glyph_cost = w_.switch_cost(g) + g.size;
    const int needed = needed_end_ - col_;
    enum class Way { Write, WriteAll, Repeat, EraseChars, EraseLine };
    Way best = Way::Write;
    std::size_t best_cost = SIZE_MAX;
    const auto consider = [&](Way way, std::size_t bytes, int covered_end, int cursor_col) {
      const std::size_t cost = bytes + follow_cost(covered_end, cursor_col);
      if (cost < best_cost) {
        best = way;
        best_cost = cost;
      }
    };
    const int changed = changed_end_ - col_;
    consider(Way::Write, glyph_cost + (changed - 1) * g.size, changed_end_, changed_end_);
    if (needed > changed)
      consider(Way::WriteAll, glyph_cost + (needed - 1) * g.size, needed_end_, needed_end_);
    // Only ASCII repeats everywhere REP is known (tmux before 3.5 repeats
    // nothing else); other glyphs where the terminal showed it repeats them.
    const bool ascii =
        !g.line_drawing && g.size == 1 && static_cast<unsigned char>(g.bytes[0]) < 0x80;
    if (caps_.rep && (ascii || caps_.rep_any) && needed >= 2)
      consider(Way::Repeat, glyph_cost + csi(needed - 1, 'b').size(), needed_end_, needed_end_);
    if (erasable && caps_.ech)
      consider(Way::EraseChars, csi(needed, 'X').size(), needed_end_, col_);
    // EL would paint the terminal beyond the grid too.
    if (erasable && caps_.el && same_end_ == SCREEN_COLS && w_.place().right_edge)
      consider(Way::EraseLine, 3, SCREEN_COLS, col_);

    switch (best) {
      case Way::Write:
        return write(ch, changed_end_);
      case Way::WriteAll:
        return write(ch, needed_end_);
      case Way::Repeat:
        w_.glyph(ch);
        w_.out += csi(needed - 1, 'b');
        w_.mark_shown(base_ + col_, base_ + needed_end_);
        w_.advanced_to(needed_end_);
        return needed_end_;
      case Way::EraseChars:
        w_.out += csi(needed, 'X');
        w_.mark_shown(base_ + col_, base_ + needed_end_);
        return needed_end_;
      case Way::EraseLine:
        w_.out += "\x1b[K";
        w_.mark_shown(base_ + col_, base_ + SCREEN_COLS);
        return SCREEN_COLS;
    }
    return needed_end_;
  }

 private:
  int write(std::uint8_t ch, int end) {
    for (int col = col_; col < end; ++col) w_.glyph(ch);
    w_.mark_shown(base_ + col_, base_ + end);
    w_.advanced_to(end);
    return end;
  }

  // The move from where a way leaves the cursor to the next cell to send.
  std::size_t follow_cost(int covered_end, int cursor_col) const {
    const int next = next_dirty_[base_ + covered_end];
    if (next >= CELLS) return 0;
    const Position from{w_.known_after(cursor_col), cursor_col, row_};
    return w_.move_sequence(from, next % SCREEN_COLS, next / SCREEN_COLS).size();
  }

  Writer& w_;
  const Caps& caps_;
  const std::array<int, CELLS + 1>& next_dirty_;
  int base_, row_, col_;
  Cell cell_;
  int same_end_;     // the identical cells end here
  int needed_end_;   // ... and the last one not yet shown is before here
  int changed_end_;  // the changed cells from col_ on end here
};

}  // namespace

std::string cup(int col, int row) {
  if (col == 0) return row == 0 ? "\x1b[H" : "\x1b[" + std::to_string(row + 1) + 'H';
  return "\x1b[" + std::to_string(row + 1) + ';' + std::to_string(col + 1) + 'H';
}

int nearest_indexed(int rgb) {
  static constexpr std::array<int, 6> LEVELS = {0, 95, 135, 175, 215, 255};
  const auto value = [](int index) {
    if (index >= 232) return ((8 + 10 * (index - 232)) * 0x10101);
    const int n = index - 16;
    return (LEVELS[n / 36] << 16) | (LEVELS[n / 6 % 6] << 8) | LEVELS[n % 6];
  };
  const auto distance = [](int a, int b) {
    int sum = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
      const int d = ((a >> shift) & 0xFF) - ((b >> shift) & 0xFF);
      sum += d * d;
    }
    return sum;
  };
  int best = 16;
  for (int index = 17; index < 256; ++index)
    if (distance(value(index), rgb) < distance(value(best), rgb)) best = index;
  return best;
}

std::string colour_params(int colour, bool background) {
  const std::string lead = background ? "48;" : "38;";
  if (colour >= DIRECT) {
    const int rgb = colour - DIRECT;
    return lead + "2;" + std::to_string(rgb >> 16) + ';' + std::to_string((rgb >> 8) & 0xFF) + ';' +
           std::to_string(rgb & 0xFF);
  }
  if (colour >= INDEXED) return lead + "5;" + std::to_string(colour - INDEXED);
  return std::to_string(colour);
}

Rendition rendition(std::uint8_t attr, int colors, Palette palette) {
  const int fg = attr & 0x0F;
  const int bg = (attr >> 4) & 0x07;
  Rendition r;
  r.blink = (attr & 0x80) != 0;
  if (colors >= 8 && palette != Palette::Terminal) {
    // Computed once: the cube's nearest to each of the PC's colours.
    static const std::array<int, 16> indexed = [] {
      std::array<int, 16> out{};
      for (std::size_t i = 0; i < out.size(); ++i) out[i] = nearest_indexed(CGA_RGB[i]);
      return out;
    }();
    const auto value = [&](int cga) {
      const auto i = static_cast<std::size_t>(cga);
      return palette == Palette::Direct ? DIRECT + CGA_RGB[i] : INDEXED + indexed[i];
    };
    r.fg = value(fg);
    r.bg = value(bg);
    return r;
  }
  if (colors >= 8) {
    r.fg = 30 + ansi_color(fg & 7);
    if ((fg & 8) != 0) {
      if (colors >= 16) {
        r.fg += 60;
      } else {
        r.bold = true;
      }
    }
    r.bg = 40 + ansi_color(bg);
    return r;
  }
  r.reverse = bg == 7 && LUMINANCE[fg] < LUMINANCE[7];
  r.bold = fg >= 9;
  const int hue = fg & 7;
  r.underline = hue >= 2 && hue <= 6 && (bg == 0 || bg == 7);
  return r;
}

void forget_picture(TermPicture& picture) {
  picture = TermPicture{};
}

// The cells stay known. The next frame sends its first move as an absolute one and its first
// rendition with a reset, and the cursor's visibility and shape afresh, as 0 is no style that
// cursor_style returns.
void forget_modes(TermPicture& picture) {
  picture.sgr_known = false;
  picture.acs_known = false;
  picture.pos_known = false;
  picture.visibility = TermPicture::Visibility::Unknown;
  picture.shape = 0;
}

void assume_shown(const Grid& grid, int rows, TermPicture& picture) {
  forget_picture(picture);
  picture.clear_first = false;
  // Cells below the given rows stay unknown, so a later frame that reaches them sends them.
  const int limit = std::min(rows, SCREEN_ROWS) * SCREEN_COLS;
  for (int i = 0; i < limit; ++i) {
    picture.cells[i] = grid[i];
    picture.known.set(i);
  }
}

// The shape holds the first scan line in its high byte and the last in its low byte. 0607h spans
// few lines and gives 3, a blinking underline; 0007h gives 1, a blinking block, as does an end
// before the start.
int cursor_style(std::uint16_t shape) {
  const int start = (shape >> 8) & 0x1F;
  const int end = shape & 0x1F;
  return end >= start && end - start <= 2 ? 3 : 1;
}

std::string encode_frame(const Grid& grid, const Cursor& cursor, const Placement& place,
                         const Caps& caps, TermPicture& picture) {
  Writer w(grid, caps, place, picture);
  if (picture.clear_first) {
    // Clearing homes the cursor and leaves the rendition reset.
    w.out += "\x1b[0m" + caps.clear;
    picture.clear_first = false;
    picture.known.reset();
    picture.sgr_known = true;
    picture.sgr = Rendition{};
    picture.pos_known = true;
    picture.col = -place.col;
    picture.row = -place.row;
  }
  const int rows = std::min(place.rows, SCREEN_ROWS);
  const int limit = rows * SCREEN_COLS;
  std::array<int, CELLS + 1> next_dirty{};
  next_dirty[CELLS] = CELLS;
  for (int i = CELLS - 1; i >= 0; --i)
    next_dirty[i] = i < limit && !w.shown(i) ? i : next_dirty[i + 1];
  for (int i = next_dirty[0]; i < CELLS;) {
    const int row = i / SCREEN_COLS;
    const int end = Run(w, grid, caps, next_dirty, row, i % SCREEN_COLS).send();
    i = next_dirty[row * SCREEN_COLS + end];
  }

  const bool show = !cursor_hidden(cursor.shape) && cursor.row >= 0 && cursor.row < rows &&
                    cursor.col >= 0 && cursor.col < SCREEN_COLS;
  if (!show) {
    if (picture.visibility != TermPicture::Visibility::Hidden) w.out += caps.civis;
    picture.visibility = TermPicture::Visibility::Hidden;
    w.move_to(-place.col, -place.row);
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
  const Grid none{};
  const Placement corner;
  Writer w(none, caps, corner, picture);
  w.out += "\x1b[0m" + caps.clear;
  w.line_drawing(false);
  w.out += MESSAGE.substr(0, cols > 0 ? static_cast<std::size_t>(cols) : 0);
  w.out += caps.civis;
  w.out += '\r';  // at the top-left, as every hidden cursor
  forget_picture(picture);
  picture.visibility = TermPicture::Visibility::Hidden;
  return std::move(w.out);
}

}  // namespace platform
