#pragma once
// What a fuzz target does when a property fails: it says which and aborts,
// which libFuzzer keeps as a crash and the corpus replay reports as a failure.
#include <cstdio>
#include <cstdlib>

namespace fuzz {

inline void check(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "property violated: %s\n", property);
  std::abort();
}

}  // namespace fuzz
