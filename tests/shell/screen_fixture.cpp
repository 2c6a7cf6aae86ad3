/*
 * Builds the main screen that the shell tests work on, by calling the launcher's own set-up and
 * drawing code over the fake back end. SetUp makes the windows, give_items loads entries, draw
 * paints them and run_main_loop plays the queued input, normally in that order. The reading
 * helpers turn the tests' 1-based screen places into the fake's 0-based ones.
 */
#include "shell/screen_fixture.h"

#include <string>

#include "config/config.h"
#include "menudata/item_lines.h"
#include "menudata/item_window.h"
#include "menudata/items.h"
#include "menudata/menu_state.h"
#include "platform/fake.h"
#include "shell/main_screen.h"
#include "shell/menu_bar.h"
#include "shell/startup.h"
#include "ui/clock.h"
#include "ui/fixed_text.h"
#include "ui/mouse.h"
#include "ui/pick_list.h"
#include "ui/prompt_dialog.h"

namespace {

namespace fake = platform::fake;

void free_if_open(ui::WindowRef& window) {
  if (window) ui::window_free(window);
}

}  // namespace

void ScreenTest::free_launcher_windows() {
  ui::window_free(shell::menu_bar.drop_window);
  ui::window_free(shell::menu_bar.bar_window);
  ui::window_free(menudata::item_window);
  ui::window_free(ui::prompt_dialog);
  ui::window_free(shell::launcher.item_shadow_window);
  ui::window_free(shell::launcher.screen_window);
}

void ScreenTest::SetUp() {
  FakeTest::SetUp();
  config::set_default_config();
  config::rebuild_menu_hot_keys();
  menudata::menu_state.no_menu_loaded = 0;
  menudata::menu_state.current_menu = 0;
  ui::mouse.mouse_present = ui::detect_mouse();
  ui::standard_mouse_setup();
  shell::open_screen_windows();
  // The reference is tested before open is read through it. A fatal failure here makes GoogleTest
  // skip the test body.
  ASSERT_TRUE(shell::launcher.screen_window && shell::launcher.screen_window->open);
  ASSERT_TRUE(shell::launcher.item_shadow_window);
  ASSERT_TRUE(ui::create_prompt_dialog());
}

void ScreenTest::TearDown() {
  // A test may have closed some windows or never opened them, so each is checked first. The
  // pull-down and the bar go first, the screen window beneath them last.
  free_if_open(shell::menu_bar.drop_window);
  free_if_open(shell::menu_bar.bar_window);
  free_if_open(ui::prompt_dialog);
  free_if_open(menudata::item_window);
  free_if_open(shell::launcher.item_shadow_window);
  free_if_open(shell::launcher.screen_window);
  FakeTest::TearDown();
}

// For i = 2 this gives Entry C with the program C:\PC.COM, and writes a small script of that name.
// Slots from n on keep their contents; last_index alone ends the menu, and n = 0 makes it -1, an
// empty menu.
void ScreenTest::give_items(int n) {
  for (int i = 0; i < n; ++i) {
    const char letter = static_cast<char>('A' + i);
    menudata::MenuItem& item = menudata::items[static_cast<std::size_t>(i)];
    std::string description = std::string("Entry ") + letter;
    description.resize(menudata::DESCRIPTION_LEN, ' ');
    ui::set_field(item.description, description);
    const std::string program = std::string("P") + letter + ".COM";
    ui::set_field(item.path, "C:\\" + program);
    write_file(program, "#!/bin/sh\n");  // a script: not a DOS program
  }
  menudata::menu_state.last_index = static_cast<std::int16_t>(n - 1);
}

void ScreenTest::draw() {
  shell::draw_main_screen(config::cfg.menus[0]);
  for (int i = 0; i <= menudata::menu_state.last_index; ++i) menudata::draw_item_line(i);
}

void ScreenTest::run_main_loop() {
  // Fails when the loop ends in another way than by wanting more input.
  EXPECT_TRUE(runs_out_of_input([] { shell::main_loop(); }));
}

std::string ScreenTest::text_at(int col, int row, int length) {
  return fake::row_text(row - 1).substr(static_cast<std::size_t>(col - 1),
                                        static_cast<std::size_t>(length));
}

std::uint8_t ScreenTest::attr_at(int col, int row) {
  return fake::attr_at(col - 1, row - 1);
}

bool ScreenTest::row_attr_is(int col, int row, int length, std::uint8_t attr) {
  for (int c = col; c < col + length; ++c) {
    if (attr_at(c, row) != attr) return false;
  }
  return true;
}

char ScreenTest::last_run_letter() {
  if (fake::runs().empty()) return 0;
  const std::string& path = fake::runs().back().host_path;
  const std::size_t slash = path.find_last_of('/');
  // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is taken
  // as the name.
  const std::string name = path.substr(slash + 1);
  // Programs from give_items have six-character names such as PC.COM; a name of another form gives
  // a question mark.
  return name.size() == 6 && name[0] == 'P' ? name[1] : '?';
}
