// How long running an entry takes, seen from the terminal: the launcher on
// a pty runs an entry whose program prints one line and ends, and a shell on
// a pty runs the same program. For each it reports the time from the key to
// the program's first output, and from that output to the launcher's screen
// (or the shell's prompt) being back, and the processor time it used itself
// (its children's not counted) per run. Figures, not a test.
//
// Usage: quandel_launch_bench [QUANDEL] [RUNS]
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The program both run: it names no directory, so both search PATH for it,
// and its output differs from the command line a shell echoes.
constexpr const char* PROGRAM = "date";
constexpr const char* PARAMETERS = "+QUANDEL-BENCH-%%-DONE";
constexpr std::string_view OUTPUT = "QUANDEL-BENCH-%-DONE";
constexpr std::string_view PROMPT = "BENCH-PROMPT> ";
constexpr int LIMIT_MS = 10000;

double now_ms() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

[[noreturn]] void die(const std::string& why) {
  std::fprintf(stderr, "quandel_launch_bench: %s\n", why.c_str());
  std::exit(1);
}

// A program on the slave side of a pty of 80x25; this process plays the
// terminal on the master side.
class PtyProgram {
 public:
  PtyProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env,
             const std::string& dir) {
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
    answer_queries();
    return true;
  }

  // Answers as xterm does when the launcher asks, after a program, whether
  // the alternate screen is still shown (it is: the program prints a line)
  // and for the device attributes that end its question.
  void answer_queries() {
    static constexpr std::string_view MODE_QUERY = "\x1b[?1049$p";
    static constexpr std::string_view ATTRIBUTES_QUERY = "\x1b[c";
    for (;;) {
      const auto mode = seen_.find(MODE_QUERY, answered_);
      const auto attributes = seen_.find(ATTRIBUTES_QUERY, answered_);
      if (mode == std::string::npos && attributes == std::string::npos) return;
      if (mode < attributes) {
        send("\x1b[?1049;1$y");
        answered_ = mode + MODE_QUERY.size();
      } else {
        send("\x1b[?64;1;2;6;22c");
        answered_ = attributes + ATTRIBUTES_QUERY.size();
      }
    }
  }

  int master_ = -1;
  pid_t pid_ = -1;
  std::string seen_;
  std::size_t position_ = 0;
  std::size_t answered_ = 0;  // queries before it have been answered
  double arrived_ = 0;
};

// The last run of at least four printable characters outside escape
// sequences: the end of the launcher's frame (the date on the clock line),
// which a full repaint sends again last.
std::string frame_end(std::string_view frame) {
  std::string last;
  std::string run;
  for (std::size_t i = 0; i < frame.size(); ++i) {
    const char c = frame[i];
    if (c == '\x1b') {
      if (run.size() >= 4) last = run;
      run.clear();
      if (i + 1 < frame.size() && frame[i + 1] == '[') {
        i += 2;
        while (i < frame.size() && (frame[i] < 0x40 || frame[i] > 0x7E)) ++i;
      } else {
        ++i;
      }
      continue;
    }
    if (c > ' ' && c < 0x7F) {
      run += c;
    } else {
      if (run.size() >= 4) last = run;
      run.clear();
    }
  }
  if (run.size() >= 4) last = run;
  return last;
}

