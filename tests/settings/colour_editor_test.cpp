#include "settings/colour_editor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "config/config.h"
#include "fixture/case_name.h"
#include "help/help_file.h"
#include "help/help_files.h"
#include "menudata/menu_state.h"
#include "platform/fake.h"
#include "settings/colour_picker.h"
#include "shell/main_screen.h"
#include "shell/screen_fixture.h"
#include "ui/fixed_text.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/pick_list.h"
#include "ui/prompt_dialog.h"
#include "ui/theme.h"

namespace {

namespace fake = platform::fake;
using namespace platform;
using config::cfg;

class ColourEditorTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    give_items(2);
    draw();
  }
  static void keys(std::initializer_list<KeyCode> codes) {
    for (const KeyCode k : codes) fake::push_key(k);
  }
  // Runs the command to its end.
  static void run_command() {
    EXPECT_EQ(exit_code_of([] { settings::colors_command(shell::redraw_main_screen); }),
              std::nullopt);
  }
  // Runs the command until it waits with the script used up.
  static void run_until_waiting() {
    EXPECT_TRUE(runs_out_of_input([] { settings::colors_command(shell::redraw_main_screen); }));
  }
};

// The picker on its own, with a preview that records what it is given.
std::vector<std::uint8_t> previewed;
void record(std::uint8_t attr) {
  previewed.push_back(attr);
}

TEST_F(ColourEditorTest, GridMovesStopAtTheEdgesAndOtherKeysBeep) {
  struct Case {
    std::uint16_t start;
    std::vector<KeyCode> moves;
    std::uint16_t expected;
    int beeps;
  };
  const std::vector<Case> cases = {
      {0x00, {KEY_UP, KEY_LEFT}, 0x00, 0},
      {0x7F, {KEY_DOWN, KEY_RIGHT}, 0x7F, 0},
      {0x5E, {KEY_RIGHT, KEY_DOWN, 'x'}, 0x6F, 1},
      {0x17, {KEY_LEFT, KEY_UP, KEY_UP}, 0x05, 0},
      {0x9C, {KEY_LEFT}, 0x0C, 0},  // blink has no cell: the cursor starts without it
  };
  for (const Case& c : cases) {
    previewed.clear();
    const int beeps_before = fake::beep_count();
    for (const KeyCode k : c.moves) fake::push_key(k);
    fake::push_key(KEY_ENTER);
    std::uint16_t word = c.start;
    settings::color_picker(" Test ", word, record);
    EXPECT_EQ(word, c.expected) << c.start;
    EXPECT_EQ(fake::beep_count() - beeps_before, c.beeps) << c.start;
    ASSERT_EQ(previewed.size(), c.moves.size() + 1) << c.start;
    EXPECT_EQ(previewed.back(), c.expected) << c.start;
  }
}

TEST_F(ColourEditorTest, GridShowsEveryAttributeAndACursorBoxOnTheCurrentOne) {
  fake::push_key(KEY_DOWN);  // 0x5E becomes 0x5F: background 5, foreground 15
  std::uint16_t word = 0x5E;
  EXPECT_TRUE(runs_out_of_input([&] { settings::color_picker(" Main Title ", word, record); }));
  EXPECT_EQ(word, 0x5F);
  EXPECT_NE(text_at(45, 3, 28).find(" Main Title "), std::string::npos);
  // Background 2, foreground 3: the swatch at (54, 8).
  EXPECT_EQ(static_cast<std::uint8_t>(text_at(54, 8, 1)[0]), 254);
  EXPECT_EQ(attr_at(54, 8), 0x23);
  // The cursor box (61,19)-(65,21) in white on the backgrounds beneath it.
  EXPECT_EQ(text_at(61, 19, 5), "\xDA\xC4\xC4\xC4\xBF");
  EXPECT_EQ(text_at(61, 20, 5), "\xB3 \xDB \xB3");
  EXPECT_EQ(text_at(61, 21, 5), "\xC0\xC4\xC4\xC4\xD9");
  EXPECT_EQ(attr_at(61, 19), 0x4F);  // beneath: background 4's last swatch column
  EXPECT_EQ(attr_at(62, 20), 0x5F);
  EXPECT_EQ(attr_at(63, 20), 0x5F);  // the block in the attribute itself
  // The previous cursor's cells are back: row 18 holds foreground 13's swatches.
  EXPECT_EQ(static_cast<std::uint8_t>(text_at(63, 18, 1)[0]), 254);
  EXPECT_EQ(attr_at(63, 18), 0x5D);
}

