#include "fuzz_program.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/fake.h"
#include "shell/program_state.h"

namespace fuzz {

namespace {

// The fake's drive C:, made once; the targets read no files and write none,
// so it is empty when it is removed at exit.
std::string scratch_dir;

void remove_scratch_dir() {
  rmdir(scratch_dir.c_str());
}

const std::string& fake_root() {
  if (scratch_dir.empty()) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern =
        std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/quandel-fuzz-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
      std::perror("fuzz: cannot create a temporary directory");
      std::abort();
    }
    scratch_dir = pattern;
    std::atexit(remove_scratch_dir);
  }
  return scratch_dir;
}

}  // namespace

void fresh_program() {
  platform::fake::install(fake_root());
  shell::reset_program_state();
}

}  // namespace fuzz
