/*
 * Checks how a menu entry's program is recognised as a DOS program, sent to DOSBox through a
 * generated batch file, and its return code brought back. No DOSBox runs: set_entry fills the
 * single menu item, run_item starts it, and a hook given to fake::on_run plays the child process.
 * The hook has to be set before run_item, since the generated directory exists only during the
 * run; it keeps the batch text in batch_ and writes the result file that run_item then reads. The
 * tests afterwards compare the recorded run, the batch text and the error box.
 */
#include "launch/dos_route.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "launch/dosbox_run.h"
#include "launch/run_item.h"
#include "launch_test.h"
#include "menudata/menu_state.h"
#include "ui/fixed_text.h"

namespace {

using namespace launch_test;
namespace fs = std::filesystem;

// An MZ header whose new-header field (at 3Ch) points to 80h, where
// `signature` is written; an empty one leaves zeros there.
std::string mz_file(std::string_view signature) {
  std::string bytes(0x100, '\0');
  bytes[0] = 'M';
  bytes[1] = 'Z';
  // The field is little-endian and the bytes after this one are zero, so it reads as 80h, inside
  // the 100h bytes of the file.
  bytes[0x3C] = '\x80';
  // Replaces as many bytes as it puts in, so the length stays 100h.
  bytes.replace(0x80, signature.size(), signature);
  return bytes;
}

// The span points into the string without copying it, so the string has to outlive its use.
std::span<const std::uint8_t> as_bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// An MZ or ZM start makes a DOS program unless a newer signature stands where the header points.
// Without such a start the name decides: the same four bytes are DOS as a .COM and not otherwise,
// though a script or an ELF file stays out even with that name. The ELF literal is in two parts
// because the E would be read as another digit of \x7F.
TEST(DosExecutable, TellsDosProgramsFromNewerFormatsAndScripts) {
  std::string far_header = mz_file("");
  far_header[0x3D] = '\x10';  // 1080h, beyond the end
  std::string old_header = mz_file("");
  old_header.resize(0x30);  // too short for a new-header field
  const struct {
    std::string head;
    bool com_name;
    bool dos;
  } cases[] = {
      {mz_file(""), false, true},
      {mz_file(std::string("PE\0\0", 4)), false, false},
      {mz_file("NE"), false, false},
      {mz_file("LE"), false, false},
      {mz_file("LX"), true, false},  // an OS/2 program, whatever its name
      {far_header, false, true},
      {old_header, false, true},
      {"ZM" + std::string(0x40, '\0'), false, true},
      {"\xB4\x4C\xCD\x21", true, true},  // a .COM is code from its first byte
      {"\xB4\x4C\xCD\x21", false, false},
      {"#!/bin/sh\n", true, false},
      {"\x7F"
       "ELF\x02\x01",
       true, false},
      {"", true, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(launch::dos_executable(as_bytes(c.head), c.com_name), c.dos)
        << testing::PrintToString(c.head.substr(0, 4)) << (c.com_name ? " .COM" : "");
  }
}

// The number has to start at the first character and fit 0 to 255; the blank and line end after it
// are allowed, because ECHO 3 >FILE writes the blank too. Anything else gives -1, which no program
// can return.
TEST(SessionResult, ReadsTheCodeTheBatchFileWrote) {
  EXPECT_EQ(launch::session_result("3 \r\n"), 3);
  EXPECT_EQ(launch::session_result("255 \r\n"), 255);
  EXPECT_EQ(launch::session_result("0"), 0);
  EXPECT_EQ(launch::session_result("256 \r\n"), -1);
  EXPECT_EQ(launch::session_result("99999"), -1);
  EXPECT_EQ(launch::session_result(""), -1);
  EXPECT_EQ(launch::session_result(" 3"), -1);
}

class DosRun : public LaunchTest {
 protected:
  void SetUp() override {
    LaunchTest::SetUp();
    write_file("bin/dosbox", "");
    // A program looked up in PATH has to be executable, which a newly written file need not be.
    fs::permissions(path("bin/dosbox"), fs::perms::owner_all);
    write_file("bin/sh", "");
    fake::set_env("PATH", path("bin"));
    // Drive C: is the test's temporary directory, so this DOS path leads to the bin/sh written
    // above.
    fake::set_env("COMSPEC", "C:\\BIN\\SH");
    fake::set_env("DISPLAY", ":9");
    make_dir("tmp");
    fake::set_env("TMPDIR", path("tmp"));
    // Drives are numbered from 0 for A:, so 3 is D:, and 24 and 25 further down are Y: and Z:.
    platform::set_drive_root(3, path("d"));
    write_file("d/GAMES/HELLO.COM", "\xB8\x03\x4C\xCD\x21");
    write_file("d/GAMES/PROG.EXE", mz_file(""));
    write_file("d/GAMES/WIN.EXE", mz_file(std::string("PE\0\0", 4)));
    write_file("d/GAMES/DOS.BAT", "@ECHO OFF\r\nHELLO\r\n");
    write_file("d/GAMES/LINUX.BAT", "#!/bin/sh\necho linux\n");
  }

  static void set_entry(const char* program, const char* parameters = "") {
    menudata::MenuItem& item = menudata::items[0];
    // Emptied first, so nothing from an earlier row of a table is left in the item.
    item = {};
    ui::set_field(item.description, "Go");
    ui::set_field(item.path, program);
    ui::set_field(item.parameters, parameters);
    menudata::menu_state.last_index = 0;
  }

  // DOSBox as the fake runs it: the generated batch file is read while it
  // lasts, and the result file written as the batch file would.
  void on_dosbox_run(const char* result) {
    fake::on_run([this, result](const fake::Run& r) {
      // A run without a log file did not go through DOSBox, so it has no batch file to read and is
      // left to succeed.
      if (r.log_path.empty()) return ChildResult{};
      scratch_ = scratch_dir(r);
      batch_ = read_host(scratch_ + "/QUANDEL.BAT");
      // A null result writes no file, as when DOSBox is closed before the program ends.
      if (result != nullptr) write_host(scratch_ + "/RESULT.TXT", result);
      return ChildResult{};
    });
  }

  // The directory the command line mounts for the generated files.
  static std::string scratch_dir(const fake::Run& r) {
    // The arguments are the program, then pairs of -c and a command; the second command, at index
    // 4, is the mount. For MOUNT Y "/t/a" >NUL the quotes are at 8 and 13, so 4 characters from 9
    // give /t/a. A command of another shape gives an empty path.
    if (r.argv.size() < 5) return {};
    const std::string& mount = r.argv[4];  // MOUNT Y "DIR" >NUL
    const auto open = mount.find('"');
    const auto close = mount.rfind('"');
    if (open == std::string::npos || close <= open) return {};
    return mount.substr(open + 1, close - open - 1);
  }

  static std::string read_host(const std::string& host) {
    const platform::FileData data = platform::read_host_file(host, 1 << 20);
    return {data.bytes.begin(), data.bytes.end()};
  }
  static void write_host(const std::string& host, std::string_view text) {
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                              text.size());
    // ASSERT_EQ returns from this function alone; the hook that called it carries on, with the
    // failure recorded.
    ASSERT_EQ(platform::write_new_private_host_file(host, bytes), 0);
  }

  // The batch file's lines up to the program's own, which follows CLS.
  std::vector<std::string> batch_head() const {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < batch_.size();) {
      // Lines are cut at CR LF and the search goes on 2 bytes later; a last piece without a line
      // end is dropped.
      const auto end = batch_.find("\r\n", at);
      if (end == std::string::npos) break;
      lines.push_back(batch_.substr(at, end - at));
      at = end + 2;
    }
    const auto cls = std::find(lines.begin(), lines.end(), "CLS");
    // Erasing from cls + 2 keeps CLS and the program's line. The check of cls + 1 is needed
    // because cls + 2 would lie beyond the end if CLS were the last line.
    if (cls != lines.end() && cls + 1 != lines.end()) lines.erase(cls + 2, lines.end());
    return lines;
  }

