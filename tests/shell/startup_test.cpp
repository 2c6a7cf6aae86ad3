/*
 * Runs the launcher from its first step to its end on a fake platform and checks the screen, the
 * files and the exit code. Tests write the configuration and menu files, queue the input, and call
 * shell::run, which either ends with a code or stops at a wait with nothing left to read. After
 * such a stop the program's state is still in place, so a test can change it and then call one of
 * the exit functions. Starting a second time within a test needs the old windows freed and the
 * program state reset first. Later groups cover locked mode and menus reloaded after their file
 * changed.
 */
#include "shell/startup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <tuple>

#include "config/config.h"
#include "fixture/case_name.h"
#include "fixture/data_files.h"
#include "fixture/frame_recorder.h"
#include "fixture/pass_through.h"
#include "launch/after_run.h"
#include "menudata/item_window.h"
#include "menudata/items.h"
#include "menudata/menu_state.h"
#include "menudata/password.h"
#include "platform/backend.h"
#include "platform/dos_path.h"
#include "platform/fake.h"
#include "platform/work_files.h"
#include "shell/main_screen.h"
#include "shell/menu_bar.h"
#include "shell/program_state.h"
#include "shell/screen_fixture.h"
#include "shell/start_menu.h"
#include "ui/fixed_text.h"

namespace {

namespace fake = platform::fake;

// Start-up from nothing: the fixture's windows are given back first, so the
// program creates its own as it does when it starts.
class StartupTest : public ScreenTest {
 protected:
  // The base class has already built a launcher's windows and state. They are undone here, so that
  // whatever a test finds afterwards was made by the start-up it runs.
  void SetUp() override {
    ScreenTest::SetUp();
    free_launcher_windows();
    shell::reset_program_state();
  }

  // The default configuration saved as the file the program reads.
  void write_default_config() {
    config::set_default_config();
    ASSERT_EQ(config::save_config(), 1);
    // Emptied again, so that a test cannot pass on values left in memory: start-up has to read
    // them from the file.
    config::cfg = {};
  }

  // The default configuration with the password "KEY" on the start menu,
  // whose data file holds one entry.
  void write_protected_start_menu() {
    config::set_default_config();
    // The size 11 leaves room for ten characters and the terminating zero.
    std::snprintf(config::cfg.menus[0].password.data(), 11, "%s", "KEY");
    // Scrambled in place before the save, because the password is kept in that form in the
    // configuration file.
    menudata::scramble_password(config::cfg.menus[0].password.data());
    ASSERT_EQ(config::save_config(), 1);
    config::cfg = {};
    write_file("QXAPPS.OPT", "QX40OPT" + fixture::opt_entry("Editor", "C:\\ED.COM"));
  }

  // The user's screen before the launcher starts.
  static void paint_user_screen() {
    // The letters repeat every 26 cells, which does not divide the 80 columns: the first row
    // begins with a, the second with c. A screen put back one row or column off would therefore
    // differ.
    for (int i = 0; i < platform::SCREEN_COLS * platform::SCREEN_ROWS; ++i)
      platform::video()[static_cast<std::size_t>(i)] =
          platform::make_cell(static_cast<std::uint8_t>('a' + i % 26), 0x07);
  }

  // Starts on a menu with one entry, changes it and ends as after SIGTERM.
  void end_by_signal_with_auto_save(int auto_save) {
    // The menu is loaded by a real start-up, which stops at its first wait for a key; the changes
    // are then made in memory as if the user had edited the entry.
    write_default_config();
    write_file("QXAPPS.OPT", "QX40OPT" + fixture::opt_entry("Editor", "C:\\ED.COM"));
    EXPECT_TRUE(runs_out_of_input([] { shell::run(); }));
    // Set after start-up, because reading the configuration file would replace it.
    config::cfg.auto_save = static_cast<std::uint16_t>(auto_save);
    ui::set_field(menudata::items[0].description, "Changed               ");
    menudata::menu_state.data_modified = true;
    // A program ended by a signal reports 128 plus the signal's number; for SIGTERM, number 15,
    // that is 143.
    EXPECT_EQ(exit_code_of([] { shell::exit_on_signal(SIGTERM); }), 128 + SIGTERM);
  }

