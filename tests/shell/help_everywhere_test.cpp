// F1 wherever the launcher waits: the demo is started from nothing with the
// built help file, driven to a screen or dialog, and F1 pressed there; the
// page on screen must be the one named for that place. Together the places
// reach every page the launcher asks for.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fixture/demo_session.h"
#include "help/help_file.h"
#include "help/help_pages.h"
#include "platform/fake.h"
#include "platform/keys.h"
#include "shell/screen_fixture.h"

namespace {

namespace fake = platform::fake;
using namespace platform;

void keys(std::initializer_list<KeyCode> codes) {
  for (const KeyCode k : codes) fake::push_key(k);
}

void PrintTo(const struct Place& place, std::ostream* out);

// Opens a pull-down and highlights the entry that many lines below its first.
void pull_down(KeyCode alt, int down) {
  fake::push_key(alt);
  for (int i = 0; i < down; ++i) fake::push_key(KEY_DOWN);
}

struct Place {
  const char* name;  // the test's name
  const char* page;  // the page F1 must show there
  std::function<void()> reach;
};

void PrintTo(const Place& place, std::ostream* out) {
  *out << place.name;
}

// The demo starts on Applications (five entries, automatic save on).
const std::vector<Place>& places() {
  static const std::vector<Place> all = {
      {"MainScreen", "mscreen", [] {}},
      {"MissingConfigurationNotice", "nocnf",
       [] {
         std::filesystem::remove("QUANDEL4.CNF");
         fake::pause(4000);  // the error box about the file closes by itself first
       }},
      {"MenusTitle", "menu", [] { keys({KEY_F10}); }},
      {"EditorTitle", "editor",
       [] {
         keys({KEY_F10, KEY_RIGHT});
       }},
      {"SettingsTitle", "sets",
       [] {
         keys({KEY_F10, KEY_RIGHT, KEY_RIGHT});
       }},
      {"ExitTitle", "exit",
       [] {
         keys({KEY_F10, KEY_LEFT});
       }},
      {"MenusEntry", "cmenus", [] { keys({KEY_ALT_M}); }},
      {"EditorAdd", "add", [] { keys({KEY_ALT_E}); }},
      {"EditorEdit", "edit", [] { pull_down(KEY_ALT_E, 1); }},
      {"EditorDelete", "del", [] { pull_down(KEY_ALT_E, 2); }},
      {"EditorInsert", "insert", [] { pull_down(KEY_ALT_E, 3); }},
      {"EditorMove", "move", [] { pull_down(KEY_ALT_E, 4); }},
      {"EditorAlphabetize", "alpha", [] { pull_down(KEY_ALT_E, 5); }},
      {"EditorPasswords", "passw", [] { pull_down(KEY_ALT_E, 6); }},
      {"EditorSave", "save", [] { pull_down(KEY_ALT_E, 7); }},
      {"SettingsColors", "colors", [] { keys({KEY_ALT_S}); }},
      {"SettingsEditMenus", "edmenus", [] { pull_down(KEY_ALT_S, 1); }},
      {"SettingsDefaultMenu", "demenu", [] { pull_down(KEY_ALT_S, 2); }},
      {"SettingsBlanking", "blank", [] { pull_down(KEY_ALT_S, 3); }},
      {"SettingsAutoSave", "asave", [] { pull_down(KEY_ALT_S, 4); }},
      {"SettingsSave", "savecnf", [] { pull_down(KEY_ALT_S, 5); }},
      {"ExitSave", "saveexit", [] { keys({KEY_ALT_X}); }},
      {"ExitNoSave", "xnosave", [] { pull_down(KEY_ALT_X, 1); }},
      {"ExitAbout", "about", [] { pull_down(KEY_ALT_X, 2); }},
      {"AboutBox", "about",
       [] {
         keys({KEY_ALT_X});
         fake::push_text("a");
       }},
      {"MissingDataFile", "noptfile",
       [] {
         std::filesystem::remove("QXGAME.OPT");
         keys({KEY_ALT_M});
         fake::push_text("g");
       }},
      {"SaveQuestionOnMenuChange", "needsave",
       [] {
         keys({KEY_ALT_S});
         fake::push_text("aN\r");  // Auto Save off
         keys({KEY_ALT_E});
         fake::push_text("l");  // the entries changed
         keys({KEY_ALT_M});
         fake::push_text("u");
       }},
      {"SaveQuestionOnExitWithSettingsChanged", "exitsave",
       [] {
         keys({KEY_ALT_S});
         fake::push_text("aN\r");
         keys({KEY_ALT_X});
         fake::push_text("x");
       }},
      {"AddDescription", "adddesc",
       [] {
         keys({KEY_ALT_E});
         fake::push_text("a");
       }},
      {"AddPath", "getpath",
       [] {
         keys({KEY_ALT_E});
         fake::push_text("aNotes\r");
       }},
      {"AddParameters", "getargs",
       [] {
         keys({KEY_ALT_E});
         fake::push_text("aNotes\rNANO\r");
       }},
      {"AddPassword", "password",
       [] {
         keys({KEY_ALT_E});
         fake::push_text("aNotes\rNANO\r\r");
       }},
      {"AddPasswordConfirmed", "enterpass",
       [] {
         keys({KEY_ALT_E});
         fake::push_text("aNotes\rNANO\r\rpw\r");
       }},
      {"EntryLetter", "letter",
       [] {
         keys({KEY_ALT_E});
         fake::push_text("e");
       }},
      {"EditDescription", "editdesc",
       [] {
         keys({KEY_ALT_E});
         fake::push_text("ea");
       }},
      {"DeleteQuestion", "ddelete",
       [] {
         keys({KEY_ALT_E});
         fake::push_text("da");
       }},
      {"EntryNewPassword", "password",
       [] {
         keys({KEY_ALT_E});
         fake::push_text("pa");
       }},
      {"ChangeMenus", "anmenu",
       [] {
         keys({KEY_ALT_S});
         fake::push_text("e");
       }},
      {"MenuList", "pickmenu",
       [] {
         keys({KEY_ALT_S});
         fake::push_text("ee");
       }},
      {"MenuName", "menuname",
       [] {
         keys({KEY_ALT_S});
         fake::push_text("ea");
       }},
      {"MenuDataFile", "filename",
       [] {
         keys({KEY_ALT_S});
         fake::push_text("ea~New\r");
       }},
      {"MenuPassword", "mpass",
       [] {
         keys({KEY_ALT_S});
         fake::push_text("ea~New\rNEW\r");
       }},
      {"MenuDataFileExists", "filexist",
       [] {
         keys({KEY_ALT_S});
         fake::push_text("ea~New\rQXAPPS\r");
       }},
      {"MenuNewPassword", "password",
       [] {
         keys({KEY_ALT_S});
         fake::push_text("epa");
       }},
      {"BlankingTime", "btime",
       [] {
         keys({KEY_ALT_S});
         fake::push_text("b");
       }},
      {"BlankingProgram", "bname",
       [] {
         keys({KEY_ALT_S});
         fake::push_text("b\r");
       }},
      {"AutoSaveQuestion", "asave",
       [] {
         keys({KEY_ALT_S});
         fake::push_text("a");
       }},
      {"ColourClasses", "colormenu",
       [] {
         keys({KEY_ALT_S});
         fake::push_text("c");
       }},
      {"ColourAttributes", "colorpart",
       [] {
         keys({KEY_ALT_S});
         fake::push_text("cm");
       }},
      {"ColourGrid", "colorgrid",
       [] {
         keys({KEY_ALT_S});
         fake::push_text("ct");
       }},
  };
  return all;
}

// Whether the frame shows the page's text and return line inside its window.
bool shows_page(const fixture::Frame& frame, const help::HelpTopic& topic) {
  const auto text_at = [&](int col, int row, std::size_t length) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i)
      text += static_cast<char>(frame.grid[static_cast<std::size_t>(row) * SCREEN_COLS +
                                           static_cast<std::size_t>(col) + i] &
                                0xFF);
    return text;
  };
  // Interior cell (1,1) is 0-based (left, top).
  const int left = topic.window->left;
  int row = topic.window->top;
  for (const std::string_view line : help::help_page_lines(topic)) {
    if (text_at(left, row++, line.size()) != line) return false;
  }
  constexpr std::string_view RETURN_LINE = " [ESC] to return";
  return text_at(left, row, RETURN_LINE.size()) == RETURN_LINE;
}