  std::string scratch_;
  std::string batch_;
};

// An unset or empty QUANDEL_DOSBOX means the dosbox found in PATH, and "0" means none. A name that
// is not found is an error, with no falling back to PATH's dosbox. Without DOSBox or a display, a
// .COM or .EXE is refused with a message, while a batch file goes to the shell instead.
TEST_F(DosRun, DosProgramsGoToDosboxAndOthersAsBefore) {
  const std::string dosbox = path("bin/dosbox");
  const struct {
    const char* program;
    const char* dosbox;  // QUANDEL_DOSBOX, nullptr for unset
    bool display;
    std::string ran;      // host path of what ran, "" for nothing
    const char* message;  // the box shown, "" for none
  } cases[] = {
      {"D:\\GAMES\\HELLO.COM", nullptr, true, path("bin/dosbox"), ""},
      {"D:\\GAMES\\PROG.EXE", nullptr, true, path("bin/dosbox"), ""},
      {"D:\\GAMES\\PROG", nullptr, true, path("bin/dosbox"), ""},  // found as PROG.EXE
      {"D:\\GAMES\\DOS.BAT", nullptr, true, path("bin/dosbox"), ""},
      {"D:\\GAMES\\WIN.EXE", nullptr, true, path("d/GAMES/WIN.EXE"), ""},
      {"D:\\GAMES\\LINUX.BAT", nullptr, true, path("bin/sh"), ""},
      {"D:\\GAMES\\HELLO.COM", dosbox.c_str(), true, path("bin/dosbox"), ""},
      {"D:\\GAMES\\HELLO.COM", "", true, path("bin/dosbox"), ""},
      {"D:\\GAMES\\HELLO.COM", "0", true, "", " DOS programs need DOSBox and a desktop "},
      {"D:\\GAMES\\HELLO.COM", "dosbox-x", true, "", " DOS programs need DOSBox and a desktop "},
      {"D:\\GAMES\\HELLO.COM", nullptr, false, "", " DOS programs need DOSBox and a desktop "},
      {"D:\\GAMES\\PROG.EXE", "0", true, "", " DOS programs need DOSBox and a desktop "},
      {"D:\\GAMES\\DOS.BAT", "0", true, path("bin/sh"), ""},
      {"D:\\GAMES\\DOS.BAT", nullptr, false, path("bin/sh"), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " QUANDEL_DOSBOX=" + (c.dosbox ? c.dosbox : "(unset)") +
                 (c.display ? "" : " without DISPLAY"));
    // Both variables are set or removed for each row, since a value would otherwise last into the
    // next one.
    if (c.dosbox != nullptr) {
      fake::set_env("QUANDEL_DOSBOX", c.dosbox);
    } else {
      fake::unset_env("QUANDEL_DOSBOX");
    }
    if (c.display) {
      fake::set_env("DISPLAY", ":9");
    } else {
      fake::unset_env("DISPLAY");
    }
    on_dosbox_run("0 \r\n");
    // The fake's records grow over the whole test, so each row is judged by what it adds to them.
    const std::size_t before = fake::runs().size();
    const int waits = fake::waits();
    set_entry(c.program);
    launch::run_item(0);
    if (c.ran.empty()) {
      EXPECT_EQ(fake::runs().size(), before);
    } else {
      ASSERT_EQ(fake::runs().size(), before + 1);
      EXPECT_EQ(fake::runs().back().host_path, c.ran);
      EXPECT_EQ(fake::runs().back().log_path.empty(), c.ran != path("bin/dosbox"));
    }
    if (*c.message == '\0') {
      // The wait count is compared because shown_error looks at the last wait, which may still be
      // the box of an earlier row.
      EXPECT_EQ(fake::waits(), waits) << "a box was shown: " << shown_error();
    } else {
      EXPECT_EQ(shown_error(), c.message);
    }
    EXPECT_EQ(platform::current_dir(), launch::start_place.start_dir);
  }
}