  // Gives the exit code when shell::run ends the program.
  static std::optional<int> run() {
    return exit_code_of([] { shell::run(); });
  }
};

TEST_F(StartupTest, OldDosPrintsTheMessageAndEndsWithOneBeforeDrawing) {
  fake::set_dos_version(2, 11);
  paint_user_screen();
  // A copy taken before the run, to show that the refusal leaves the cells alone.
  const platform::Grid before = platform::video();
  EXPECT_EQ(run(), 1);
  EXPECT_EQ(fake::stdout_text(), "  Needs at least MS-DOS 3.0.\n");
  EXPECT_EQ(platform::video(), before);
  // No wait at all: the message goes to standard output and the program ends without asking for a
  // key.
  EXPECT_EQ(fake::waits(), 0);
}

// No configuration file is written here, so start-up has to go on with the built-in defaults.
TEST_F(StartupTest, MissingConfigurationShowsTheErrorThenTheNoticeOverTheMainScreen) {
  // The error box closes by itself; the notice then waits for a key.
  EXPECT_TRUE(runs_out_of_input([] { shell::run(); }));
  EXPECT_EQ(fake::beep_count(), 1);
  EXPECT_TRUE(shell::launcher.config_missing);
  EXPECT_EQ(text_at(21, 12, 40), " The configuration  file was not found. ");
  EXPECT_EQ(text_at(21, 17, 40), " screen by using the mouse.             ");
  EXPECT_EQ(text_at(22, 18, 13), "Press any key");
  // The defaults are in force: three menus, automatic save, three minutes.
  EXPECT_EQ(config::count_menus(), 3);
  EXPECT_EQ(config::cfg.auto_save, 1);
  EXPECT_EQ(config::cfg.blank_minutes, 3);
  EXPECT_EQ(text_at(1, 1, 80), std::string(shell::TITLE_LINE));
}

// The configuration names a start menu whose data file does not exist. The one queued key, a,
// chooses Abort.
TEST_F(StartupTest, MissingDataFileOffersTheDialogAndAbortEndsWithZero) {
  write_default_config();
  paint_user_screen();
  const platform::Grid before = platform::video();
  fake::push_key('a');
  EXPECT_EQ(run(), 0);
  // The user's screen is back as it was, the cursor shown.
  EXPECT_EQ(platform::video(), before);
  EXPECT_FALSE(platform::cursor_hidden(platform::cursor().shape));
  // The dialog is gone from the final screen, so the check looks at what was shown during the run.
  EXPECT_TRUE(fixture::was_shown(" Menu Data File not found "));
}

TEST_F(StartupTest, StartsOnTheDefaultMenuWithItsEntries) {
  write_default_config();
  write_file("QXAPPS.OPT", "QX40OPT" + fixture::opt_entry("Editor", "C:\\ED.COM"));
  EXPECT_TRUE(runs_out_of_input([] { shell::run(); }));
  EXPECT_EQ(menudata::menu_state.current_menu, 0);
  EXPECT_EQ(menudata::menu_state.no_menu_loaded, 0);
  // The index of the last entry, so 0 means that one entry was loaded.
  EXPECT_EQ(menudata::menu_state.last_index, 0);
  EXPECT_EQ(text_at(12, 7, 10), "[A] Editor");
  EXPECT_EQ(text_at(28, 6, 25), "[      APPLICATIONS     ]");
}

// The files are the working directory's, reached by path; the launcher
// stays in the directory it was started in, where programs begin.
TEST_F(StartupTest, TheFilesAreReadAndWrittenInTheWorkingDirectory) {
  make_dir("menus");
  make_dir("start");
  // The working directory is set before the configuration is written, so that both files land in
  // menus. The current directory is then changed to start, which makes a mix-up of the two
  // visible.
  platform::set_work_dir(path("menus"));
  write_default_config();
  write_file("menus/QXAPPS.OPT", "QX40OPT" + fixture::opt_entry("Editor", "C:\\ED.COM"));
  ASSERT_EQ(platform::change_dir("\\start"), 0);
  EXPECT_TRUE(runs_out_of_input([] { shell::run(); }));
  EXPECT_EQ(text_at(12, 7, 10), "[A] Editor");
  // The launcher remembers where it was started, as a DOS path, and not where its files are.
  EXPECT_EQ(launch::start_place.start_dir, "C:\\start");
  ui::set_field(menudata::items[0].description, "Changed               ");
  menudata::menu_state.data_modified = true;
  // Answers the question whether to save, which exit_no_save asks because the data is marked as
  // modified.
  fake::push_key('y');
  EXPECT_EQ(exit_code_of([] { shell::exit_no_save(1); }), 0);
  EXPECT_NE(read_file("menus/QXAPPS.OPT").value_or("").find("Changed"), std::string::npos);
  EXPECT_TRUE(exists("menus/QXAPPS.BAK"));
  // Neither the menu, its backup nor the configuration was written where the launcher was started.
  EXPECT_TRUE(std::filesystem::is_empty(path("start")));
}

// UTILITY1 and UTILITY2 agree in their first six characters, so asking for UTILITY2 gives slot 2,
// where UTILITY1 stands, and not slot 3. A name that matches nothing gives slot 0.
TEST_F(StartupTest, StartMenuAgreesInSixCharactersAndTheEarlierSlotWins) {
  struct Case {
    const char* wanted;
    int slot;
  } cases[] = {{"QXUTIL", 1}, {"UTILITY2", 2}, {"UTILIT", 2}, {"NOSUCH", 0}, {"QXGAME", 4}};
  for (const Case& c : cases) {
    config::cfg = {};
    const char* files[] = {"QXAPPS", "QXUTIL", "UTILITY1", "UTILITY2", "QXGAME"};
    for (int i = 0; i < 5; ++i) {
      // Gives the slot a name, so that it does not look like an unused one.
      config::cfg.menus[i].name[0] = 'M';
      // Thirteen bytes hold the longest DOS file name, eight characters, a dot and three more,
      // with its terminating zero.
      std::snprintf(config::cfg.menus[i].data_file.data(), 13, "%s", files[i]);
    }
    std::snprintf(config::cfg.default_menu_record.data_file.data(), 13, "%s", c.wanted);
    EXPECT_EQ(shell::choose_start_menu(), c.slot) << c.wanted;
  }
}

// A menu is found by its shown name, which leaves out the ~, or by its file name with or without
// .OPT. The whole name has to agree: a shortened name, another extension or an empty text gives
// -1. Names are asked for and listed in UTF-8, although the configuration holds them in code page
// 437.
TEST_F(StartupTest, AMenuAskedForByNameIsFoundByItsShownOrFileNameInAnyCase) {
  config::set_default_config();
  // Code page 437's 82h is é.
  ui::set_field(config::cfg.menus[2].name, "~M\x82nu");
  ui::set_field(config::cfg.menus[2].data_file, "QXMENU");
  const struct {
    const char* name;
    int slot;
  } cases[] = {{"Utilities", 1},    {"uTILITIES", 1},
               {"qxutil", 1},       {"QXUTIL.opt", 1},
               {"Applications", 0}, {"m\xc3\xa9nu", 2},
               {"~Utilities", -1},  {"Util", -1},
               {"QXUTIL.BAK", -1},  {"", -1}};
  for (const auto& c : cases) EXPECT_EQ(shell::find_menu(c.name), c.slot) << c.name;
  EXPECT_EQ(shell::menu_list(), "Applications, Utilities, M\xc3\xa9nu");
}

TEST_F(StartupTest, StartsOnTheMenuAskedForInsteadOfTheDefault) {
  write_default_config();
  write_file("QXAPPS.OPT", "QX40OPT" + fixture::opt_entry("Editor", "C:\\ED.COM"));
  write_file("QXUTIL.OPT", "QX40OPT" + fixture::opt_entry("Disk space", "C:\\DF.COM"));
  // find_menu searches the configuration in memory, which write_default_config has emptied, so the
  // file is read before the name is looked up.
  config::read_config_quietly(config::CONFIG_FILE);
  shell::launcher.asked_menu = shell::find_menu("utilities");
  EXPECT_TRUE(runs_out_of_input([] { shell::run(); }));
  EXPECT_EQ(menudata::menu_state.current_menu, 1);
  // The two menus have different entries, so this text shows that the second file was loaded and
  // not the default one.
  EXPECT_EQ(text_at(12, 7, 14), "[A] Disk space");
}

// Automatic save does not answer for the user on this way out. With n the program still ends with
// 0, but the menu file keeps its bytes.
TEST_F(StartupTest, ExitWithoutSaveAsksEvenWithAutomaticSave) {
  write_default_config();
  const std::string original = "QX40OPT" + fixture::opt_entry("Editor", "C:\\ED.COM");
  write_file("QXAPPS.OPT", original);
  EXPECT_TRUE(runs_out_of_input([] { shell::run(); }));
  ASSERT_EQ(config::cfg.auto_save, 1);
  // Set by hand instead of editing an entry; the flag is enough to bring up the question.
  menudata::menu_state.data_modified = true;
  fake::push_key('n');
  EXPECT_EQ(exit_code_of([] { shell::exit_no_save(1); }), 0);
  EXPECT_TRUE(fixture::was_shown("SAVE file  [Y-N]"));
  EXPECT_EQ(read_file("QXAPPS.OPT"), original);
  // The configuration is not written on this way out.
  EXPECT_FALSE(exists("QUANDEL4.BAK"));
}

// The user said yes to saving, so ending after a failed save would lose the changes. The exit
// function has to return to its caller, which exit_code_of reports as no code.
TEST_F(StartupTest, ExitStaysWhenTheSaveTheUserAskedForFails) {
  write_default_config();
  write_file("QXAPPS.OPT", "QX40OPT" + fixture::opt_entry("Editor", "C:\\ED.COM"));
  EXPECT_TRUE(runs_out_of_input([] { shell::run(); }));
  menudata::menu_state.data_modified = true;
  // A directory where the backup must go makes the save fail.
  make_dir("QXAPPS.BAK/x");
  fake::push_key('y');
  EXPECT_EQ(exit_code_of([] { shell::exit_no_save(1); }), std::nullopt);
  // Still marked as modified, so a later exit will ask again.
  EXPECT_TRUE(menudata::menu_state.data_modified);
  EXPECT_EQ(read_file("QXAPPS.OPT"), "QX40OPT" + fixture::opt_entry("Editor", "C:\\ED.COM"));
}

// One change of the settings, given as the key that opens the pull-down and the text typed into
// it. The first character of that text is the hot letter of an entry, such as a for automatic
// save, and the rest answers its dialog.
struct SettingsChange {
  const char* name;
  platform::KeyCode pull_down;
  const char* keys;
};

const SettingsChange settings_changes[] = {
    {"auto save", platform::KEY_ALT_S, "aN\r"},
    {"blanking", platform::KEY_ALT_S, "b1\r\r"},
    {"default menu", platform::KEY_ALT_S, "mu"},
    {"a menu added", platform::KEY_ALT_S, "ea~Tools\rTOOLS\r\r"},
    {"a menu renamed", platform::KEY_ALT_S, "eeu~Utils\rQXUTIL\r\r"},
};

// A change of the settings, and the answer to the save question.
class SettingsSaveTest : public StartupTest,
                         public testing::WithParamInterface<std::tuple<SettingsChange, char>> {};

TEST_P(SettingsSaveTest, ExitWithoutSaveAsksAboutChangedSettingsAndSavesThemOnYes) {
  // Each of the five changes is tried with both answers, which makes ten tests.
  const auto& [change, answer] = GetParam();
  write_default_config();
  const std::string menu = "QX40OPT" + fixture::opt_entry("Editor", "C:\\ED.COM");
  write_file("QXAPPS.OPT", menu);
  // The bytes of the file as saved, to be compared after the exit.
  const std::optional<std::string> before = read_file("QUANDEL4.CNF");
  fake::push_key(change.pull_down);
  fake::push_text(change.keys);
  // Alt+X and x take the way out without saving. The answer is queued last and is read only if the
  // question is really asked.
  fake::push_key(platform::KEY_ALT_X);
  fake::push_text("x");
  fake::push_key(answer);
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(fixture::was_shown(" Settings have been Modified "));
  EXPECT_TRUE(fixture::was_shown("SAVE file  [Y-N]"));
  // One check for both answers: after n the file must be the same as before, and after y it must
  // differ.
  EXPECT_EQ(read_file("QUANDEL4.CNF") == before, answer == 'n');
  EXPECT_EQ(read_file("QXAPPS.OPT"), menu) << "the entries did not change";
}

INSTANTIATE_TEST_SUITE_P(Startup, SettingsSaveTest,
                         testing::Combine(testing::ValuesIn(settings_changes),
                                          testing::Values('n', 'y')),
                         [](const auto& info) {
                           // The parameter is a pair of change and answer, so the name is put
                           // together here from both. GoogleTest needs a different name for each
                           // pair, and the answer at the end keeps the two runs of one change
                           // apart.
                           return fixture::case_name(std::get<0>(info.param).name) + "_" +
                                  std::get<1>(info.param);
                         });

// Two kinds of change are pending, but the x for the exit is followed by a single y. A second
// question would find no input left, and the run would not end with 0.
TEST_F(StartupTest, ExitWithoutSaveAsksOnceAboutEntriesAndSettingsAndSavesBoth) {
  write_default_config();
  write_file("QXAPPS.OPT", "QX40OPT" + fixture::opt_entry("Editor", "C:\\ED.COM") +
                               fixture::opt_entry("Alpha", "C:\\A.COM"));
  fake::push_key(platform::KEY_ALT_S);
  fake::push_text("aN\r");
  fake::push_key(platform::KEY_ALT_E);
  fake::push_text("l");  // Alphabetize
  fake::push_key(platform::KEY_ALT_X);
  fake::push_text("xy");
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(fixture::was_shown(" Menu Data and Settings Modified "));
  EXPECT_EQ(read_file("QXAPPS.OPT"), "QX40OPT" + fixture::opt_entry("Alpha", "C:\\A.COM") +
                                         fixture::opt_entry("Editor", "C:\\ED.COM"));
  // Read back from the disk, so that the value checked next is the saved one and not the one still
  // in memory.
  ASSERT_EQ(config::load_config("QUANDEL4.CNF"), 1);
  EXPECT_EQ(config::cfg.auto_save, 0);
}

// What counts is whether the settings differ from the saved ones, not whether they were touched.
// No answer is queued after the x, so an unexpected question would keep the run from ending with
// 0.
TEST_F(StartupTest, ExitWithoutSaveAsksNothingWhenAChangeWasUndone) {
  write_default_config();
  write_file("QXAPPS.OPT", "QX40OPT" + fixture::opt_entry("Editor", "C:\\ED.COM"));
  fake::push_key(platform::KEY_ALT_S);
  fake::push_text("aN\r");
  fake::push_key(platform::KEY_ALT_S);
  fake::push_text("aY\r");
  fake::push_key(platform::KEY_ALT_X);
  fake::push_text("x");
  EXPECT_EQ(run(), 0);
  // A save leaves the former file behind as a backup, so no backup means that nothing was saved.
  EXPECT_FALSE(exists("QUANDEL4.BAK"));
}

TEST_F(StartupTest, SaveMenuAndExitSavesBothFilesWithoutAQuestion) {
  write_default_config();
  write_file("QXAPPS.OPT", "QX40OPT" + fixture::opt_entry("Editor", "C:\\ED.COM"));
  EXPECT_TRUE(runs_out_of_input([] { shell::run(); }));
  menudata::menu_state.data_modified = true;
  // Waits are counted from here, because start-up has already waited at least once.
  const int waits = fake::waits();
  EXPECT_EQ(exit_code_of([] { shell::save_menu_and_exit(0); }), 0);
  EXPECT_EQ(fake::waits(), waits);
  // The entries are the same as before, so the file's contents alone would not show a save; the
  // backups do.
  EXPECT_TRUE(exists("QXAPPS.BAK"));
  EXPECT_TRUE(exists("QUANDEL4.BAK"));
  EXPECT_EQ(read_file("QXAPPS.OPT"), "QX40OPT" + fixture::opt_entry("Editor", "C:\\ED.COM"));
}

// A signal leaves no chance to ask the user, so the automatic save setting decides what happens to
// modified entries.
TEST_F(StartupTest, SignalSavesModifiedDataWithAutomaticSave) {
  end_by_signal_with_auto_save(1);
  EXPECT_NE(read_file("QXAPPS.OPT")->find("Changed"), std::string::npos);
}

TEST_F(StartupTest, SignalLeavesTheFileAloneWithoutAutomaticSave) {
  end_by_signal_with_auto_save(0);
  EXPECT_EQ(read_file("QXAPPS.OPT")->find("Changed"), std::string::npos);
}

// The start menu cannot be opened without its password, and Esc gives up the prompt. The launcher
// then stays in the Menus pull-down with no menu loaded and the Editor and Settings disabled,
// because they would have nothing to work on.
TEST_F(StartupTest, AnAbandonedStartPasswordKeepsTheMenusPullDownOpenUntilAMenuLoads) {
  write_protected_start_menu();
  write_file("QXUTIL.OPT", "QX40OPT" + fixture::opt_entry("Lister", "C:\\LS.COM"));
  fake::push_key(platform::KEY_ESC);  // the password prompt
  EXPECT_TRUE(runs_out_of_input([] { shell::run(); }));
  EXPECT_EQ(menudata::menu_state.no_menu_loaded, 1);
  EXPECT_EQ(menudata::menu_state.current_menu, 0);
  // One less than the number of entries, so -1 stands for an empty menu.
  EXPECT_EQ(menudata::menu_state.last_index, -1);
  // enabled is a pointer to a flag that can change while the program runs, so it is read through
  // at the moment of the check.
  EXPECT_FALSE(*shell::pull_downs[shell::EDITOR_PULL_DOWN - 1].enabled);
  EXPECT_FALSE(*shell::pull_downs[shell::SETTINGS_PULL_DOWN - 1].enabled);
  EXPECT_TRUE(shell::menu_bar.drop_window) << "the Menus pull-down waits";
  EXPECT_EQ(shell::menu_bar.current_pull_down, shell::MENUS_PULL_DOWN);

  // Choosing another menu loads it and the main screen takes over.
  free_launcher_windows();
  shell::reset_program_state();
  // Esc gives up the password prompt again, Down goes from the first menu to the second, and Enter
  // loads that one, which has no password.
  fake::push_key(platform::KEY_ESC);
  fake::push_key(platform::KEY_DOWN);
  fake::push_key(platform::KEY_ENTER);
  EXPECT_TRUE(runs_out_of_input([] { shell::run(); }));
  EXPECT_EQ(menudata::menu_state.no_menu_loaded, 0);
  EXPECT_EQ(menudata::menu_state.current_menu, 1);
  EXPECT_EQ(menudata::menu_state.selection, 1);
  EXPECT_TRUE(*shell::pull_downs[shell::EDITOR_PULL_DOWN - 1].enabled);
  EXPECT_FALSE(shell::menu_bar.bar_window) << "the bar has closed";
  EXPECT_EQ(text_at(12, 7, 10), "[A] Lister");
}

// The way out starts from an open pull-down, so the bar, the pull-down and the main screen all
// have to come off before the user's screen is back.
TEST_F(StartupTest, ExitFromThePullDownGivesTheUserScreenAndCursorBack) {
  write_default_config();
  write_file("QXAPPS.OPT", "QX40OPT" + fixture::opt_entry("Editor", "C:\\ED.COM"));
  paint_user_screen();
  const platform::Grid before = platform::video();
  fake::push_key(platform::KEY_ALT_X);
  fake::push_key('x');
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(platform::video(), before);
  EXPECT_FALSE(platform::cursor_hidden(platform::cursor().shape));
}

TEST_F(StartupTest, WithoutMemoryForThePromptDialogNoMenuIsLoaded) {
  write_default_config();
  write_file("QXAPPS.OPT", "QX40OPT" + fixture::opt_entry("Editor", "C:\\ED.COM"));
  // load_start_menu is called on its own here, so the configuration that shell::run would have
  // read has to be loaded first.
  config::load_config("QUANDEL4.CNF");
  menudata::menu_state.current_menu = 0;
  // Refuses just the next allocation. SetUp has given back the fixture's prompt dialog, so a new
  // one has to be made before the menu can load.
  fake::fail_allocations(1);
  shell::load_start_menu(0);
  EXPECT_TRUE(fixture::was_shown("Not enough memory"));
  // The same state as after an abandoned password: no menu loaded and no entries.
  EXPECT_EQ(menudata::menu_state.no_menu_loaded, 1);
  EXPECT_EQ(menudata::menu_state.last_index, -1);
}

TEST_F(StartupTest, SigtermInAStartUpErrorBoxGivesTheUserScreenBack) {
  // Without a configuration the first wait is its error box, before the
  // window that keeps the user's screen exists; the terminal hands SIGTERM
  // over in a wait.
  struct SigtermInFirstWait final : fixture::PassThrough {
    using PassThrough::PassThrough;
    // exit_on_signal ends the program from inside the wait, so the wait never returns to the error
    // box that asked for it.
    void wait_input(std::int64_t, platform::WaitKind) override { shell::exit_on_signal(SIGTERM); }
  };
  paint_user_screen();
  const platform::Grid before = platform::video();
  // Wraps the back end that is in place now and has to be alive before the run starts, so that the
  // first wait already comes here.
  SigtermInFirstWait sigterm(platform::backend());
  EXPECT_EQ(run(), 128 + SIGTERM);
  EXPECT_TRUE(platform::video() == before) << "the error box stays on the user's screen";
}

TEST_F(StartupTest, WithoutItsLongLivedWindowsTheLauncherSaysSoAndEndsOrGoesOnWithout) {
  write_default_config();
  write_file("QXAPPS.OPT", "QX40OPT" + fixture::opt_entry("Editor", "C:\\ED.COM"));
  write_file("QUANDEL4.HLP", "");
  // The allocations of the steps before the windows (the help file's error box).
  fake::install(dir());
  shell::startup_init();
  // The number of allocations made before the first window. The cases below count on from here.
  const int before_windows = fake::allocation_requests();
  // The order is that of the allocations themselves, since the index decides which one is refused:
  // entry 0 refuses the first after before_windows, entry 1 the second. An empty code means that
  // the launcher goes on without the thing it was refused.
  const struct {
    const char* refused;
    std::optional<int> code;
  } cases[] = {
      {"the screen window", 1},
      {"the screen window's saved screen", 1},
      {"the shadow window", std::nullopt},
      {"the item window", 1},
      {"the item window's saved screen", std::nullopt},
  };
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
    SCOPED_TRACE(cases[i].refused);
    shell::reset_program_state();
    fake::install(dir());
    paint_user_screen();
    const platform::Grid before = platform::video();
    // Lets before_windows + i allocations through and then refuses a single one.
    fake::fail_allocations(1, before_windows + i);
    // Made after fake::install, which puts a new back end in place; a recorder made earlier would
    // wrap the old one.
    fixture::FrameRecorder recorder(platform::backend());
    std::optional<int> code;
    bool waits = false;
    // Caught here by hand because the two outcomes must be told apart: the program ended with a
    // code, or it is waiting for a key.
    try {
      shell::run();
    } catch (const fake::Ended& e) {
      code = e.code;
    } catch (const fake::OutOfInput&) {
      waits = true;
    }
    bool reported = false;
    // The message may be gone from the screen by the end, so every recorded frame is searched.
    for (const fixture::Frame& f : recorder.frames)
      reported |= fixture::frame_shows(f, "Not enough memory");
    EXPECT_TRUE(reported);
    if (cases[i].code) {
      EXPECT_EQ(code, cases[i].code);
      EXPECT_TRUE(platform::video() == before) << "the user's screen is not back";
    } else {
      // The main screen with the menu's entries waits for a key.
      EXPECT_TRUE(waits);
      EXPECT_EQ(text_at(12, 7, 10), "[A] Editor");
    }
    // The launcher that stayed alive still holds windows, which have to go before the next case
    // resets the state.
    free_launcher_windows();
  }
}

