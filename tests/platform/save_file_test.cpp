// Atomic saves: the previous file kept as the backup, permissions, a failed
// save that leaves everything as it was, and a save stopped between any two
// of its system calls, which leaves the file and its previous version.
#include "platform/save_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "file_checks.h"
#include "fixture/fake_platform_test.h"
#include "platform/dos_error.h"
#include "platform/platform.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

using namespace file_checks;

using SaveFile = FakePlatformTest;

TEST_F(SaveFile, SaveKeepsThePreviousFileAsBackup) {
  ASSERT_EQ(save_file("MENU.OPT", bytes_of("first"), "MENU.BAK"), 0);
  EXPECT_EQ(read_file("MENU.OPT"), "first");
  EXPECT_FALSE(exists("MENU.BAK"));
  ASSERT_EQ(save_file("MENU.OPT", bytes_of("second"), "MENU.BAK"), 0);
  ASSERT_EQ(save_file("menu.opt", bytes_of("third"), "MENU.BAK"), 0);
  EXPECT_EQ(read_file("MENU.OPT"), "third");
  EXPECT_EQ(read_file("MENU.BAK"), "second");
  // Without a backup name the old contents are simply replaced.
  ASSERT_EQ(save_file("MENU.OPT", bytes_of(""), ""), 0);
  EXPECT_EQ(read_file("MENU.OPT"), "");
  EXPECT_EQ(read_file("MENU.BAK"), "second");
  EXPECT_EQ(names_in(dir()), (std::vector<std::string>{"MENU.BAK", "MENU.OPT"}));
}

TEST_F(SaveFile, SaveKeepsPermissionsNewFileGetsUmask) {
  const mode_t old_mask = umask(027);
  ASSERT_EQ(save_file("NEW.CNF", bytes_of("a"), "NEW.BAK"), 0);
  EXPECT_EQ(mode_of(path("NEW.CNF")), 0640u);
  ASSERT_EQ(chmod(path("NEW.CNF").c_str(), 0604), 0);
  ASSERT_EQ(save_file("NEW.CNF", bytes_of("b"), "NEW.BAK"), 0);
  EXPECT_EQ(mode_of(path("NEW.CNF")), 0604u);
  umask(old_mask);
}

TEST_F(SaveFile, FailedSaveLeavesThePreviousFile) {
  write_file("MENU.OPT", "old");
  // The backup cannot be made: nothing changes.
  EXPECT_EQ(save_file("MENU.OPT", bytes_of("new"), "NODIR\\MENU.BAK"), 3);
  EXPECT_EQ(last_error(), 3);
  EXPECT_EQ(read_file("MENU.OPT"), "old");
  // A write that fails (the file size limit) is caught before anything is
  // renamed, and the new file is removed.
  struct rlimit old_limit {};
  getrlimit(RLIMIT_FSIZE, &old_limit);
  struct rlimit small = old_limit;
  small.rlim_cur = 4;
  auto* old_handler = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const int error = save_file("MENU.OPT", bytes_of("much too long"), "MENU.BAK");
  setrlimit(RLIMIT_FSIZE, &old_limit);
  signal(SIGXFSZ, old_handler);
  EXPECT_NE(error, 0);
  EXPECT_EQ(last_error(), error);
  EXPECT_EQ(read_file("MENU.OPT"), "old");
  EXPECT_FALSE(exists("MENU.BAK"));
  EXPECT_EQ(names_in(dir()), (std::vector<std::string>{"MENU.OPT"}));
  // A directory in the file's place is not replaced.
  write_file("Menus/Sub/deep.txt", "x");
  EXPECT_EQ(save_file("MENUS", bytes_of("x"), "MENUS.BAK"), 5);
  EXPECT_TRUE(fs::is_directory(path("Menus/Sub")));
}

// The two ways a backup is made: a hard link, or a copy where the file
// system refuses links (the probe refuses them as FAT does).
enum class Route { Link, Copy };

// A probe that counts the save's calls and acts on the n-th (1-based), and
// on the copy route refuses every link with EPERM.
struct Counter {
  Route route;
  int n;
  std::vector<SaveCall> calls;

  // The errno for this call: act's result at the n-th, else EPERM for a
  // refused link, else 0.
  template <typename Act>
  int next(SaveCall call, Act act) {
    calls.push_back(call);
    if (static_cast<int>(calls.size()) == n) return act(call);
    return route == Route::Copy && call == SaveCall::LinkBackup ? EPERM : 0;
  }
};

class InterruptedSave : public SaveFile, public ::testing::WithParamInterface<Route> {
 protected:
  // MENU.OPT "v2" with the backup "v1" before it, and a temporary file that an
  // earlier save of this process left.
  void prepare() {
    for (const std::string& name : names_in(dir())) fs::remove(path(name));
    write_file("MENU.OPT", "v2");
    write_file("MENU.BAK", "v1");
    chmod(path("MENU.OPT").c_str(), 0640);
    chmod(path("MENU.BAK").c_str(), 0640);
    write_file(".quandel-" + std::to_string(getpid()) + "-999999.tmp", "half");
  }