// Each % of the stored tail is doubled, because a batch file turns %% back into one %; left
// single, %PATH% would be replaced by DOSBox's own path. C:\TWO reaches the program as typed.
TEST_F(DosRun, DosboxGetsTheDrivesTheDirectoryAndTheTailAsStored) {
  on_dosbox_run("3 \r\n");
  set_entry("D:\\GAMES\\HELLO.COM", "ONE C:\\TWO %PATH% /X");
  launch::run_item(0);
  ASSERT_EQ(fake::runs().size(), 1U);
  const fake::Run& r = fake::runs().back();
  EXPECT_EQ(r.cwd, path("d/GAMES"));
  EXPECT_EQ(r.log_path, path("home/DOSBOX.LOG"));
  EXPECT_EQ(r.argv, (Argv{path("bin/dosbox"), "-c", "MOUNT -U Y >NUL", "-c",
                          "MOUNT Y \"" + scratch_ + "\" >NUL", "-c", "Y:\\QUANDEL.BAT"}));
  // scratch_ was itself cut out of the arguments, so the comparison above proves only their form;
  // this one proves that the directory lies in TMPDIR.
  EXPECT_EQ(fs::path(scratch_).parent_path(), fs::path(path("tmp")));
  EXPECT_EQ(batch_head(), (std::vector<std::string>{
                              "@ECHO OFF",
                              "MOUNT -U C >NUL",
                              "MOUNT C \"" + dir() + "\" >NUL",
                              "MOUNT -U D >NUL",
                              "MOUNT D \"" + path("d") + "\" >NUL",
                              "D:",
                              "CD D:\\GAMES",
                              "IF NOT EXIST D:\\GAMES\\HELLO.COM GOTO END",
                              "CLS",
                              "D:\\GAMES\\HELLO.COM ONE C:\\TWO %%PATH%% /X",
                          }));
  // IF ERRORLEVEL 3 also holds for codes above 3, so such lines give the exact code when the
  // higher ones are tested first. The whole text is searched here because batch_head stops at the
  // program's line.
  EXPECT_NE(batch_.find("\r\nIF ERRORLEVEL 3 GOTO E3\r\n"), std::string::npos);
  EXPECT_NE(batch_.find("\r\n:E3\r\nECHO 3 >Y:\\RESULT.TXT\r\nGOTO END\r\n"), std::string::npos);
  EXPECT_TRUE(batch_.ends_with("\r\n:END\r\nEXIT\r\n"));
  EXPECT_FALSE(fs::exists(scratch_)) << "the generated files are removed";
  EXPECT_EQ(shown_error(), " Program's return code = 3");
  EXPECT_EQ(platform::current_dir(), launch::start_place.start_dir);
}