// Start-up with refused allocations, on each of its roads: the n-th
// allocation alone, and every one from the n-th on, for every allocation
// that start-up makes before it first waits. Each run ends cleanly or waits
// on the main screen; either way the user's screen comes back at the end,
// with the mouse off.
TEST_F(StartupTest, EveryRefusedAllocationAtStartUpIsSurvived) {
  // The ways start-up can take, each with the files that lead there. Each road makes its own
  // series of allocations and so has its own places to fail.
  const struct {
    const char* road;
    std::function<void()> prepare;
  } roads[] = {
      {"no files", [] {}},
      {"a menu",
       [this] {
         write_default_config();
         write_file("QXAPPS.OPT", "QX40OPT" + fixture::opt_entry("Editor", "C:\\ED.COM"));
       }},
      {"a damaged menu", [this] { write_file("QXAPPS.OPT", "QX40XXX"); }},
      {"a menu password", [this] { write_protected_start_menu(); }},
  };
  // The files stay in the directory from one road to the next, so the order matters: the road
  // without files has to come first, and the damaged menu uses the configuration written by the
  // road before it.
  for (const auto& road : roads) {
    road.prepare();
    // Starts at 0 so that the loop runs once with n = 0, where nothing is refused. That run counts
    // the allocations and thereby sets how far n goes: with 12 of them the loop continues from 1
    // to 12.
    int made = 0;
    for (int n = 0; n <= made; ++n) {
      // First the n-th allocation alone, then that one and practically all after it. The first
      // shows whether the launcher recovers when memory returns, the second whether it manages
      // without.
      for (const int refused : {1, 1'000'000}) {
        SCOPED_TRACE(testing::Message() << road.road << ": allocation " << n << " and "
                                        << refused - 1 << " after it refused");
        free_launcher_windows();
        shell::reset_program_state();
        // A new back end for each run, so that neither the refusals nor the count carry over.
        fake::install(dir());
        paint_user_screen();
        const platform::Grid before = platform::video();
        // Here n counts from 1, so n - 1 allocations are granted before the first refusal.
        if (n > 0) fake::fail_allocations(refused, n - 1);
        std::optional<int> code;
        try {
          shell::run();
        } catch (const fake::Ended& e) {
          code = e.code;
        } catch (const fake::OutOfInput&) {
          // Waiting is only right with the main screen up; otherwise the user would face a program
          // that shows nothing of itself.
          EXPECT_EQ(fixture::shown_row(0), shell::TITLE_LINE) << "waits without its screen";
          // A launcher that is still waiting is ended by a signal, so that the checks on the
          // user's screen, mouse and cursor below hold for both outcomes.
          code = exit_code_of([] { shell::exit_on_signal(SIGTERM); });
        }
        if (n == 0) made = fake::allocation_requests();
        // Success, an error at start-up, or the end by signal from above. A missing code is
        // printed as -1.
        EXPECT_TRUE(code == 0 || code == 1 || code == 128 + SIGTERM) << code.value_or(-1);
        EXPECT_TRUE(platform::video() == before) << "the user's screen is not back";
        EXPECT_EQ(fake::mouse_reports(), platform::Backend::MouseReports::None);
        EXPECT_FALSE(platform::cursor_hidden(platform::cursor().shape));
      }
    }
    // Shows that the counting run saw allocations; with none, the loop would have tested no
    // refusal at all.
    EXPECT_GT(made, 3) << road.road;
  }
}

}  // namespace