struct Leg {
  std::vector<double> to_output;
  std::vector<double> to_screen;
  double cpu_per_run = 0;  // the launcher's or the shell's own processor time
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

double smallest(const std::vector<double>& v) {
  return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

// Gaps between runs, so that each starts from an idle program.
void settle() {
  const timespec ts{0, 20'000'000};
  nanosleep(&ts, nullptr);
}

std::vector<std::string> common_env(const fs::path& dir) {
  return {"HOME=" + dir.string(), "TERM=xterm-256color", "LANG=C.UTF-8", "LC_ALL=C.UTF-8"};
}

Leg measure_launcher(const std::string& quandel, const fs::path& dir, int runs,
                     const std::vector<std::string>& more_env = {}) {
  std::vector<std::string> env = common_env(dir);
  env.insert(env.end(), more_env.begin(), more_env.end());
  // The swap file goes to the working directory, as for a user without TMP.
  env.push_back("TMP");
  env.push_back("TEMP");
  PtyProgram launcher({quandel, "-d", dir.string()}, env, dir.string());
  launcher.read_until("Bench");
  launcher.read_until_quiet(300);
  const std::string end = frame_end(launcher.seen());
  if (end.empty()) die("no text at the end of the launcher's frame");
  Leg leg;
  const double cpu = launcher.cpu_ms();
  for (int i = 0; i < runs; ++i) {
    settle();
    const double key = now_ms();
    launcher.send("a");
    const double output = launcher.read_until(OUTPUT);
    const double back = launcher.read_until(end);
    leg.to_output.push_back(output - key);
    leg.to_screen.push_back(back - output);
  }
  leg.cpu_per_run = (launcher.cpu_ms() - cpu) / runs;
  launcher.send("\x1bx");  // Alt+X: the Exit pull-down, then "Exit - NO SAVE"
  launcher.read_until("NO SAVE");
  launcher.send("x");
  return leg;
}

Leg measure_shell(const std::vector<std::string>& shell, const fs::path& dir, int runs,
                  const std::vector<std::string>& more_env = {}) {
  std::vector<std::string> env = common_env(dir);
  env.insert(env.end(), more_env.begin(), more_env.end());
  env.push_back("PS1=" + std::string(PROMPT));
  env.push_back("ENV");  // no start-up file
  PtyProgram sh(shell, env, dir.string());
  sh.read_until(PROMPT);
  sh.read_until_quiet(100);
  const std::string line = std::string(PROGRAM) + " " + PARAMETERS + "\r";
  Leg leg;
  const double cpu = sh.cpu_ms();
  for (int i = 0; i < runs; ++i) {
    settle();
    const double key = now_ms();
    sh.send(line);
    const double output = sh.read_until(OUTPUT);
    const double back = sh.read_until(PROMPT);
    leg.to_output.push_back(output - key);
    leg.to_screen.push_back(back - output);
  }
  leg.cpu_per_run = (sh.cpu_ms() - cpu) / runs;
  sh.send("exit\r");
  return leg;
}

void report(const char* who, const Leg& leg) {
  std::vector<double> total;
  for (std::size_t i = 0; i < leg.to_output.size(); ++i)
    total.push_back(leg.to_output[i] + leg.to_screen[i]);
  std::printf("%-22s %8.2f %8.2f   %8.2f %8.2f   %8.2f %8.2f   %8.2f\n", who, median(leg.to_output),
              smallest(leg.to_output), median(leg.to_screen), smallest(leg.to_screen),
              median(total), smallest(total), leg.cpu_per_run);
}

double median_total(const Leg& leg) {
  std::vector<double> total;
  for (std::size_t i = 0; i < leg.to_output.size(); ++i)
    total.push_back(leg.to_output[i] + leg.to_screen[i]);
  return median(total);
}

// The working directory: the demo configuration and a first menu with the
// one entry.
fs::path make_work_dir() {
  char name[] = "/tmp/quandel-launch-bench-XXXXXX";
  if (mkdtemp(name) == nullptr) die("cannot make a directory in /tmp");
  const fs::path dir = name;
  fs::copy_file(QUANDEL_DEMO_CNF, dir / "QUANDEL4.CNF");
  std::ofstream menu(dir / "QXAPPS.OPT", std::ios::binary);
  menu << "QX40OPT"
       << "Bench\n"
       << "DATE\n"
       << PARAMETERS << "\n\n";
  return dir;
}

// A PATH of 200 directories, each holding a few programs, before the one
// that holds the program: the launcher lists each once and keeps the
// listings while the directories stay unchanged, as bash keeps what it found.
void long_path_case(const std::string& quandel, const fs::path& dir, int runs) {
  constexpr int DIRECTORIES = 200;
  std::string path;
  for (int i = 0; i < DIRECTORIES; ++i) {
    const fs::path bin = dir / "path" / std::to_string(i);
    fs::create_directories(bin);
    for (int k = 0; k < 10; ++k) std::ofstream(bin / ("tool" + std::to_string(k)));
    path += bin.string() + ":";
  }
  path += "/usr/bin:/bin";
  // A directory changed in the last two seconds is listed again each time,
  // since its time stamp may not show a change made in the same tick.
  const timespec coarse{2, 200'000'000};
  nanosleep(&coarse, nullptr);
  const std::vector<std::string> env = {"PATH=" + path};
  std::printf("\nwith a PATH of %d directories before the program's\n", DIRECTORIES);
  const Leg launcher = measure_launcher(quandel, dir, runs, env);
  report("quandel", launcher);
  const Leg bash = measure_shell({"bash", "--norc", "--noprofile", "-i"}, dir, runs, env);
  report("bash (shell)", bash);
  std::printf("%-22s %57.2fx\n", "  quandel / shell", median_total(launcher) / median_total(bash));
}

}  // namespace

int main(int argc, char** argv) {
  // The launcher starts in the working directory: its path must not be relative.
  const std::string quandel = fs::absolute(argc > 1 ? argv[1] : QUANDEL_BINARY).string();
  const int runs = argc > 2 ? std::atoi(argv[2]) : 50;
  if (runs <= 0) die("RUNS must be a positive number");
  const fs::path dir = make_work_dir();
  std::printf("%d runs of \"%s %s\" on a pty of 80x25; milliseconds, median and smallest\n", runs,
              PROGRAM, PARAMETERS);
  std::printf("%-22s %17s   %17s   %17s   %8s\n", "", "key to output", "output to screen",
              "round trip", "own CPU");
  const Leg launcher = measure_launcher(quandel, dir, runs);
  report("quandel", launcher);
  const double base = median_total(launcher);
  for (const std::vector<std::string>& shell :
       {std::vector<std::string>{"/bin/sh", "-i"},
        std::vector<std::string>{"bash", "--norc", "--noprofile", "-i"}}) {
    const Leg leg = measure_shell(shell, dir, runs);
    report((shell[0] + " (shell)").c_str(), leg);
    std::printf("%-22s %57.2fx\n", "  quandel / shell", base / median_total(leg));
  }
  long_path_case(quandel, dir, runs);
  fs::remove_all(dir);
  return 0;
}