// With Y: and Z: out of the question, the generated files go to X:, and the path of the result
// file has to follow. The CALL matters: a batch file started without it does not come back, and
// the lines that write the result would not run.
TEST_F(DosRun, ABatchFileIsCalledFromItsDirectoryOnAnotherFreeDrive) {
  // Y: is taken by the drive table, Z: is DOSBox's own and not mounted.
  platform::set_drive_root(24, path("y"));
  platform::set_drive_root(25, path("z"));
  make_dir("y");
  make_dir("z");
  on_dosbox_run("0 \r\n");
  set_entry("D:\\GAMES\\DOS.BAT", "ALPHA");
  launch::run_item(0);
  ASSERT_EQ(fake::runs().size(), 1U);
  EXPECT_EQ(fake::runs().back().argv.back(), "X:\\QUANDEL.BAT");
  const std::vector<std::string> head = batch_head();
  // back() on an empty vector is undefined, so the test stops here if no batch text was caught.
  ASSERT_FALSE(head.empty());
  EXPECT_EQ(head.back(), "CALL D:\\GAMES\\DOS.BAT ALPHA");
  EXPECT_NE(batch_.find("MOUNT Y \"" + path("y") + "\" >NUL"), std::string::npos);
  EXPECT_EQ(batch_.find("MOUNT Z"), std::string::npos);
  EXPECT_NE(batch_.find("ECHO 0 >X:\\RESULT.TXT"), std::string::npos);
}

// The result is 0 because another code would open an error box, and its wait would hide whether
// there had been a pause.
TEST_F(DosRun, NoPauseForOutputAfterADosRun) {
  fake::set_env("QUANDEL_PAUSE", "always");
  on_dosbox_run("0 \r\n");
  set_entry("D:\\GAMES\\HELLO.COM");
  launch::run_item(0);
  EXPECT_EQ(fake::runs().size(), 1U);
  EXPECT_EQ(fake::waits(), 0) << "neither a pause nor a box";
}

TEST_F(DosRun, DosboxEndingWithoutAResultIsReported) {
  // Four different endings lead to one message. "garbage" has no leading digit, so it counts as no
  // result just like a missing file.
  const struct {
    const char* result;
    ChildResult child;
  } cases[] = {
      {nullptr, {}},                    // closed before the program ended
      {"garbage", {}},                  // not a code
      {nullptr, {End::NotStarted, 2}},  // could not be started
      {nullptr, {End::Exited, 1}},      // a bad configuration
  };
  for (const auto& c : cases) {
    // The hook is written out here because on_dosbox_run lets the child succeed each time, and
    // these rows also vary how it ended.
    fake::on_run([this, c](const fake::Run& r) {
      scratch_ = scratch_dir(r);
      if (c.result != nullptr) write_host(scratch_ + "/RESULT.TXT", c.result);
      return c.child;
    });
    set_entry("D:\\GAMES\\HELLO.COM");
    launch::run_item(0);
    EXPECT_EQ(shown_error(), " DOSBox could not run the program ");
    // The generated files are removed after a failure too, even when DOSBox could not be started.
    EXPECT_FALSE(fs::exists(scratch_));
  }
}

}  // namespace