namespace {

// Locked: every command that would change the entries, the menus or the
// settings does nothing, and no file is written, whichever way the
// launcher ends.
class LockedTest : public StartupTest {
 protected:
  const std::string menu = "QX40OPT" + fixture::opt_entry("Editor", "C:\\ED.COM");
  // The configuration file as it was before the launcher ran, for a comparison byte by byte.
  std::string config_file;

  void SetUp() override {
    StartupTest::SetUp();
    write_default_config();
    write_file("QXAPPS.OPT", menu);
    config_file = *read_file("QUANDEL4.CNF");
    // Set last, after the base class has reset the program state and the files have been saved,
    // because in locked mode nothing is written.
    menudata::menu_state.locked = true;
  }
  void expect_nothing_written() {
    EXPECT_EQ(read_file("QXAPPS.OPT"), menu);
    EXPECT_EQ(read_file("QUANDEL4.CNF"), config_file);
    // Backups would betray a save, and the other menu files one that was created by a command or
    // by the dialog for a missing file.
    for (const char* name : {"QXAPPS.BAK", "QUANDEL4.BAK", "QXUTIL.OPT", "QXAPPS-1.OPT"})
      EXPECT_FALSE(exists(name)) << name;
  }
};

TEST_F(LockedTest, EditorSettingsAndSavesDoNothingAndSwitchingMenusKeepsThemOff) {
  using namespace platform;
  // Every entry of the Editor and Settings pull-downs, F2, then another
  // menu whose file is missing: only Abort is offered (P rings the bell),
  // and the bar insists on a menu until the first is chosen again.
  for (const char letter : std::string_view("aedimlps")) {
    // The pull-down is opened anew for each letter, since choosing an entry closes the bar even
    // when its command does nothing.
    fake::push_key(KEY_ALT_E);
    fake::push_key(static_cast<KeyCode>(letter));
  }
  for (const char letter : std::string_view("cembas")) {
    fake::push_key(KEY_ALT_S);
    fake::push_key(static_cast<KeyCode>(letter));
  }
  fake::push_key(function_key(2));
  fake::push_key(KEY_ALT_M);
  // The u chooses the second menu, whose file is missing. The p is refused by the dialog and the a
  // takes Abort, which leaves no menu loaded.
  fake::push_text("upa");
  fake::push_key(KEY_ESC);  // the box " Must load a Menu. "
  // Chooses the first menu again, which is what the bar was waiting for.
  fake::push_text("a");
  fixture::FrameRecorder recorder(platform::backend());
  EXPECT_TRUE(runs_out_of_input([] { shell::run(); }));
  const auto shown = [&](std::string_view text) {
    // The dialogs are long gone when the run stops, so all recorded frames are searched.
    return std::any_of(recorder.frames.begin(), recorder.frames.end(),
                       [&](const fixture::Frame& f) { return fixture::frame_shows(f, text); });
  };
  EXPECT_TRUE(shown(" Menu Data File not found "));
  EXPECT_TRUE(shown("Abort"));
  EXPECT_FALSE(shown("Proceed"));
  EXPECT_EQ(menudata::menu_state.current_menu, 0);
  EXPECT_EQ(menudata::menu_state.no_menu_loaded, 0);
  // Loading a menu must not turn the commands on again while the launcher is locked.
  EXPECT_FALSE(menudata::menu_state.menu_commands_enabled);
  EXPECT_EQ(text_at(12, 7, 10), "[A] Editor");
  expect_nothing_written();
  // The ways out write nothing either, even with entries marked changed.
  menudata::menu_state.data_modified = true;
  // The three ways out are tried one after the other in the same state. No key is queued, so a
  // question about saving would leave the last one without its exit code 0.
  EXPECT_EQ(exit_code_of([] { shell::exit_on_signal(SIGTERM); }), 128 + SIGTERM);
  EXPECT_EQ(exit_code_of([] { shell::save_menu_and_exit(0); }), 0);
  EXPECT_EQ(exit_code_of([] { shell::exit_no_save(0); }), 0);
  expect_nothing_written();
}

}  // namespace