struct PreviewCheck {
  int col, row;
  int ch;  // -1: any
  std::uint8_t attr;
};
struct PreviewCase {
  const char* name;
  std::vector<KeyCode> keys;
  std::vector<PreviewCheck> checks;
};

const PreviewCase preview_cases[] = {
    {"title", {'t', KEY_RIGHT}, {{31, 1, 'Q', 0x6E}}},
    {"drop down text",
     {'m', 't', KEY_LEFT},
     {{1, 2, ' ', 0x60}, {2, 2, ' ', 0x20}, {18, 2, 'E', 0x74}, {5, 4, 'p', 0x60}}},
    {"drop down border", {'m', 'b', KEY_LEFT}, {{2, 3, 218, 0x61}, {18, 8, 217, 0x61}}},
    {"drop down accent", {'m', 'a', KEY_LEFT}, {{4, 7, 'S', 0x64}, {69, 2, 'F', 0x64}}},
    {"screen", {'s', KEY_LEFT}, {{1, 3, 0xB2, 0x09}, {12, 21, 0xB2, 0x01}, {80, 24, 0xB2, 0x09}}},
    {"screen repair", {'s', KEY_LEFT, KEY_ENTER}, {{45, 3, 0xB2, 0x09}, {71, 10, 0xB2, 0x01}}},
    {"clock", {'d', KEY_LEFT}, {{1, 25, -1, 0x07}}},
    {"program title", {'p', 'l', KEY_LEFT}, {{28, 6, -1, 0x0C}}},
    {"program title repair", {'p', 'l', KEY_LEFT, KEY_ENTER}, {{52, 6, -1, 0x0C}}},
    {"program border repair",
     {'p', 'b', KEY_LEFT, KEY_ENTER},
     {{10, 6, 201, 0x0F}, {70, 20, 188, 0x0F}, {70, 19, 186, 0x07}}},
    {"program accent", {'p', 'a', KEY_LEFT}, {{12, 8, '[', 0x0E}}},
    {"dialog border", {'b', 'b', KEY_LEFT}, {{17, 3, 218, 0x20}}},
    {"dialog border repair", {'b', 'b', KEY_LEFT, KEY_ENTER}, {{60, 4, 179, 0x20}}},
    {"dialog highlight", {'b', 'h', KEY_LEFT}, {{24, 4, 'E', 0x0E}, {30, 4, 'A', 0x0E}}},
    {"help border", {'h', 'b', KEY_LEFT}, {{2, 4, 218, 0x2B}, {15, 4, 'H', 0x3F}}},
    {"error title", {'e', 'l', KEY_LEFT}, {{13, 4, ' ', 0x3E}, {14, 4, 'O', 0x3E}}},
    {"bar title unmarked after the drop down editor",
     {'m', 't', KEY_LEFT, KEY_ENTER, KEY_ESC},
     {{2, 2, ' ', 0x60}, {4, 2, 'e', 0x60}, {3, 2, 'M', 0x74}}},
};

class ColourPreviewTest : public ColourEditorTest,
                          public testing::WithParamInterface<PreviewCase> {};

// One move in a class's picker, and what the preview (or, after Enter, the
// repair) has drawn.
TEST_P(ColourPreviewTest, DrawsTheChangedAttribute) {
  const PreviewCase& c = GetParam();
  for (const KeyCode k : c.keys) fake::push_key(k);
  run_until_waiting();
  for (const PreviewCheck& check : c.checks) {
    if (check.ch >= 0)
      EXPECT_EQ(static_cast<std::uint8_t>(text_at(check.col, check.row, 1)[0]), check.ch)
          << "at " << check.col << "," << check.row;
    EXPECT_EQ(attr_at(check.col, check.row), check.attr) << "at " << check.col << "," << check.row;
  }
}

