#include "platform/terminfo.h"

#define NCURSES_NOMACROS
#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <string_view>

namespace platform {

namespace {

// Removes padding ("$<5>", "$<2.5*/>"): a delay that old terminals needed,
// which would otherwise be sent as the text itself.
std::string without_padding(std::string_view value) {
  std::string out;
  std::size_t i = 0;
  while (i < value.size()) {
    if (value.substr(i, 2) == "$<") {
      std::size_t end = i + 2;
      while (end < value.size() &&
             std::string_view("0123456789.*/").find(value[end]) != std::string_view::npos) {
        ++end;
      }
      if (end > i + 2 && end < value.size() && value[end] == '>') {
        i = end + 1;
        continue;
      }
    }
    out += value[i++];
  }
  return out;
}

}  // namespace

bool terminfo_open(const char* term) {
  int err = 0;
  return setupterm(term, STDERR_FILENO, &err) == OK;
}

std::string terminfo_string(const char* name) {
  const char* value = tigetstr(name);
  // tigetstr gives (char*)-1 for a name that is not a string capability.
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return without_padding(value);
}

int terminfo_number(const char* name) {
  return tigetnum(name);
}

bool terminfo_flag(const char* name) {
  return tigetflag(name) > 0;
}

void terminfo_close() {
  del_curterm(cur_term);
}

}  // namespace platform