namespace {

// The letter b exists only in the changed file. It can run OTHER only if F2 renewed both the
// entries and the letters that choose them.
TEST_F(StartupTest, AMenuLoadedAgainOnF2IsTheOneTheLettersRun) {
  write_default_config();
  write_file("TOOL", "#!/bin/sh\n");
  write_file("OTHER", "#!/bin/sh\n");
  const std::string first = "QX40OPT" + fixture::opt_entry("Tool", "TOOL");
  write_file("QXAPPS.OPT", first);
  // The first run's program gives the menu a second entry, as an editor would.
  const std::string file = path("QXAPPS.OPT");
  // Stands in for running a program. The edited flag lives on between calls and lets only the
  // first run append, as the second run would otherwise add the entry again and the final check of
  // the file would fail.
  fake::on_run([file, edited = false](const fake::Run&) mutable {
    if (!edited) std::ofstream(file, std::ios::app) << "Other\nOTHER\n\n\n";
    edited = true;
    return platform::ChildResult{};
  });
  fake::push_text("a");
  fake::push_key(platform::function_key(2));
  // The r takes the entries from the disk, and the b then runs the second one.
  fake::push_text("rb");
  EXPECT_TRUE(runs_out_of_input([] { shell::run(); }));
  ASSERT_EQ(fake::runs().size(), 2u);
  EXPECT_EQ(std::filesystem::path(fake::runs().back().host_path).filename(), "OTHER");
  // The file is exactly what the program left, so the launcher has not written its old entries
  // over it.
  EXPECT_EQ(read_file("QXAPPS.OPT"), first + "Other\nOTHER\n\n\n");
}

}  // namespace

