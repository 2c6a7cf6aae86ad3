// The terminal back end on a pty: what start-up sends and reads, running a
// program and taking the terminal back, and a hang-up ending the launcher.
#include "platform/terminal.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_error.h"
#include "platform/dos_path.h"
#include "platform/drives.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "pty_launcher.h"

namespace {

using pty_test::LauncherOptions;
using pty_test::PtyLauncher;

// In the launcher: text on a 0-based row of the grid.
void put(int row, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    platform::video()[row * platform::SCREEN_COLS + i] =
        platform::make_cell(static_cast<std::uint8_t>(text[i]), 0x1F);
  }
}

// In the launcher: the grid shown once (a wait whose deadline has passed),
// then a mark, so the test knows where that frame ends.
void show(std::string_view mark) {
  platform::wait_input(platform::now_ms(), platform::WaitKind::Timed);
  platform::write_stdout(mark);
}

// In the launcher: waits for that key.
void wait_for_key(platform::KeyCode want) {
  for (;;) {
    while (platform::key_waiting()) {
      if (platform::take_key() == want) return;
    }
    platform::wait_input(platform::now_ms() + 60000, platform::WaitKind::Idle);
  }
}

using End = platform::ChildResult::End;

// How a program ended, as the launcher reports it to the test.
std::string result_mark(const platform::ChildResult& r) {
  return "<RESULT " + std::to_string(static_cast<int>(r.end)) + " " + std::to_string(r.value) + ">";
}

// The bytes with the control characters made visible, for messages.
std::string visible(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) {
    if (c == '\x1b') {
      out += "\\e";
    } else if (static_cast<unsigned char>(c) < 0x20) {
      out += "\\x" + std::to_string(static_cast<unsigned char>(c));
    } else {
      out += c;
    }
  }
  return out;
}

// The sequences appear in this order in bytes.
void expect_in_order(std::string_view bytes, const std::vector<std::string_view>& sequences) {
  std::size_t at = 0;
  for (const std::string_view s : sequences) {
    const auto found = bytes.find(s, at);
    ASSERT_NE(found, std::string_view::npos)
        << visible(s) << " not after " << at << " in " << visible(bytes);
    at = found + s.size();
  }
}

tcflag_t local_flags(int fd) {
  termios t{};
  EXPECT_EQ(tcgetattr(fd, &t), 0);
  return t.c_lflag;
}

void expect_exit(PtyLauncher& launcher, int code) {
  const auto status = launcher.wait_exit();
  ASSERT_TRUE(status.has_value()) << "the launcher did not end; it sent "
                                  << visible(launcher.unread());
  EXPECT_TRUE(WIFEXITED(*status)) << *status;
  EXPECT_EQ(WEXITSTATUS(*status), code);
}

void expect_exit_0(PtyLauncher& launcher) {
  expect_exit(launcher, 0);
}