INSTANTIATE_TEST_SUITE_P(Colours, ColourPreviewTest, testing::ValuesIn(preview_cases),
                         fixture::CaseName());

struct AttributeMenuCase {
  const char* name;
  KeyCode class_letter;
  const char* title;
  std::vector<std::string> entries;
};

const AttributeMenuCase attribute_menu_cases[] = {
    {"drop down menu",
     'm',
     " Drop Down Menu ",
     {"Text Color", "Border Color", "Highlight Color", "Accent Color"}},
    {"program",
     'p',
     " Program ",
     {"Text Color", "Border Color", "Title Color", "Highlight Color", "Accent Color"}},
    {"error window", 'e', " Error Window ", {"Text Color", "Border Color", "Title Color"}},
};

class AttributeMenuTest : public ColourEditorTest,
                          public testing::WithParamInterface<AttributeMenuCase> {};

TEST_P(AttributeMenuTest, ListsTheClassesAttributesInOrder) {
  const AttributeMenuCase& c = GetParam();
  keys({c.class_letter});
  run_until_waiting();
  // The menu (45,9)-(63,10+k) with the entries from its first interior line.
  EXPECT_NE(text_at(45, 9, 19).find(c.title), std::string::npos);
  const int k = static_cast<int>(c.entries.size());
  for (int i = 0; i < k; ++i) EXPECT_EQ(text_at(47, 10 + i, c.entries[i].size()), c.entries[i]);
  EXPECT_EQ(text_at(45, 10 + k, 1), "\xC0");
  // Below the bar on line 1: the hot letter in the accent, the rest in the text colour.
  EXPECT_EQ(attr_at(47, 11), 0x1F);
  EXPECT_EQ(attr_at(48, 11), 0x17);
}

INSTANTIATE_TEST_SUITE_P(Colours, AttributeMenuTest, testing::ValuesIn(attribute_menu_cases),
                         fixture::CaseName());

TEST_F(ColourEditorTest, SaveAndExitKeepsTheChangesInTheFile) {
  // Dialog Boxes, text one column right, then Sa~ve & Exit.
  keys({'b', 't', KEY_RIGHT, KEY_ENTER, KEY_ESC, 'v'});
  run_command();
  EXPECT_EQ(cfg.DialogColors.text, 0x41);
  EXPECT_EQ(cfg.DialogColors.accent, 0x41);  // the accent follows the text
  EXPECT_EQ(ui::theme.dialog_colors.accent, 0x41) << "what the dialogs draw with follows too";
  ASSERT_TRUE(exists("QUANDEL4.CNF"));
  cfg.DialogColors = {};
  ASSERT_EQ(config::load_config("QUANDEL4.CNF"), 1);
  EXPECT_EQ(cfg.DialogColors.text, 0x41);
  EXPECT_EQ(cfg.DialogColors.accent, 0x41);
  EXPECT_EQ(ui::prompt_dialog->colors.text, 0x41);
  // The main screen is drawn again in the saved colours, ready for the main list.
  EXPECT_FALSE(ui::pick_state.pull_down_active);
  EXPECT_EQ(ui::key_loop.mouse_hook, &ui::main_mouse_hook);
  EXPECT_EQ(text_at(12, 7, 11), "[A] Entry A");
}

TEST_F(ColourEditorTest, HelpPagesTakeTheNewHelpColours) {
  const auto bytes = help_files::scrambled(
      help_files::help_file(help_files::page("{mscreen}", "10", "5", {"The main screen"})));
  write_file(help::HELP_FILE, bytes);
  help::load_help(help::HELP_FILE);
  ASSERT_NE(help::find_help_topic("mscreen"), nullptr);
  // Help, text one column right, then Sa~ve & Exit.
  keys({'h', 't', KEY_RIGHT, KEY_ENTER, KEY_ESC, 'v'});
  run_command();
  EXPECT_NE(cfg.HelpColors.text, 0x30);
  EXPECT_EQ(help::find_help_topic("mscreen")->window->colors.text, cfg.HelpColors.text);
}

