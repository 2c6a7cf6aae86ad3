// F1 wherever the launcher waits: the demo is started from nothing with the
// built help file, driven to a screen or dialog, and F1 pressed there; the
// page on screen must be the one named for that place. Together the places
// reach every page the launcher asks for.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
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

// A place's way there: the keys pressed in turn.
std::function<void()> keys(std::vector<KeyCode> codes) {
  return [=] {
    for (const KeyCode k : codes) fake::push_key(k);
  };
}

// Opens a pull-down and types the keys.
void type(KeyCode alt, const char* text) {
  fake::push_key(alt);
  fake::push_text(text);
}

void PrintTo(const struct Place& place, std::ostream* out);

// A place's way there: a pull-down with the entry highlighted that many lines below its first.
std::function<void()> highlight(KeyCode alt, int down) {
  return [=] {
    fake::push_key(alt);
    for (int i = 0; i < down; ++i) fake::push_key(KEY_DOWN);
  };
}

// A place's way there: a pull-down and the keys typed in it.
std::function<void()> press(KeyCode alt, const char* text) {
  return [=] { type(alt, text); };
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
      {"MenusTitle", "menu", keys({KEY_F10})},
      {"EditorTitle", "editor", keys({KEY_F10, KEY_RIGHT})},
      {"SettingsTitle", "sets", keys({KEY_F10, KEY_RIGHT, KEY_RIGHT})},
      {"ExitTitle", "exit", keys({KEY_F10, KEY_LEFT})},
      {"MenusEntry", "cmenus", highlight(KEY_ALT_M, 0)},
      {"EditorAdd", "add", highlight(KEY_ALT_E, 0)},
      {"EditorEdit", "edit", highlight(KEY_ALT_E, 1)},
      {"EditorDelete", "del", highlight(KEY_ALT_E, 2)},
      {"EditorInsert", "insert", highlight(KEY_ALT_E, 3)},
      {"EditorMove", "move", highlight(KEY_ALT_E, 4)},
      {"EditorAlphabetize", "alpha", highlight(KEY_ALT_E, 5)},
      {"EditorPasswords", "passw", highlight(KEY_ALT_E, 6)},
      {"EditorSave", "save", highlight(KEY_ALT_E, 7)},
      {"SettingsColors", "colors", highlight(KEY_ALT_S, 0)},
      {"SettingsEditMenus", "edmenus", highlight(KEY_ALT_S, 1)},
      {"SettingsDefaultMenu", "demenu", highlight(KEY_ALT_S, 2)},
      {"SettingsBlanking", "blank", highlight(KEY_ALT_S, 3)},
      {"SettingsAutoSave", "asave", highlight(KEY_ALT_S, 4)},
      {"SettingsSave", "savecnf", highlight(KEY_ALT_S, 5)},
      {"ExitSave", "saveexit", highlight(KEY_ALT_X, 0)},
      {"ExitNoSave", "xnosave", highlight(KEY_ALT_X, 1)},
      {"ExitAbout", "about", highlight(KEY_ALT_X, 2)},
      {"AboutBox", "about", press(KEY_ALT_X, "a")},
      {"MissingDataFile", "noptfile",
       [] {
         std::filesystem::remove("QXGAME.OPT");
         type(KEY_ALT_M, "g");
       }},
      {"MenuFileChangedOnDisk", "changed",
       [] {
         // Entry E's program (BASH, found in the working directory, where
         // it also runs) changes the menu's file, as an editor would.
         std::ofstream("BASH") << "#!/bin/sh\n";
         const auto file = std::filesystem::current_path() / "QXAPPS.OPT";
         fake::on_run([file](const fake::Run&) {
           std::ofstream(file, std::ios::app) << "Added\nX\n\n\n";
           return ChildResult{};
         });
         fake::push_text("e");
         fake::push_key(function_key(2));
       }},
      {"SaveQuestionOnMenuChange", "needsave",
       [] {
         type(KEY_ALT_S, "aN\r");  // Auto Save off
         type(KEY_ALT_E, "l");     // the entries changed
         type(KEY_ALT_M, "u");
       }},
      {"SaveQuestionOnExitWithSettingsChanged", "exitsave",
       [] {
         type(KEY_ALT_S, "aN\r");
         type(KEY_ALT_X, "x");
       }},
      {"AddDescription", "adddesc", press(KEY_ALT_E, "a")},
      {"AddPath", "getpath", press(KEY_ALT_E, "aNotes\r")},
      {"AddParameters", "getargs", press(KEY_ALT_E, "aNotes\rNANO\r")},
      {"AddPassword", "password", press(KEY_ALT_E, "aNotes\rNANO\r\r")},
      {"AddPasswordConfirmed", "enterpass", press(KEY_ALT_E, "aNotes\rNANO\r\rpw\r")},
      {"EntryLetter", "letter", press(KEY_ALT_E, "e")},
      {"EditDescription", "editdesc", press(KEY_ALT_E, "ea")},
      {"DeleteQuestion", "ddelete", press(KEY_ALT_E, "da")},
      {"EntryNewPassword", "password", press(KEY_ALT_E, "pa")},
      {"ChangeMenus", "anmenu", press(KEY_ALT_S, "e")},
      {"MenuList", "pickmenu", press(KEY_ALT_S, "ee")},
      {"MenuName", "menuname", press(KEY_ALT_S, "ea")},
      {"MenuDataFile", "filename", press(KEY_ALT_S, "ea~New\r")},
      {"MenuPassword", "mpass", press(KEY_ALT_S, "ea~New\rNEW\r")},
      {"MenuDataFileExists", "filexist", press(KEY_ALT_S, "ea~New\rQXAPPS\r")},
      {"MenuNewPassword", "password", press(KEY_ALT_S, "epa")},
      {"BlankingTime", "btime", press(KEY_ALT_S, "b")},
      {"BlankingProgram", "bname", press(KEY_ALT_S, "b\r")},
      {"AutoSaveQuestion", "asave", press(KEY_ALT_S, "a")},
      {"ColourClasses", "colormenu", press(KEY_ALT_S, "c")},
      {"ColourAttributes", "colorpart", press(KEY_ALT_S, "cm")},
      {"ColourGrid", "colorgrid", press(KEY_ALT_S, "ct")},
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