  static int save(std::string_view text, const FileVersion* expected = nullptr) {
    return save_file("MENU.OPT", bytes_of(text), "MENU.BAK", expected);
  }

  // Whatever happened, the file holds one whole version and the version
  // before the latest one is there too.
  void expect_file_and_previous_version() {
    const std::optional<std::string> file = read_file("MENU.OPT");
    const std::optional<std::string> backup = read_file("MENU.BAK");
    ASSERT_TRUE(file == "v2" || file == "v3") << file.value_or("(none)");
    if (file == "v3") {
      EXPECT_EQ(backup, "v2");
    } else {
      EXPECT_TRUE(backup == "v1" || backup == "v2") << backup.value_or("(none)");
    }
    EXPECT_EQ(mode_of(path("MENU.OPT")), 0640u);
    EXPECT_EQ(mode_of(path("MENU.BAK")), 0640u);
  }
};

TEST_P(InterruptedSave, EveryFailingCallLeavesTheFileAndItsBackupAndNothingElse) {
  // The save checks that the file still holds what was read.
  const FileVersion read{true, bytes_of("v2")};
  for (int n = 1;; ++n) {
    prepare();
    Counter counter{GetParam(), n, {}};
    set_save_probe([&](SaveCall call) { return counter.next(call, [](SaveCall) { return EIO; }); });
    const int error = save("v3", &read);
    set_save_probe({});
    if (static_cast<int>(counter.calls.size()) < n) {
      // Past the last call: the whole save, in this order; the backup there
      // was and the old file are linked (or copied) before the renames.
      ASSERT_EQ(error, 0);
      std::vector<SaveCall> expected = {
          SaveCall::Lock,    SaveCall::StatOld,    SaveCall::ReadCurrent, SaveCall::RemoveStale,
          SaveCall::OpenDir, SaveCall::CreateTemp, SaveCall::Write,       SaveCall::Chmod,
          SaveCall::Sync,    SaveCall::Close};
      for (int link = 0; link < 2; ++link) {
        expected.push_back(SaveCall::LinkBackup);
        if (GetParam() == Route::Copy) {
          expected.insert(expected.end(), {SaveCall::ReadOld, SaveCall::CreateTemp, SaveCall::Write,
                                           SaveCall::Chmod, SaveCall::Sync, SaveCall::Close});
        }
      }
      expected.insert(expected.end(),
                      {SaveCall::RenameBackup, SaveCall::RenameFile, SaveCall::SyncDir});
      EXPECT_EQ(counter.calls, expected);
      EXPECT_EQ(read_file("MENU.OPT"), "v3");
      EXPECT_EQ(read_file("MENU.BAK"), "v2");
      break;
    }
    const SaveCall failed = counter.calls[static_cast<std::size_t>(n - 1)];
    SCOPED_TRACE(testing::Message() << "call " << n << " (" << static_cast<int>(failed) << ")");
    expect_file_and_previous_version();
    // A stale file that cannot go and a link (a copy is made) do not fail
    // the save. Every other failure, the directory's open and sync, the old
    // file's status and the last rename among them, leaves the file and its
    // backup as they were.
    const bool harmless = failed == SaveCall::RemoveStale || failed == SaveCall::LinkBackup;
    if (harmless) {
      EXPECT_EQ(error, 0);
      EXPECT_EQ(read_file("MENU.OPT"), "v3");
    } else {
      EXPECT_EQ(error, DOS_ACCESS_DENIED);
      EXPECT_EQ(last_error(), error);
      EXPECT_EQ(read_file("MENU.OPT"), "v2");
      EXPECT_EQ(read_file("MENU.BAK"), "v1");
    }
    // The stale file stays when the save ended before it came to it.
    const bool stale_left = failed == SaveCall::RemoveStale || failed == SaveCall::Lock ||
                            failed == SaveCall::StatOld || failed == SaveCall::ReadCurrent;
    EXPECT_EQ(names_in(dir()).size(), stale_left ? 3u : 2u) << "the failed save left a file behind";
  }
}

