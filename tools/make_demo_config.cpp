// Writes the demo working directory's QUANDEL4.CNF: the default settings and
// catalogue, saved by the launcher's own code so the file is byte-exact.
// Runs on the headless back end, rooted in the output directory.
#include <cstdio>
#include <string>

#include "config/config.h"
#include "platform/fake.h"
#include "platform/files.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_demo_config OUTPUT_DIR\n");
    return 2;
  }
  platform::fake::install(argv[1]);
  // A file from an earlier build would otherwise become a backup copy.
  platform::remove_file("QUANDEL4.CNF");
  config::set_default_config();
  // Five idle minutes are long enough to show the blanker without surprising anyone.
  config::cfg.blank_minutes = 5;
  return config::save_config() == 1 ? 0 : 1;
}
