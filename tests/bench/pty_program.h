#pragma once
// A program on a pty of 80x25 that a benchmark plays the terminal for:
// what it sends, read back until a text arrives, and the program's own
// figures from /proc, and the working directory it is started in.
// Benchmarks end with a line on standard error when a step fails.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

inline constexpr int LIMIT_MS = 10000;

inline double now_ms() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

[[noreturn]] inline void die(const std::string& why) {
  std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, why.c_str());
  std::exit(1);
}

// A program on the slave side of a pty of 80x25; this process plays the
// terminal on the master side.
class PtyProgram {
 public:
  // answering: the pty answers the launcher's queries as xterm does, or
  // stays silent as a terminal that answers nothing.
  PtyProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env,
             const std::string& dir, bool answering = true)
      : answering_(answering) {
    winsize ws{};
    ws.ws_col = 80;
    ws.ws_row = 25;
    pid_ = forkpty(&master_, nullptr, nullptr, &ws);
    if (pid_ < 0) die("forkpty failed");
    if (pid_ == 0) {
      if (chdir(dir.c_str()) != 0) _exit(126);
      for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
      std::vector<char*> args;
      for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      execvp(args[0], args.data());
      _exit(127);
    }
  }
  ~PtyProgram() {
    // A program still running after it was asked to end is stopped.
    const double limit = now_ms() + 2000;
    while (waitpid(pid_, nullptr, WNOHANG) == 0) {
      if (now_ms() > limit) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        break;
      }
      char buf[4096];
      pollfd p{master_, POLLIN, 0};
      if (poll(&p, 1, 10) > 0 && read(master_, buf, sizeof buf) <= 0) {
        const timespec ts{0, 1'000'000};
        nanosleep(&ts, nullptr);
      }
    }
    close(master_);
  }
  PtyProgram(const PtyProgram&) = delete;
  PtyProgram& operator=(const PtyProgram&) = delete;

  void send(std::string_view bytes) {
    if (write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
      die("cannot write to the pty");
  }

  // Reads until text appears after the read position; returns when the
  // bytes that completed it arrived and moves the position past it.
  double read_until(std::string_view text) {
    const double limit = now_ms() + LIMIT_MS;
    for (;;) {
      if (const auto at = seen_.find(text, position_); at != std::string::npos) {
        position_ = at + text.size();
        return arrived_;
      }
      if (!read_some(static_cast<int>(limit - now_ms()))) {
        std::string why(text);
        why += " did not come";
        die(why);
      }
    }
  }

  // Reads until nothing arrives for quiet_ms.
  void read_until_quiet(int quiet_ms) {
    while (read_some(quiet_ms)) {
    }
    position_ = seen_.size();
  }

  const std::string& seen() const { return seen_; }
  pid_t pid() const { return pid_; }

  // The processor time the program itself has used so far (not its
  // children's), in milliseconds.
  double cpu_ms() const {
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const auto end_of_name = text.rfind(')');
    if (end_of_name == std::string::npos) return 0;
    std::istringstream fields(text.substr(end_of_name + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
      if (i == 14 || i == 15) ticks += std::stod(field);  // utime, stime
    }
    return ticks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
  }

 private:
  bool read_some(int timeout_ms) {
    pollfd p{master_, POLLIN, 0};
    if (timeout_ms <= 0 || poll(&p, 1, timeout_ms) <= 0) return false;
    char buf[4096];
    const ssize_t n = read(master_, buf, sizeof buf);
    if (n <= 0) die("the program on the pty ended");
    arrived_ = now_ms();
    seen_.append(buf, static_cast<std::size_t>(n));
    if (answering_) answer_queries();
    return true;
  }

  // Answers in order as xterm does when the launcher asks whether the
  // alternate screen is still shown (it is: the program prints a line),
  // where the cursor is (on the second row), and for the device attributes
  // that end each of its questions.
  void answer_queries() {
    struct Query {
      std::string_view asked;
      std::string_view answer;
    };
    static constexpr Query QUERIES[] = {
        {"\x1b[?1049$p", "\x1b[?1049;1$y"},
        {"\x1b[6n", "\x1b[2;1R"},
        {"\x1b[c", "\x1b[?64;1;2;6;22c"},
    };
    for (;;) {
      const Query* first = nullptr;
      std::size_t first_at = std::string::npos;
      for (const Query& q : QUERIES) {
        const auto at = seen_.find(q.asked, answered_);
        if (at < first_at) {
          first_at = at;
          first = &q;
        }
      }
      if (first == nullptr) return;
      send(first->answer);
      answered_ = first_at + first->asked.size();
    }
  }

  int master_ = -1;
  pid_t pid_ = -1;
  std::string seen_;
  std::size_t position_ = 0;
  std::size_t answered_ = 0;  // queries before it have been answered
  double arrived_ = 0;
  bool answering_ = true;
};

// A new directory in /tmp for the launcher to work in, holding the demo
// configuration and a first menu file (QXAPPS.OPT) with the given entries
// after its signature.
inline std::filesystem::path make_work_dir(const std::string& name, const std::string& entries) {
  std::string pattern = "/tmp/" + name + "-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) die("cannot make a directory in /tmp");
  const std::filesystem::path dir = pattern;
  std::filesystem::copy_file(QUANDEL_DEMO_CNF, dir / "QUANDEL4.CNF");
  std::ofstream menu(dir / "QXAPPS.OPT", std::ios::binary);
  menu << "QX40OPT" << entries;
  return dir;
}

}  // namespace bench