TEST_P(InterruptedSave, AProcessKilledBeforeAnyCallLeavesTheFileAndItsBackupForTheNextSave) {
  for (int n = 1;; ++n) {
    prepare();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Ends at once, as a kill does: no clean-up, descriptors closed by the system.
      Counter counter{GetParam(), n, {}};
      set_save_probe(
          [&](SaveCall call) { return counter.next(call, [](SaveCall) -> int { _exit(0); }); });
      save("v3");
      _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    const bool finished = WEXITSTATUS(status) == 1;
    SCOPED_TRACE(testing::Message() << "killed before call " << n);
    expect_file_and_previous_version();
    // The next save removes what the killed one left and keeps what was in
    // the file as the backup.
    const std::optional<std::string> before = read_file("MENU.OPT");
    ASSERT_EQ(save("v4"), 0);
    EXPECT_EQ(read_file("MENU.OPT"), "v4");
    EXPECT_EQ(read_file("MENU.BAK"), before);
    EXPECT_EQ(names_in(dir()), (std::vector<std::string>{"MENU.BAK", "MENU.OPT"}));
    if (finished) break;
  }
}

INSTANTIATE_TEST_SUITE_P(Routes, InterruptedSave, testing::Values(Route::Link, Route::Copy),
                         [](const auto& info) {
                           return info.param == Route::Link ? std::string("Link")
                                                            : std::string("Copy");
                         });