// The names of the loaded pages the frame shows.
std::vector<std::string> pages_shown(const fixture::Frame& frame) {
  std::vector<std::string> names;
  for (int i = 0; i < help::help_state.topic_count; ++i) {
    const help::HelpTopic& topic = help::help_state.help_topics[static_cast<std::size_t>(i)];
    if (topic.window && shows_page(frame, topic)) names.emplace_back(topic.name.data());
  }
  return names;
}

class HelpEverywhereTest : public ScreenTest, public ::testing::WithParamInterface<Place> {
 protected:
  // The launcher starts from nothing, as a process does.
  void SetUp() override {
    ScreenTest::SetUp();
    free_launcher_windows();
  }
};

TEST_P(HelpEverywhereTest, F1ShowsThePageNamedForThePlace) {
  const Place& place = GetParam();
  const std::vector<fixture::Frame> frames = fixture::run_demo_session(QUANDEL_DEMO_DIR, [&] {
    std::filesystem::copy_file(QUANDEL_BUILT_HELP, std::string(help::HELP_FILE));
    place.reach();
    fake::push_key(KEY_F1);
  });
  ASSERT_FALSE(frames.empty());
  // The viewer waits for Esc with its page up: the last frame.
  EXPECT_EQ(pages_shown(frames.back()), std::vector<std::string>{place.page}) << [&] {
    std::string screen;
    for (int r = 0; r < SCREEN_ROWS; ++r) {
      for (int c = 0; c < SCREEN_COLS; ++c) {
        const auto ch = frames.back().grid[static_cast<std::size_t>(r * SCREEN_COLS + c)] & 0xFF;
        screen += ch >= 0x20 && ch < 0x7F ? static_cast<char>(ch) : '.';
      }
      screen += '\n';
    }
    return screen;
  }();
}

INSTANTIATE_TEST_SUITE_P(Places, HelpEverywhereTest, ::testing::ValuesIn(places()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HelpEverywhere, ThePlacesReachEveryPageTheLauncherAsksFor) {
  std::set<std::string_view> reached;
  for (const Place& place : places()) {
    EXPECT_NE(std::find(help::HELP_PAGES.begin(), help::HELP_PAGES.end(), place.page),
              help::HELP_PAGES.end())
        << place.page;
    reached.insert(place.page);
  }
  // "main" stands behind the menu bar's commands that wait in no dialog of
  // their own; none is left, so no place shows it.
  EXPECT_FALSE(reached.contains("main"));
  for (const std::string_view page : help::HELP_PAGES)
    if (page != "main") EXPECT_TRUE(reached.contains(page)) << page;
}

}  // namespace