namespace {

// A menu that shrinks from entries to entries_after while the program chosen by run_letter is
// running. That letter belongs to the last entry, so the highlight starts on one that will be
// gone. The left column holds thirteen entries: with 15 left, the last one is in the right column
// at row 15 - 13 = 2.
struct ShrunkOnDiskCase {
  const char* name;
  bool by_editor;  // Editor > Save, else F2
  int entries, run_letter, entries_after;
  menudata::Column column;
  int row;
};

const ShrunkOnDiskCase shrunk_on_disk_cases[] = {
    {"one column to fewer rows", false, 5, 'e', 2, menudata::Column::Left, 2},
    {"right column gone", false, 20, 't', 2, menudata::Column::Left, 2},
    {"right column shorter", false, 20, 't', 15, menudata::Column::Right, 2},
    {"Editor Save, one column", true, 5, 'e', 2, menudata::Column::Left, 2},
    {"Editor Save, right column shorter", true, 20, 't', 15, menudata::Column::Right, 2},
};

class ShrunkOnDiskTest : public StartupTest,
                         public testing::WithParamInterface<ShrunkOnDiskCase> {};

// F2 or Editor > Save reloads a file that a program cut short: the highlight lands on the
// last entry that is left, in the column that still holds it.
TEST_P(ShrunkOnDiskTest, AReloadWithFewerEntriesKeepsTheHighlightOnAnEntry) {
  const ShrunkOnDiskCase& c = GetParam();
  write_default_config();
  write_file("TOOL", "#!/bin/sh\n");
  // The entries are all alike because only their number matters here.
  const auto menu = [](int n) {
    std::string bytes = "QX40OPT";
    for (int i = 0; i < n; ++i) bytes += fixture::opt_entry("Tool", "TOOL");
    return bytes;
  };
  write_file("QXAPPS.OPT", menu(c.entries));
  const std::string file = path("QXAPPS.OPT");
  const std::string after = menu(c.entries_after);
  // Cuts the file down while the launcher still holds the longer menu in memory.
  fake::on_run([file, after](const fake::Run&) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << after;
    return platform::ChildResult{};
  });
  // Runs the last entry, which also brings the highlight to it.
  fake::push_key(static_cast<platform::KeyCode>(c.run_letter));
  if (c.by_editor) {
    fake::push_key(platform::KEY_ALT_E);
    fake::push_text("s");
  } else {
    fake::push_key(platform::function_key(2));
  }
  // Both ways of reloading are answered with r, which takes the shorter file.
  fake::push_text("r");
  EXPECT_TRUE(runs_out_of_input([] { shell::run(); }));
  EXPECT_EQ(menudata::menu_state.last_index, c.entries_after - 1);
  EXPECT_EQ(menudata::menu_state.active_column, c.column);
  // Counted from 1 within the column, so it does not give the entry's place in the whole menu.
  EXPECT_EQ(menudata::menu_state.selection, c.row);
  // The highlight bar starts in column 46 on the right and column 15 on the left. Row 1 of either
  // column is screen row 7, which is why 6 is added below.
  const int left = c.column == menudata::Column::Right ? 46 : 15;
  EXPECT_TRUE(row_attr_is(left, 6 + c.row, 23, 0x0E)) << "the highlight is on the entry";
}

INSTANTIATE_TEST_SUITE_P(Reload, ShrunkOnDiskTest, testing::ValuesIn(shrunk_on_disk_cases),
                         fixture::CaseName());

}  // namespace
