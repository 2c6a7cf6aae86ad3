/*
 * Paints the samples of the colour editor at fixed screen positions, which have to agree with the
 * windows they imitate or recolour. The colour grid's window starts at column 45, so a preview of
 * something reaching under it stops at column 44 and the matching repair continues from 45 once
 * the grid is gone. Samples that end further left, or lie above the grid, have no repair. Where
 * one preview overwrites cells belonging to another attribute, it draws those again with the
 * colour held in config::cfg.
 */
#include "settings/colour_previews.h"

#include <string>
#include <string_view>

#include "config/config.h"
#include "settings/colour_editor.h"
#include "ui/clock.h"
#include "ui/screen.h"
#include "ui/window_draw.h"

namespace settings {

namespace {

// Code page 437 box characters.
constexpr std::uint8_t H1 = 196, V1 = 179, TL1 = 218, TR1 = 191, BL1 = 192, BR1 = 217;
constexpr std::uint8_t H2 = 205, V2 = 186, TL2 = 201, TR2 = 187, BL2 = 200, BR2 = 188;

// Positions here are 1-based screen (column, row).
void put(int col, int row, std::string_view text, std::uint8_t attr) {
  // The direct calls count from 0, so position (1, 1) here is their cell (0, 0).
  ui::direct_write_string(col - 1, row - 1, text, attr);
}

void put_char(int col, int row, std::uint8_t ch, std::uint8_t attr) {
  ui::direct_write_cell(col - 1, row - 1, ch, attr);
}

void put_run(int col, int row, std::uint8_t ch, int count, std::uint8_t attr) {
  for (int i = 0; i < count; ++i) put_char(col + i, row, ch, attr);
}

// The cells keep their characters and take the attribute.
void recolour(int left, int top, int right, int bottom, std::uint8_t attr) {
  for (int row = top; row <= bottom; ++row) {
    for (int col = left; col <= right; ++col) {
      // A cell has its character in the low byte and its attribute in the high byte; the cast
      // keeps only the character.
      const auto ch = static_cast<std::uint8_t>(ui::direct_read_cell(col - 1, row - 1));
      put_char(col, row, ch, attr);
    }
  }
}

// The background pattern over columns first to last of a row.
void fill(int row, int first, int last, std::uint8_t attr) {
  // Both ends are included: columns 45 to 76 make 32 cells.
  put_run(first, row, colour_editor.fill_char, last - first + 1, attr);
}

std::uint8_t attr_of(std::uint16_t word) {
  return ui::low_byte(word);
}

// The hot letters of the bar's titles.
void put_bar_accents(std::uint8_t attr) {
  // The columns match the bar text in preview_drop_down_text, so the two change together. The M of
  // Menus is left out because that title is drawn whole in the highlight colour.
  put(18, 2, "E", attr);
  put(33, 2, "S", attr);
  put(49, 2, "x", attr);
  put(69, 2, "F1", attr);
}

}  // namespace

// The title line keeps its text and takes the attribute.
void preview_title(std::uint8_t attr) {
  recolour(1, 1, platform::SCREEN_COLS, 1, attr);
}

// The pattern outside the item window and the colour grid, shaded where
// their shadows fall.
void preview_screen(std::uint8_t attr) {
  // A shadow starts two columns right of its window and one row below its top. The item window
  // starts at column 10 and ends on row 20, so row 21 is plain up to column 11 and shaded from 12;
  // the grid, from column 45 to row 22, shades row 23 from 47.
  const std::uint8_t shade = ui::shadow_attr(attr);
  for (const int row : {3, 4, 5, 22}) fill(row, 1, 44, attr);
  for (int row = 6; row <= 20; ++row) fill(row, 1, 9, attr);
  fill(21, 1, 11, attr);
  fill(21, 12, 44, shade);
  fill(23, 1, 46, attr);
  fill(23, 47, 74, shade);
  fill(23, 75, 80, attr);
  fill(24, 1, 80, attr);
  fill(3, 73, 74, attr);
  for (int row = 4; row <= 23; ++row) fill(row, 73, 74, shade);
  for (int row = 3; row <= 24; ++row) fill(row, 75, 80, attr);
}

void repair_screen(std::uint8_t attr) {
  // With the grid gone, its shadow in columns 73 and 74 becomes plain pattern again, while the
  // item window's own shadow returns in columns 71 and 72 and along row 21. Row 6 stays plain
  // because that shadow begins one row lower.
  const std::uint8_t shade = ui::shadow_attr(attr);
  for (const int row : {3, 4, 5, 22, 23, 24}) fill(row, 45, 76, attr);
  fill(6, 71, 75, attr);
  for (int row = 7; row <= 21; ++row) {
    fill(row, 73, 75, attr);
    fill(row, 71, 72, shade);
  }
  fill(21, 45, 71, shade);
  ui::show_date();
}

void preview_clock(std::uint8_t attr) {
  // The 80 blanks colour the whole row and come first, as they would wipe out anything show_date
  // had put there.
  put(1, 25, std::string(80, ' '), attr);
  ui::show_date();
}

// The attribute is not used; the parameter makes the function fit the Preview type.
void repair_clock(std::uint8_t) {
  ui::show_date();
}

// The bar titles' hot letters, and the sample pull-down's first letters.
void preview_drop_down_accent(std::uint8_t attr) {
  put_bar_accents(attr);
  put(4, 4, "A", attr);
  put(4, 6, "G", attr);
  put(4, 7, "S", attr);
}

// The full bar text covers the highlighted title and the hot letters, so both are put back in
// their own colours. In the pull-down, column 4 is skipped for the accent, and row 5 is left to
// the highlight: "Applications" gets a blank in column 3 and "pplications" from column 5.
void preview_drop_down_text(std::uint8_t attr) {
  put(1, 2, "  Menus          Editor         Settings       Exit                 F1 = Help   ",
      attr);
  put(2, 2, " Menus ", attr_of(config::cfg.DropDownColors.highlight));
  put_bar_accents(attr_of(config::cfg.DropDownColors.accent));
  put(3, 4, " ", attr);
  put(5, 4, "pplications  ", attr);
  put(3, 6, " ", attr);
  put(5, 6, "ames         ", attr);
  put(3, 7, " ", attr);
  put(5, 7, "pecial       ", attr);
}

void preview_drop_down_border(std::uint8_t attr) {
  put_char(2, 3, TL1, attr);
  put_run(3, 3, H1, 15, attr);
  put_char(18, 3, TR1, attr);
  for (int row = 4; row <= 7; ++row) {
    put_char(2, row, V1, attr);
    put_char(18, row, V1, attr);
  }
  put_char(2, 8, BL1, attr);
  put_run(3, 8, H1, 15, attr);
  put_char(18, 8, BR1, attr);
}

void preview_drop_down_highlight(std::uint8_t attr) {
  put(2, 2, " Menus ", attr);
  put(3, 5, " Utilities     ", attr);
}

void preview_program_text(std::uint8_t attr) {
  // Columns 12 to 14 belong to the accent and the bar on row 7 ends at column 37, so the text
  // takes what is left. The class menu covers columns 43 and 44 down to row 18, which leaves them
  // visible here only on row 19.
  recolour(15, 8, 42, 19, attr);
  put(38, 7, "     ", attr);
  put(43, 19, "  ", attr);
}

void preview_program_border(std::uint8_t attr) {
  put_char(10, 6, TL2, attr);
  // The line stops at column 27, since the title has columns 28 to 44.
  put_run(11, 6, H2, 17, attr);
  for (int row = 7; row <= 19; ++row) {
    put_char(10, row, V2, attr);
    put_char(11, row, ' ', attr);
  }
  put_char(10, 20, BL2, attr);
  put_run(11, 20, H2, 34, attr);
}

void repair_program_border(std::uint8_t attr) {
  put_run(53, 6, H2, 17, attr);
  put_char(70, 6, TR2, attr);
  put_run(45, 20, H2, 25, attr);
  put_char(70, 20, BR2, attr);
  // Column 70 is under the class menu on rows 7 to 18, so row 19 is the only side cell to redraw,
  // in a shaded colour: 0x03 gives 0, 0x07 gives 8 and 0x1F gives 7.
  const std::uint8_t corner_attr = attr < 7 ? 0 : attr == 7 ? 8 : attr & 0x07;
  put_char(70, 19, V2, corner_attr);
}

void preview_program_title(std::uint8_t attr) {
  recolour(28, 6, 44, 6, attr);
}

void repair_program_title(std::uint8_t attr) {
  recolour(45, 6, 52, 6, attr);
}

void preview_program_highlight(std::uint8_t attr) {
  // Stops at column 37, where the blanks of preview_program_text take over.
  recolour(15, 7, 37, 7, attr);
}

void preview_program_accent(std::uint8_t attr) {
  recolour(12, 7, 14, 19, attr);
}

void preview_dialog_text(std::uint8_t attr) {
  put(18, 4, " [A]  ", attr);
}

void repair_dialog_text(std::uint8_t attr) {
  put(45, 4, std::string(15, ' '), attr);
  // Unlike the other functions here, this one also changes the configuration: the accent follows
  // the text colour just chosen.
  config::cfg.DialogColors.accent = config::cfg.DialogColors.text;
}

void preview_dialog_border(std::uint8_t attr) {
  put_char(17, 3, TL1, attr);
  put_run(18, 3, H1, 10, attr);
  put_char(17, 4, V1, attr);
  put_char(17, 5, BL1, attr);
  // The top line stops at column 27 for the title, but the bottom one runs on to 44.
  put_run(18, 5, H1, 27, attr);
}

void repair_dialog_border(std::uint8_t attr) {
  put_run(51, 3, H1, 9, attr);
  put_char(60, 3, TR1, attr);
  put_char(60, 4, V1, attr);
  put_run(45, 5, H1, 15, attr);
  put_char(60, 5, BR1, attr);
}

void preview_dialog_title(std::uint8_t attr) {
  // The title is cut at column 44; repair_dialog_title adds its last letters from column 45.
  put(28, 3, " MENU ITEM Descri", attr);
}

void repair_dialog_title(std::uint8_t attr) {
  put(45, 3, "ption ", attr);
}

// The start of the first entry's description, as the dialog's field shows it.
void preview_dialog_highlight(std::uint8_t attr) {
  for (int i = 0; i < 21; ++i) {
    // Reads from column 16 of row 7, counted from 1, and copies 21 characters to columns 24 to 44,
    // right after the "[A]" of the sample.
    const auto ch = static_cast<std::uint8_t>(ui::direct_read_cell(15 + i, 6));
    put_char(24 + i, 4, ch, attr);
  }
}

void preview_help_text(std::uint8_t attr) {
  put(3, 5, " This is a  display of  a  ", attr);
  put(3, 6, " typical help window.  It  ", attr);
  put(3, 7, " helps in choosing colors. ", attr);
  put(19, 8, std::string(11, ' '), attr);
}

void preview_help_title(std::uint8_t attr) {
  put(14, 4, " Help ", attr);
}

void preview_help_border(std::uint8_t attr) {
  ui::draw_box(2, 4, 30, 9, attr, ui::SingleLine);
  // The box's top line runs through the title on row 4, so the title has to be drawn after it.
  preview_help_title(attr_of(config::cfg.HelpColors.title));
}

void preview_help_highlight(std::uint8_t attr) {
  put(3, 8, " [ESC] to return ", attr);
}

void preview_error_text(std::uint8_t attr) {
  put(3, 5, " This is a sample error message. ", attr);
}

void preview_error_title(std::uint8_t attr) {
  put(13, 4, " OH-OH! ERROR ", attr);
}

void preview_error_border(std::uint8_t attr) {
  ui::draw_box(2, 4, 36, 6, attr, ui::SingleLine);
  // Drawn after the box for the same reason as the help title.
  preview_error_title(attr_of(config::cfg.ErrorColors.title));
}

}  // namespace settings
