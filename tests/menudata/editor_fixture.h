#pragma once
// The main screen with entries for the Editor command tests, and ways to
// read the entries back.
#include <string>
#include <string_view>

#include "menudata/items.h"
#include "menudata/menu_state.h"
#include "menudata/password.h"
#include "platform/fake.h"
#include "shell/screen_fixture.h"
#include "ui/fixed_text.h"

class EditorTest : public ScreenTest {
 protected:
  static const menudata::MenuItem& item(int i) {
    return menudata::items[static_cast<std::size_t>(i)];
  }
  static std::string description(int i) { return std::string(ui::field_text(item(i).description)); }
  // The last letters of the descriptions of all entries ("Entry B" gives 'B').
  static std::string order() {
    std::string letters;
    for (int i = 0; i <= menudata::menu_state.last_index; ++i) letters += description(i)[6];
    return letters;
  }
  // Gives entry i the password, stored scrambled.
  static void protect(int i, std::string_view plain) {
    auto& password = menudata::items[static_cast<std::size_t>(i)].password;
    ui::set_field(password, plain);
    menudata::scramble_password(password.data());
  }
  // The plain text of entry i's password.
  static std::string plain_password(int i) {
    auto password = item(i).password;
    menudata::scramble_password(password.data());
    return std::string(ui::field_text(password));
  }
  // Runs the command on the scripted input; it must return without waiting
  // for more.
  template <typename F>
  static void run(F&& command) {
    EXPECT_FALSE(runs_out_of_input(command));
    EXPECT_EQ(platform::fake::pending_events(), 0u);
  }
};