TEST(TerminalOnPty, StartUpTakesTheTerminalOverAndTheEndGivesItBack) {
  char drive_d[] = "/tmp/quandel-pty-XXXXXX";
  ASSERT_NE(mkdtemp(drive_d), nullptr);
  LauncherOptions options;
  options.cols = 60;
  options.rows = 20;
  options.env = {{"QUANDEL_DRIVE_D", drive_d}};
  PtyLauncher launcher(options, [] {
    put(3, "GRID-TEXT");
    // The drive table: C: is "/", D: as the environment maps it.
    platform::write_stdout("<DRIVES " + std::to_string(platform::drive_valid(2)) + " " +
                           platform::to_host("C:\\TMP") + " " + platform::to_host("D:\\") + " " +
                           std::to_string(platform::drive_valid(4)) + ">");
    platform::write_stdout("<STARTED>");
    wait_for_key('q');
  });
  const auto started = launcher.read_until("<STARTED>");
  rmdir(drive_d);
  ASSERT_TRUE(started) << visible(launcher.unread());
  EXPECT_NE(started->find("<DRIVES 1 /tmp " + std::string(drive_d) + " 0>"), std::string::npos)
      << visible(*started);
  // The alternate screen, the input modes saved and set, the keypad normal.
  expect_in_order(*started, {"\x1b[6n\x1b[c", "\x1b[?1049h", "\x1b[?1036s\x1b[?1039s\x1b[?2004s",
                             "\x1b[?1036h\x1b[?1039h\x1b[?2004l", "\x1b[?1l\x1b>"});
  // This terminal answers nothing: it is asked once, so start-up waits once.
  EXPECT_EQ(started->find("\x1b[c"), started->rfind("\x1b[c")) << visible(*started);
  EXPECT_EQ(local_flags(launcher.slave()) & (ICANON | ECHO | ISIG), 0u) << "not raw";

  // The size was read: 60x20 is too small; the grid comes once it is not.
  ASSERT_TRUE(launcher.read_until("Please make the window at least 80x24"))
      << visible(launcher.unread());
  launcher.resize(80, 25);
  ASSERT_TRUE(launcher.read_until("GRID-TEXT")) << visible(launcher.unread());

  launcher.send("q");
  const auto ended = launcher.read_until("\x1b[?1049l");
  ASSERT_TRUE(ended) << visible(launcher.unread());
  // The screen cleared and the cursor at the top-left before the alternate
  // screen is left, so a terminal that keeps it shows the prompt there.
  expect_in_order(*ended, {"\x1b[?2004r\x1b[?1039r\x1b[?1036r", "\x1b[?1l\x1b>", "\x1b[?25h",
                           "\x1b[0m\x1b[H\x1b[2J\x1b[?1049l"});
  expect_exit_0(launcher);
  EXPECT_EQ(local_flags(launcher.slave()) & (ICANON | ECHO | ISIG), ICANON | ECHO | ISIG)
      << "the original settings are not back";
}

// A typed character that code page 437 lacks rings the bell; one it has
// arrives as its code.
TEST(TerminalOnPty, ATypedCharacterWithoutACodeRingsTheBell) {
  PtyLauncher launcher(LauncherOptions{}, [] {
    platform::write_stdout("<READY>");
    std::string keys;
    for (;;) {
      while (platform::key_waiting()) {
        const platform::KeyCode key = platform::take_key();
        if (key == 'q') {
          platform::write_stdout("<KEYS" + keys + ">");
          return;
        }
        keys += " " + std::to_string(key);
      }
      platform::wait_input(platform::now_ms() + 60000, platform::WaitKind::Idle);
    }
  });
  ASSERT_TRUE(launcher.read_until("<READY>")) << visible(launcher.unread());
  launcher.send("\xe2\x82\xac\xc3\xa9q");  // €, é
  const auto keys = launcher.read_until(">");
  ASSERT_TRUE(keys) << visible(launcher.unread());
  expect_in_order(*keys, {"\a", "<KEYS 130>"});
  expect_exit_0(launcher);
}