TEST_F(ColourEditorTest, EscPutsBackTheColoursOnlyAndKeepsEveryOtherUnsavedChange) {
  ASSERT_EQ(config::save_config(), 1);
  const std::optional<std::string> file = read_file("QUANDEL4.CNF");
  // Unsaved since: Applications deleted (its file too), Utilities renamed,
  // a menu added, Games the default menu, Auto Save NO, Blanking 1.
  cfg.menus[0] = cfg.menus[1];
  cfg.menus[1] = cfg.menus[2];
  cfg.menus[2] = {};
  ui::set_field(cfg.menus[2].name, "~New");
  ui::set_field(cfg.menus[2].data_file, "NEW");
  cfg.menus[2].hot_key = 'n';
  ui::set_field(cfg.menus[0].name, "~Tools");
  cfg.menus[0].hot_key = 't';
  for (int i = 0; i < 3; ++i)
    ui::set_field(config::menu_names[i], ui::field_text(cfg.menus[i].name));
  config::rebuild_menu_hot_keys();
  cfg.default_menu = 1;
  cfg.auto_save = 0;
  cfg.blank_minutes = 1;
  cfg.screen_program = "CMATRIX";
  menudata::menu_state.current_menu = 0;
  const config::Config before = cfg;
  const auto names = config::menu_names;
  const auto hot_keys = config::menu_hot_keys;

  // Main Title and Dialog Boxes text one column right, then Esc in the menu.
  keys({'t', KEY_RIGHT, KEY_ESC, 'b', 't', KEY_RIGHT, KEY_ENTER, KEY_ESC, KEY_ESC});
  run_command();
  EXPECT_EQ(cfg.TitleColors, before.TitleColors);
  EXPECT_EQ(cfg.DialogColors.text, before.DialogColors.text);
  EXPECT_EQ(cfg.DialogColors.accent, before.DialogColors.accent);
  EXPECT_EQ(std::memcmp(&cfg.menus, &before.menus, sizeof cfg.menus), 0);
  EXPECT_EQ(config::menu_names, names);
  EXPECT_EQ(config::menu_hot_keys, hot_keys);
  EXPECT_EQ(cfg.default_menu, 1);
  EXPECT_EQ(cfg.auto_save, 0);
  EXPECT_EQ(cfg.blank_minutes, 1);
  EXPECT_EQ(cfg.screen_program, "CMATRIX");
  EXPECT_EQ(menudata::menu_state.current_menu, 0);
  EXPECT_EQ(read_file("QUANDEL4.CNF"), file);
  // The screen is drawn again in the colours put back.
  EXPECT_EQ(attr_at(31, 1), before.TitleColors);
  EXPECT_EQ(ui::prompt_dialog->colors.text, before.DialogColors.text);
}

TEST_F(ColourEditorTest, EscWithoutAFileKeepsTheSettingsAndReadsNothing) {
  cfg.TitleColors = 0x1F;
  cfg.blank_minutes = 9;
  keys({'t', KEY_RIGHT, KEY_ESC, KEY_ESC});
  run_command();
  EXPECT_EQ(fake::beep_count(), 0) << "no error box";
  EXPECT_EQ(cfg.TitleColors, 0x1F);
  EXPECT_EQ(cfg.blank_minutes, 9);
}

TEST_F(ColourEditorTest, ClassMenuReopensOnTheClassChosenLast) {
  keys({'d', KEY_ENTER, KEY_ESC});
  run_command();
  run_until_waiting();
  // Line 5 of the menu (43,7)-(70,18) carries the highlight.
  EXPECT_TRUE(row_attr_is(44, 12, 26, static_cast<std::uint8_t>(cfg.DropDownColors.highlight)));
  EXPECT_EQ(text_at(45, 12, 11), "Time - Date");
  EXPECT_EQ(text_at(51, 17, 13), "ESC - No Save");
}

TEST_F(ColourEditorTest, MouseMovesTheGridCursorAndTheButtonsChoose) {
  keys({'t'});
  fake::move_pointer(60, 20);  // below the reference cell: Down
  fake::click(60, 10);         // Enter
  keys({'v'});
  run_command();
  EXPECT_EQ(cfg.TitleColors, 0x5F);
}

}  // namespace
