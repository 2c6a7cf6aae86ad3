/*
 * Lets the user recolour one class of windows at a time, driven by a constant table per class.
 * Each public edit function passes its table to run_class_editor, which opens a sample window if
 * the table has one, draws the starting previews and then loops between an attribute menu and the
 * colour picker. The colours are worked on in place in config::cfg, so there is no separate copy
 * to commit or discard when the loop ends. Table letters link a class's attributes to their menu
 * text, picker title and colour field.
 */
#include "settings/colour_classes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "config/config.h"
#include "settings/colour_editor.h"
#include "settings/colour_picker.h"
#include "settings/colour_previews.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/pick_list.h"
#include "ui/prompt_dialog.h"
#include "ui/screen.h"
#include "ui/window_draw.h"

namespace settings {

namespace {

// Constant rather than taken from config::cfg, so editing a class never changes the colours this
// menu is opened with.
constexpr ui::ColorSet ATTRIBUTE_MENU_COLORS = {0x17, 0x1E, 0x1B, 0x0F, 0x1F};

// One attribute of a colour set as the attribute menus offer it.
struct AttributeKind {
  char letter;
  const char* entry;
  const char* picker_title;
  // A pointer to member, so the same row serves whichever colour set is being edited.
  std::uint16_t ui::ColorSet::*field;
};
// In the order every attribute menu lists them.
constexpr std::array<AttributeKind, 5> ATTRIBUTE_KINDS = {{
    {'t', "~Text Color", " Text Color ", &ui::ColorSet::text},
    {'b', "~Border Color", " Border Color ", &ui::ColorSet::border},
    {'l', "Tit~le Color", " Title Color ", &ui::ColorSet::title},
    {'h', "~Highlight Color", " Highlight Color ", &ui::ColorSet::highlight},
    {'a', "~Accent Color", " Accent Color ", &ui::ColorSet::accent},
}};

// Callers dereference the result unchecked, so every letter used in a class table must also stand
// in ATTRIBUTE_KINDS.
const AttributeKind* kind_of(char letter) {
  for (const AttributeKind& kind : ATTRIBUTE_KINDS)
    if (kind.letter == letter) return &kind;
  return nullptr;
}

// One attribute a class editor offers.
struct Attribute {
  // 0 marks an unused entry and ends the list.
  char letter = 0;
  Preview preview = nullptr;
  // Run after the picker returns, with the low byte of the colour word; null where the class needs
  // no such step.
  Preview repair = nullptr;
  bool drawn_at_start = false;  // part of the sample drawn when the editor opens
};

// The attributes must be filled from the front and keep the order of ATTRIBUTE_KINDS: the menu
// lists its rows in that order, while the picked row indexes this array directly. Swapping two
// entries would make a row edit the wrong colour.
struct ClassEditor {
  ui::ColorSet config::Config::*colors;
  std::optional<ui::Rect> sample;  // none: the real item window serves
  const char* sample_title;
  const char* menu_title;
  std::array<Attribute, 5> attributes;
};

// There is no title entry, so menu row 3 is the highlight: attributes[2] here, and the third match
// in ATTRIBUTE_KINDS.
const ClassEditor DROP_DOWN = {&config::Config::DropDownColors,
                               ui::Rect{2, 3, 18, 8},
                               nullptr,
                               " Drop Down Menu ",
                               {{{'t', preview_drop_down_text, nullptr, true},
                                 {'b', preview_drop_down_border, nullptr, true},
                                 {'h', preview_drop_down_highlight, nullptr, true},
                                 {'a', preview_drop_down_accent, nullptr, true}}}};

// Without a sample, no attribute is drawn at the start; previews appear only through the picker.
const ClassEditor PROGRAMS = {&config::Config::ProgramColors,
                              std::nullopt,
                              nullptr,
                              " Program ",
                              {{{'t', preview_program_text, nullptr, false},
                                {'b', preview_program_border, repair_program_border, false},
                                {'l', preview_program_title, repair_program_title, false},
                                {'h', preview_program_highlight, nullptr, false},
                                {'a', preview_program_accent, nullptr, false}}}};

const ClassEditor DIALOG = {&config::Config::DialogColors,
                            ui::Rect{17, 3, 60, 5},
                            " MENU ITEM Description ",
                            " Dialog Box ",
                            {{{'t', preview_dialog_text, repair_dialog_text, true},
                              {'b', preview_dialog_border, repair_dialog_border, true},
                              {'l', preview_dialog_title, repair_dialog_title, true},
                              {'h', preview_dialog_highlight, nullptr, true}}}};

const ClassEditor HELP = {&config::Config::HelpColors,
                          ui::Rect{2, 4, 30, 9},
                          " Help ",
                          " Help Window ",
                          {{{'t', preview_help_text, nullptr, true},
                            {'b', preview_help_border, nullptr, false},
                            {'l', preview_help_title, nullptr, false},
                            {'h', preview_help_highlight, nullptr, true}}}};

const ClassEditor ERRORS = {&config::Config::ErrorColors,
                            ui::Rect{2, 4, 36, 6},
                            " OH-OH! ERROR ",
                            " Error Window ",
                            {{{'t', preview_error_text, nullptr, true},
                              {'b', preview_error_border, nullptr, false},
                              {'l', preview_error_title, nullptr, false}}}};

// Counts up to the first entry with letter 0, or to the array's end when all five are used: DIALOG
// gives 4, PROGRAMS 5.
int attribute_count(const ClassEditor& editor) {
  int n = 0;
  while (n < static_cast<int>(editor.attributes.size()) && editor.attributes[n].letter != 0) ++n;
  return n;
}

// For ERRORS this gives "tbl", which selects the rows of the attribute menu and is also handed to
// pick_list with it.
std::string letters_of(const ClassEditor& editor) {
  std::string letters;
  for (int i = 0; i < attribute_count(editor); ++i) letters += editor.attributes[i].letter;
  return letters;
}

// The sample window in the class's colours; none when it cannot be had.
ui::WindowRef open_sample(const ClassEditor& editor) {
  // Dereferences the optional, so the caller must first check that the class has a sample.
  return ui::open_window_or_report(*editor.sample, config::cfg.*editor.colors,
                                   {.title = editor.sample_title});
}

// A sample that fails to open ends the edit at once, whereas a menu that fails to open only skips
// the loop, so the sample is still freed.
void run_class_editor(const ClassEditor& editor) {
  ui::WindowRef sample;
  if (editor.sample) {
    sample = open_sample(editor);
    if (!sample) return;
  }
  // A reference into the live configuration, so later reads see the colours as they stand after
  // earlier picks.
  ui::ColorSet& colors = config::cfg.*editor.colors;
  for (int i = 0; i < attribute_count(editor); ++i) {
    const Attribute& attribute = editor.attributes[i];
    if (attribute.drawn_at_start)
      attribute.preview(ui::low_byte(colors.*kind_of(attribute.letter)->field));
  }
  const std::string letters = letters_of(editor);
  ui::WindowRef menu = attribute_menu(editor.menu_title, letters);
  if (menu) {
    std::int16_t selection = 1;
    for (;;) {
      ui::key_loop.current_topic = "colorpart";
      const ui::PickResult picked = ui::pick_list(*menu, letters.c_str(), selection, false);
      // Cancelling is the only way out of the loop; any other end without a choice asks again, and
      // after a colour is picked the menu returns with the same selection variable.
      if (picked.end == ui::PickResult::End::Cancelled) break;
      if (!picked.chosen()) continue;
      // Rows count from 1, the array from 0.
      const Attribute& attribute = editor.attributes[picked.row - 1];
      const AttributeKind& kind = *kind_of(attribute.letter);
      // Also a reference, so the repair below gets the value the word holds after the picker, not
      // the one from before it.
      std::uint16_t& word = colors.*kind.field;
      color_picker(kind.picker_title, word, attribute.preview);
      if (attribute.repair != nullptr) {
        attribute.repair(ui::low_byte(word));
        // A repair may change another colour of the class (the dialog's
        // accent follows its text).
        config::apply_ui_theme();
      }
    }
    ui::window_free(menu);
  }
  // Still an empty reference here for a class without a sample.
  ui::window_free(sample);
}

}  // namespace

// Rows follow ATTRIBUTE_KINDS whatever the order of letters. The bottom edge grows with their
// number: four letters give rows 9 to 14, four entries and two border lines.
ui::WindowRef attribute_menu(const char* title, std::string_view letters) {
  const int k = static_cast<int>(letters.size());
  ui::WindowRef window =
      ui::open_window_or_report({45, 9, 63, 10 + k}, ATTRIBUTE_MENU_COLORS, {.title = title});
  // The empty reference is passed on, so callers must test the result before using it.
  if (!window) return window;
  int line = 1;
  for (const AttributeKind& kind : ATTRIBUTE_KINDS) {
    // The line number advances only for a listed kind, which leaves no gaps between entries.
    if (letters.find(kind.letter) != std::string_view::npos)
      ui::print_hot(2, line++, kind.entry, ATTRIBUTE_MENU_COLORS);
  }
  return window;
}

// Once the editor has closed, the " Menus " label is written again from the configured colours.
// Its "M" is the second character, so it is overwritten at column 2 in the accent colour, and must
// be written after the whole label.
void edit_drop_down_colors() {
  run_class_editor(DROP_DOWN);
  const ui::ColorSet& colors = config::cfg.DropDownColors;
  ui::direct_write_string(1, 1, " Menus ", ui::low_byte(colors.text));
  ui::direct_write_string(2, 1, "M", ui::low_byte(colors.accent));
}

void edit_program_colors() {
  run_class_editor(PROGRAMS);
}

void edit_dialog_colors() {
  run_class_editor(DIALOG);
}

void edit_help_colors() {
  run_class_editor(HELP);
}

void edit_error_colors() {
  run_class_editor(ERRORS);
}

}  // namespace settings