// At start the launcher asks for the input modes' states and tries a repeat
// of an ASCII and of another character before its first frame. A mode whose
// state the terminal tells is set back to it explicitly, before a program
// and at the end (VTE's restore uses its saved value up); one it does not is
// saved and restored. Repeats of other characters than ASCII are sent only
// where the cursor's report showed that they work.
TEST(TerminalOnPty, StartUpLearnsTheModesAndWhatRepeats) {
  constexpr std::string_view ASKED =
      "\x1b[2H-\x1b[b═\x1b[b\x1b[6n\x1b[?1036$p\x1b[?1039$p\x1b[?2004$p\x1b[c";
  struct Case {
    const char* what;
    std::string answer;
    std::vector<std::string_view> entered;  // after the answer
    std::vector<std::string_view> left;     // before the program, and at the end
    bool repeats_any;
  };
  const Case cases[] = {
      {"xterm",
       "\x1b[2;5R\x1b[?1036;2$y\x1b[?1039;1$y\x1b[?2004;2$y\x1b[?64;1;2c",
       {"\x1b[?1036h\x1b[?1039h\x1b[?2004l"},
       {"\x1b[?2004l\x1b[?1039h\x1b[?1036l"},
       true},
      {"tmux 3.3, one mode unknown",
       "\x1b[2;4R\x1b[?1036;1$y\x1b[?2004;0$y\x1b[?1;2c",
       {"\x1b[?1039s\x1b[?2004s\x1b[?1036h"},
       {"\x1b[?2004r\x1b[?1039r\x1b[?1036h"},
       false},
      {"no answer but the attributes",
       "\x1b[?6c",
       {"\x1b[?1036s\x1b[?1039s\x1b[?2004s\x1b[?1036h"},
       {"\x1b[?2004r\x1b[?1039r\x1b[?1036r"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PtyLauncher launcher(LauncherOptions{}, [] {
      for (int i = 0; i < 10; ++i) {
        platform::video()[5 * platform::SCREEN_COLS + i] = platform::make_cell('-', 0x07);
        platform::video()[6 * platform::SCREEN_COLS + i] = platform::make_cell(0xCD, 0x07);
      }
      show("<SHOWN>");
      platform::write_stdout(result_mark(platform::run_program("/bin/true", {"true"}, nullptr)));
      platform::write_stdout("<RAN>");
    });
    // Where the cursor is, first, before the alternate screen: only the
    // attributes come back, so the terminal is asked again.
    ASSERT_TRUE(launcher.read_until("\x1b[6n\x1b[c")) << visible(launcher.unread());
    launcher.send("\x1b[?6c");
    ASSERT_TRUE(launcher.read_until(ASKED)) << visible(launcher.unread());
    launcher.send(c.answer);
    const auto shown = launcher.read_until("<SHOWN>");
    ASSERT_TRUE(shown) << visible(launcher.unread());
    expect_in_order(*shown, c.entered);
    EXPECT_EQ(shown->find("?1036s") != std::string::npos,
              c.entered[0].find("?1036s") != std::string::npos)
        << visible(*shown);
    // ASCII repeats wherever terminfo has REP.
    EXPECT_NE(shown->find("-\x1b[9b"), std::string::npos) << visible(*shown);
    EXPECT_EQ(shown->find("═\x1b[9b") != std::string::npos, c.repeats_any) << visible(*shown);
    EXPECT_EQ(shown->find("══════════") != std::string::npos, !c.repeats_any) << visible(*shown);
    const auto ran = launcher.read_until("<RAN>");
    ASSERT_TRUE(ran) << visible(launcher.unread());
    expect_in_order(*ran, {c.left[0], result_mark({End::Exited, 0})});
    // The modes are set again after the program, and never saved again.
    EXPECT_EQ(ran->find("s\x1b[?"), std::string::npos) << visible(*ran);
    const auto ended = launcher.read_until("\x1b[?1049l");
    ASSERT_TRUE(ended) << visible(launcher.unread());
    expect_in_order(*ended, c.left);
    expect_exit_0(launcher);
  }
}

// A terminal that answered nothing at start-up is not asked after a program
// either: it could not tell whether the program left output, so it counts as
// having left some.
TEST(TerminalOnPty, ASilentTerminalIsNotAskedAfterAProgram) {
  PtyLauncher launcher(LauncherOptions{}, [] {
    show("<SHOWN>");
    platform::write_stdout(result_mark(platform::run_program("/bin/true", {"true"}, nullptr)));
    platform::write_stdout(platform::program_left_output() ? "<OUTPUT>" : "<NONE>");
  });
  ASSERT_TRUE(launcher.read_until("<SHOWN>")) << visible(launcher.unread());
  const auto ran = launcher.read_until("<OUTPUT>");
  ASSERT_TRUE(ran) << visible(launcher.unread());
  EXPECT_EQ(ran->find("\x1b[?1049$p"), std::string::npos) << visible(*ran);
  expect_exit_0(launcher);
}

void note_pointer(int condition, int x, int y) {
  platform::write_stdout("<POINTER " + std::to_string(condition) + " " + std::to_string(x) + " " +
                         std::to_string(y) + ">");
}

// In a terminal larger than 80x25 the grid is centred (here at column 10,
// row 3): clicks are taken relative to it, and a click beside it is dropped.
TEST(TerminalOnPty, ClicksOnACentredGridAreItsCells) {
  LauncherOptions options;
  options.cols = 100;
  options.rows = 31;
  PtyLauncher launcher(options, [] {
    platform::mouse_set_handler(platform::MOUSE_LEFT, note_pointer);
    show("<SHOWN>");
    wait_for_key('q');
  });
  ASSERT_TRUE(launcher.read_until("<SHOWN>")) << visible(launcher.unread());
  launcher.send("\x1b[<0;5;5M\x1b[<0;16;9M");
  const auto got = launcher.read_until(">");
  ASSERT_TRUE(got) << visible(launcher.unread());
  EXPECT_TRUE(got->ends_with("<POINTER 2 40 40>")) << visible(*got);
  launcher.send("q");
  expect_exit_0(launcher);
}

// The SGR sequences in bytes, in order.
std::vector<std::string> sgr_sequences(std::string_view bytes) {
  std::vector<std::string> out;
  for (std::size_t at = bytes.find("\x1b["); at != std::string_view::npos;
       at = bytes.find("\x1b[", at + 1)) {
    const std::size_t end = bytes.find_first_not_of("0123456789;", at + 2);
    if (end != std::string_view::npos && bytes[end] == 'm')
      out.emplace_back(bytes.substr(at, end + 1 - at));
  }
  return out;
}

TEST(TerminalOnPty, RunningAProgramGivesItTheTerminalAndTakesItBack) {
  for (const bool resized : {false, true}) {
    SCOPED_TRACE(resized ? "resized during the run" : "same size");
    PtyLauncher launcher(LauncherOptions{}, [] {
      put(2, "MARKER-CELLS");
      show("<SHOWN>");
      put(3, "UNSHOWN-CELLS");
      const auto r = platform::run_program(
          "/bin/sh", {"sh", "-c", "echo \"CHILD $$ END\"; read line"}, nullptr);
      platform::write_stdout(result_mark(r));
      show("<FRAME>");
      wait_for_key('q');
    });
    ASSERT_TRUE(launcher.read_until("<SHOWN>")) << visible(launcher.unread());
    // The program gets a screen cleared in the terminal's own colours, the
    // cursor at the top-left; the launcher's screen is not sent before it.
    const auto handed_over = launcher.read_until("CHILD ");
    ASSERT_TRUE(handed_over) << visible(launcher.unread());
    EXPECT_TRUE(handed_over->ends_with("\x1b[0m\x1b[H\x1b[2JCHILD ")) << visible(*handed_over);
    EXPECT_EQ(sgr_sequences(*handed_over), std::vector<std::string>{"\x1b[0m"})
        << visible(*handed_over);
    const auto pid_text = launcher.read_until(" END");
    ASSERT_TRUE(pid_text) << visible(launcher.unread());
    const pid_t child = std::stoi(*pid_text);

    // The program has the terminal in its original settings, in a process
    // group of its own in the foreground.
    EXPECT_EQ(local_flags(launcher.slave()) & (ICANON | ECHO | ISIG), ICANON | ECHO | ISIG);
    EXPECT_EQ(launcher.foreground_group(), child);
    EXPECT_NE(child, launcher.pid());
    if (resized) launcher.resize(100, 30);
    launcher.send("\n");

    ASSERT_TRUE(launcher.read_until(result_mark({End::Exited, 0}))) << visible(launcher.unread());
    const auto frame = launcher.read_until("<FRAME>");
    ASSERT_TRUE(frame) << visible(launcher.unread());
    // What the program left stays unless the window changed under it; then
    // the whole grid goes out again.
    EXPECT_EQ(frame->find("MARKER-CELLS") != std::string::npos, resized) << visible(*frame);
    EXPECT_EQ(frame->find("UNSHOWN-CELLS") != std::string::npos, resized) << visible(*frame);
    EXPECT_EQ(local_flags(launcher.slave()) & (ICANON | ECHO | ISIG), 0u) << "not raw again";
    EXPECT_EQ(launcher.foreground_group(), launcher.pid());
    launcher.send("q");
    expect_exit_0(launcher);
  }
}

// In the launcher: the keys typed up to `last`, as text.
std::string keys_until(platform::KeyCode last) {
  std::string keys;
  for (;;) {
    while (platform::key_waiting()) {
      const platform::KeyCode key = platform::take_key();
      if (key == last) return keys;
      keys += std::to_string(key) + ' ';
    }
    platform::wait_input(platform::now_ms() + 60000, platform::WaitKind::Idle);
  }
}

// After a program the launcher asks whether the terminal is still on the
// alternate screen and where the cursor is, and returns with 1049 unless it
// is: 1047 and 47 do nothing in some terminals, and 1049 clears the screen
// in others when it is shown already. The switch waits for the next frame,
// so a pause prompt goes to the screen the program left. Keys typed around
// the answer keep their order; the user's cursor before start-up is the
// first cursor report.
TEST(TerminalOnPty, AfterAProgramTheAlternateScreenIsEnteredOnlyWhenLeft) {
  constexpr std::string_view ASKED = "\x1b[?1049$p\x1b[6n\x1b[c";
  struct Case {
    const char* what;
    std::string answer;
    bool entered;
    bool redrawn;
    bool output;
    std::string keys;  // typed around the answer
  };
  const Case cases[] = {
      {"left it", "\x1b[?1049;2$y\x1b[1;2R\x1b[?65;1;9c", true, true, false, ""},
      {"still on it", "a\x1b[?1049;1$yb\x1b[3;1R\x1b[?64;1;2;6c", false, false, true, "97 98 "},
      {"still on it, nothing written", "\x1b[?1049;1$y\x1b[1;1R\x1b[?64c", false, false, false, ""},
      {"cannot tell", "\x1b[?6cc", true, false, true, "99 "},
      // Leaving the alternate screen puts back the cursor that entering it
      // saved: where the launcher moved the user's; a program may return it
      // to the first column. Output does not end on the top row.
      {"back at the saved cursor", "\x1b[1;2R\x1b[?6c", true, true, false, ""},
      {"back on its row, first column", "\x1b[1;1R\x1b[?6c", true, true, false, ""},
      {"at the user's own cursor", "\x1b[5;1R\x1b[?6c", true, false, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PtyLauncher launcher(LauncherOptions{}, [] {
      put(2, "MARKER-CELLS");
      show("<SHOWN>");
      platform::write_stdout(result_mark(platform::run_program("/bin/true", {"true"}, nullptr)));
      platform::write_stdout(platform::program_left_output() ? "<OUTPUT>" : "<NONE>");
      show("<FRAME>");
      platform::write_stdout("<KEYS " + keys_until('q') + ">");
    });
    // The user's cursor, asked before the alternate screen; it is moved to
    // the top row, one column on, for the alternate screen to save.
    ASSERT_TRUE(launcher.read_until("\x1b[6n\x1b[c")) << visible(launcher.unread());
    launcher.send("\x1b[5;1R\x1b[?6c");
    ASSERT_TRUE(launcher.read_until("\x1b[1;2H\x1b[?1049h")) << visible(launcher.unread());
    ASSERT_TRUE(launcher.read_until("<SHOWN>")) << visible(launcher.unread());
    ASSERT_TRUE(launcher.read_until(ASKED)) << visible(launcher.unread());
    launcher.send(c.answer);
    const auto frame = launcher.read_until("<FRAME>");
    ASSERT_TRUE(frame) << visible(launcher.unread());
    const std::string mark = c.output ? "<OUTPUT>" : "<NONE>";
    expect_in_order(*frame, {result_mark({End::Exited, 0}), mark});
    EXPECT_EQ(frame->find("\x1b[?1049h") != std::string::npos, c.entered) << visible(*frame);
    if (c.entered) expect_in_order(*frame, {mark, "\x1b[?1049h"});
    EXPECT_EQ(frame->find("MARKER-CELLS") != std::string::npos, c.redrawn) << visible(*frame);
    launcher.send("q");
    ASSERT_TRUE(launcher.read_until("<KEYS ")) << visible(launcher.unread());
    EXPECT_EQ(launcher.read_until(">"), c.keys + ">");
    // At the end the terminal's answers end the wait for input, and the
    // user's cursor goes back to where it was.
    ASSERT_TRUE(launcher.read_until("\x1b[?1049l")) << visible(launcher.unread());
    ASSERT_TRUE(launcher.read_until("\x1b[6n\x1b[c")) << visible(launcher.unread());
    launcher.send("\x1b[1;2R\x1b[?6c");
    ASSERT_TRUE(launcher.read_until("\x1b[5H")) << visible(launcher.unread());
    expect_exit_0(launcher);
  }
}

TEST(TerminalOnPty, TheRestOfAReportThatBeganBeforeTheRunNeverReachesTheProgram) {
  LauncherOptions options;
  // The rest is waited for, however slowly it comes.
  options.env = {{"QUANDEL_ESCDELAY", "10000"}};
  PtyLauncher launcher(options, [] {
    wait_for_key('r');
    const auto r = platform::run_program(
        "/bin/sh", {"sh", "-c", "echo READY; read line; echo \"GOT[$line]\""}, nullptr);
    platform::write_stdout(result_mark(r));
  });
  // The key that runs the program and the start of a click report in one read.
  launcher.send("r\x1b[<0;5;5");
  ASSERT_TRUE(launcher.read_until("\x1b[?2004r")) << visible(launcher.unread());  // modes off
  launcher.send("M");
  ASSERT_TRUE(launcher.read_until("READY")) << visible(launcher.unread());
  launcher.send("typed\n");
  ASSERT_TRUE(launcher.read_until("GOT[")) << visible(launcher.unread());
  const auto got = launcher.read_until("]");
  ASSERT_TRUE(got) << visible(launcher.unread());
  EXPECT_EQ(*got, "typed]");
  ASSERT_TRUE(launcher.read_until(result_mark({End::Exited, 0}))) << visible(launcher.unread());
  expect_exit_0(launcher);
}

// The program starts as from a shell: every signal in its default state
// and none blocked (the launcher ignores the job-control ones meanwhile),
// and an environment that says where it runs, not where the launcher
// started.
TEST(TerminalOnPty, AProgramStartsWithDefaultSignalsAndItsOwnPwd) {
  LauncherOptions options;
  options.env = {{"PWD", "/"}};
  PtyLauncher launcher(options, [] {
    if (chdir("/usr") != 0) return;
    platform::run_program("/bin/cat", {"cat", "/proc/self/status"}, nullptr);
    platform::run_program("/usr/bin/env", {"env"}, nullptr);
    platform::write_stdout("<DONE>");
  });
  const auto out = launcher.read_until("<DONE>");
  ASSERT_TRUE(out) << visible(launcher.unread());
  // The standard signals 1-31 (32 and up are glibc's own or real-time ones).
  for (const char* field : {"SigBlk:\t", "SigIgn:\t"}) {
    const auto at = out->find(field);
    ASSERT_NE(at, std::string::npos) << visible(*out);
    const unsigned long long mask = std::stoull(out->substr(at + 8, 16), nullptr, 16);
    EXPECT_EQ(mask & 0x7FFFFFFFu, 0u) << field;
  }
  EXPECT_NE(out->find("PWD=/usr\r\n"), std::string::npos) << visible(*out);
  EXPECT_EQ(out->find("PWD=/\r\n"), std::string::npos) << visible(*out);
  expect_exit_0(launcher);
}

TEST(TerminalOnPty, HowAProgramEnds) {
  struct Case {
    const char* path;
    std::vector<std::string> argv;
    platform::ChildResult result;
  };
  static const std::vector<Case> cases = {
      {"/bin/sh", {"sh", "-c", "exit 3"}, {End::Exited, 3}},
      // A stopped program would hold the terminal: it is continued.
      {"/bin/sh", {"sh", "-c", "kill -STOP $$; exit 4"}, {End::Exited, 4}},
      {"/bin/sh", {"sh", "-c", "kill -TERM $$"}, {End::Signaled, SIGTERM}},
      // exec's error comes back through its pipe as a DOS code.
      {"/nonexistent/program", {"program"}, {End::NotStarted, platform::DOS_FILE_NOT_FOUND}},
      {"/etc/passwd", {"passwd"}, {End::NotStarted, platform::DOS_ACCESS_DENIED}},
  };
  PtyLauncher launcher(LauncherOptions{}, [] {
    for (const Case& c : cases) {
      platform::write_stdout(result_mark(platform::run_program(c.path, c.argv, nullptr)));
    }
  });
  for (const Case& c : cases) {
    EXPECT_TRUE(launcher.read_until(result_mark(c.result)))
        << c.argv.back() << ": " << visible(launcher.unread());
  }
  expect_exit_0(launcher);
}

// A program with a window of its own runs away from the terminal: no input,
// its output and errors in the log, a stop continued; the terminal stays
// the launcher's, raw, and gets nothing from it.
TEST(TerminalOnPty, AProgramRunAwayFromTheTerminalWritesToItsLog) {
  char dir[] = "/tmp/quandel-log-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string log = std::string(dir) + "/run.log";
  PtyLauncher launcher(LauncherOptions{}, [&log] {
    platform::write_stdout("<BEFORE>");
    const char* script =
        "echo out; echo err >&2; cat; [ -t 0 ] || echo no-terminal; "
        "kill -STOP $$; exit 5";
    platform::write_stdout(result_mark(platform::run_logged("/bin/sh", {"sh", "-c", script}, log)));
    // A log that cannot be made: the output goes nowhere, the program runs.
    platform::write_stdout(result_mark(
        platform::run_logged("/bin/sh", {"sh", "-c", "echo lost; exit 6"}, log + ".d/none")));
    termios t{};
    const bool raw = tcgetattr(STDIN_FILENO, &t) == 0 && (t.c_lflag & ICANON) == 0;
    platform::write_stdout(raw ? "<RAW>" : "<COOKED>");
    platform::write_stdout("<AFTER>");
  });
  ASSERT_TRUE(launcher.read_until("<BEFORE>")) << visible(launcher.unread());
  const auto out = launcher.read_until("<AFTER>");
  ASSERT_TRUE(out) << visible(launcher.unread());
  EXPECT_EQ(*out, result_mark({End::Exited, 5}) + result_mark({End::Exited, 6}) + "<RAW><AFTER>");
  expect_exit_0(launcher);
  const platform::FileData data = platform::read_host_file(log, 1024);
  EXPECT_EQ(std::string(data.bytes.begin(), data.bytes.end()), "out\nerr\nno-terminal\n");
  unlink(log.c_str());
  rmdir(dir);
}

int handled_fd = -1;
void note_terminate(int signal) {
  const char note = static_cast<char>(signal);
  [[maybe_unused]] const ssize_t n = write(handled_fd, &note, 1);
}

TEST(TerminalOnPty, AHangUpEndsTheLauncherThroughItsHandler) {
  // As the controlling terminal it also signals SIGHUP; without it only the
  // reads tell.
  for (const bool controlling : {true, false}) {
    SCOPED_TRACE(controlling ? "controlling terminal" : "not the controlling terminal");
    int handled[2];
    ASSERT_EQ(pipe(handled), 0);
    handled_fd = handled[1];
    LauncherOptions options;
    options.controlling = controlling;
    PtyLauncher launcher(options, [] {
      platform::set_terminate_handler(note_terminate);
      platform::write_stdout("<WAITING>");
      wait_for_key('q');
    });
    close(handled[1]);
    ASSERT_TRUE(launcher.read_until("<WAITING>")) << visible(launcher.unread());
    launcher.hang_up();
    expect_exit(launcher, 128 + SIGHUP);
    char note = 0;
    EXPECT_EQ(read(handled[0], &note, 1), 1) << "the terminate handler did not run";
    EXPECT_EQ(note, SIGHUP);
    close(handled[0]);
  }
}

}  // namespace