TEST_F(SaveFile, OnlyTemporaryFilesOfEndedSavesAreRemoved) {
  const pid_t ended = fork();
  ASSERT_GE(ended, 0);
  if (ended == 0) _exit(0);
  ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
  const std::string dead = std::to_string(ended);
  const struct {
    std::string name;
    bool removed;
  } cases[] = {
      {".quandel-" + dead + "-0.tmp", true},
      {".quandel-" + std::to_string(getpid()) + "-12.tmp", true},
      // A launcher that still runs may be saving into the same directory.
      {".quandel-1-0.tmp", false},
      {".quandel-" + dead + ".tmp", false},
      {".quandel-" + dead + "-x.tmp", false},
      {".quandel-" + dead + "-0.tmp.keep", false},
      {"quandel-" + dead + "-0.tmp", false},
      {".quandel-" + dead + "-0.TMP", false},
  };
  for (const auto& c : cases) write_file(c.name, "x");
  ASSERT_EQ(save_file("MENU.OPT", bytes_of("new"), "MENU.BAK"), 0);
  for (const auto& c : cases) EXPECT_EQ(exists(c.name), !c.removed) << c.name;
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

using SaveThroughLinks = FakePlatformTest;

TEST_F(SaveThroughLinks, ALinkedFileIsSavedInItsTargetsDirectoryAndStaysALink) {
  fs::create_directory(path("dotfiles"));
  write_file("dotfiles/work.opt", "old");
  fs::create_symlink("dotfiles/work.opt", path("MENU.OPT"));
  ASSERT_EQ(save_file("MENU.OPT", bytes_of("new"), "MENU.BAK"), 0);
  EXPECT_TRUE(fs::is_symlink(path("MENU.OPT")));
  EXPECT_EQ(read_file("dotfiles/work.opt"), "new");
  EXPECT_EQ(read_file("dotfiles/work.BAK"), "old");
  EXPECT_EQ(names_in(dir()), (std::vector<std::string>{"MENU.OPT", "dotfiles"}));
  EXPECT_EQ(names_in(path("dotfiles")), (std::vector<std::string>{"work.BAK", "work.opt"}));
}

TEST_F(SaveThroughLinks, ALinkThatIsNotAllTheUsersIsRefusedAndNothingChanges) {
  // Links and targets another user could have planted, and links that lead
  // to no regular file.
  const uid_t other = geteuid() == 0 ? 65534 : geteuid();
  const struct {
    const char* name;
    bool link_of_other, target_of_other;
    const char* target;  // written as a file unless "dir" or "none"
  } cases[] = {
      {"another user's link", true, false, "file"},
      {"another user's file", false, true, "file"},
      {"a directory", false, false, "dir"},
      {"nothing", false, false, "none"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if ((c.link_of_other || c.target_of_other) && geteuid() != 0) continue;  // needs chown
    for (const std::string& name : names_in(dir())) fs::remove_all(path(name));
    const std::string target = path("target");
    if (std::string_view(c.target) == "file") write_file("target", "theirs");
    if (std::string_view(c.target) == "dir") fs::create_directory(target);
    fs::create_symlink("target", path("MENU.OPT"));
    if (c.link_of_other) ASSERT_EQ(lchown(path("MENU.OPT").c_str(), other, other), 0);
    if (c.target_of_other) ASSERT_EQ(chown(target.c_str(), other, other), 0);
    EXPECT_EQ(save_file("MENU.OPT", bytes_of("mine"), "MENU.BAK"), DOS_ACCESS_DENIED);
    EXPECT_TRUE(fs::is_symlink(path("MENU.OPT")));
    if (std::string_view(c.target) == "file") EXPECT_EQ(read_file("target"), "theirs");
    EXPECT_EQ(names_in(dir()).size(), std::string_view(c.target) == "none" ? 1u : 2u);
  }
}

TEST_F(SaveFile, AFileWithoutWritePermissionIsRefused) {
  write_file("MENU.OPT", "old");
  ASSERT_EQ(chmod(path("MENU.OPT").c_str(), 0444), 0);
  EXPECT_EQ(save_file("MENU.OPT", bytes_of("new"), "MENU.BAK"), DOS_ACCESS_DENIED);
  EXPECT_EQ(read_file("MENU.OPT"), "old");
  EXPECT_EQ(mode_of(path("MENU.OPT")), 0444u);
  EXPECT_EQ(names_in(dir()), (std::vector<std::string>{"MENU.OPT"}));
}

TEST_F(SaveFile, ABackupThatLinksToItsOwnFileBecomesTheOldVersion) {
  write_file("MENU.OPT", "old");
  fs::create_symlink("MENU.OPT", path("MENU.BAK"));
  ASSERT_EQ(save_file("MENU.OPT", bytes_of("new"), "MENU.BAK"), 0);
  EXPECT_FALSE(fs::is_symlink(path("MENU.BAK")));
  EXPECT_EQ(read_file("MENU.BAK"), "old");
  EXPECT_EQ(read_file("MENU.OPT"), "new");
}

TEST_F(SaveFile, AFileThatIsNotTheExpectedVersionIsLeftAloneAndReported) {
  const FileVersion absent;
  const FileVersion old{true, bytes_of("old")};
  const struct {
    const char* name;
    std::optional<std::string> on_disk;
    FileVersion expected;
    bool saved;
  } cases[] = {
      {"the same bytes", "old", old, true},
      {"other bytes", "changed", old, false},
      {"a file where none was", "theirs", absent, false},
      {"no file where one was", std::nullopt, old, false},
      {"still none", std::nullopt, absent, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::string& name : names_in(dir())) fs::remove(path(name));
    if (c.on_disk) write_file("MENU.OPT", *c.on_disk);
    FileVersion found{true, bytes_of("stale")};
    const int result = save_file("MENU.OPT", bytes_of("mine"), "MENU.BAK", &c.expected, &found);
    if (c.saved) {
      EXPECT_EQ(result, 0);
      EXPECT_EQ(read_file("MENU.OPT"), "mine");
      continue;
    }
    EXPECT_EQ(result, SAVE_CHANGED);
    EXPECT_EQ(found.exists, c.on_disk.has_value());
    if (c.on_disk) EXPECT_EQ(found.bytes, bytes_of(*c.on_disk));
    EXPECT_EQ(read_file("MENU.OPT"), c.on_disk);
    EXPECT_EQ(names_in(dir()).size(), c.on_disk ? 1u : 0u);
  }
}

TEST_F(SaveFile, TheLockBesideTheFileIsHeldFromTheCheckToTheLastRename) {
  write_file("MENU.OPT", "old");
  const FileVersion old{true, bytes_of("old")};
  std::vector<SaveCall> held;
  set_save_probe([&](SaveCall call) {
    // Another save's attempt to take the lock meanwhile.
    const int fd = open(path(".MENU.OPT.lock").c_str(), O_RDWR | O_CLOEXEC);
    if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) held.push_back(call);
    if (fd >= 0) close(fd);
    return 0;
  });
  const int result = save_file("MENU.OPT", bytes_of("new"), "MENU.BAK", &old);
  set_save_probe({});
  ASSERT_EQ(result, 0);
  ASSERT_FALSE(held.empty());
  EXPECT_EQ(held.front(), SaveCall::StatOld);
  EXPECT_EQ(held.back(), SaveCall::SyncDir);
  EXPECT_TRUE(std::find(held.begin(), held.end(), SaveCall::ReadCurrent) != held.end());
  EXPECT_TRUE(std::find(held.begin(), held.end(), SaveCall::RenameFile) != held.end());
  EXPECT_EQ(names_in(dir()), (std::vector<std::string>{"MENU.BAK", "MENU.OPT"}));
}

TEST_F(SaveFile, AVersionNobodyCouldBeAskedAboutGoesBesideTheFile) {
  write_file("MENU.OPT", "theirs");
  write_file("MENU-1.OPT", "taken");
  const std::size_t notes = saved_beside().size();
  const std::string beside = save_beside("MENU.OPT", bytes_of("mine"));
  EXPECT_EQ(beside, path("MENU-2.OPT"));
  EXPECT_EQ(read_file("MENU-2.OPT"), "mine");
  EXPECT_EQ(read_file("MENU.OPT"), "theirs");
  ASSERT_EQ(saved_beside().size(), notes + 1);
  EXPECT_NE(saved_beside().back().find(beside), std::string::npos);
  EXPECT_EQ(names_in(dir()), (std::vector<std::string>{"MENU-1.OPT", "MENU-2.OPT", "MENU.OPT"}));
}

}  // namespace
}  // namespace platform
