// How long running an entry takes, seen from the terminal: the launcher on
// a pty runs an entry whose program prints one line and ends, and a shell on
// a pty runs the same program. For each it reports the time from the key to
// the program's first output, and from that output to the launcher's screen
// (or the shell's prompt) being back, and the processor time it used itself
// (its children's not counted) per run. Figures, not a test.
//
// Usage: quandel_launch_bench [QUANDEL] [RUNS]
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "bench/pty_program.h"

namespace {

namespace fs = std::filesystem;
using bench::die;
using bench::now_ms;
using bench::PtyProgram;

// The program both run: it names no directory, so both search PATH for it,
// and its output differs from the command line a shell echoes.
constexpr const char* PROGRAM = "date";
constexpr const char* PARAMETERS = "+QUANDEL-BENCH-%%-DONE";
constexpr std::string_view OUTPUT = "QUANDEL-BENCH-%-DONE";
constexpr std::string_view PROMPT = "BENCH-PROMPT> ";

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
  // As a shell does, the launcher returns at once after the output.
  env.push_back("QUANDEL_PAUSE=never");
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

// Leaving the launcher: from the last key of "Exit - NO SAVE" to the prompt
// of the shell that started it, on a terminal that answers the launcher's
// query and on one that does not.
std::vector<double> measure_exit(const std::string& quandel, const fs::path& dir, int runs,
                                 bool answering) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    PtyProgram sh({"/bin/sh", "-c", "\"$0\" -d \"$1\"; printf 'EXIT-'; printf 'PROMPT> '", quandel,
                   dir.string()},
                  common_env(dir), dir.string(), answering);
    sh.read_until("Bench");
    sh.read_until_quiet(100);
    sh.send("\x1bx");
    sh.read_until("NO SAVE");
    sh.read_until_quiet(50);
    const double key = now_ms();
    sh.send("x");
    times.push_back(sh.read_until("EXIT-PROMPT> ") - key);
  }
  return times;
}

void exit_case(const std::string& quandel, const fs::path& dir, int runs) {
  std::printf("\nleaving: last key to the shell's prompt; milliseconds, median and smallest\n");
  for (const bool answering : {true, false}) {
    const std::vector<double> times =
        measure_exit(quandel, dir, answering ? std::max(5, runs / 5) : 3, answering);
    std::printf("%-22s %8.2f %8.2f\n", answering ? "terminal answers" : "terminal silent",
                median(times), smallest(times));
  }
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
  // One entry: the program both run.
  const fs::path dir = bench::make_work_dir("quandel-launch-bench",
                                            "Bench\nDATE\n" + std::string(PARAMETERS) + "\n\n");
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
  exit_case(quandel, dir, runs);
  fs::remove_all(dir);
  return 0;
}
