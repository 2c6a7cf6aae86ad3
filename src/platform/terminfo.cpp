#include "platform/terminfo.h"

#define NCURSES_NOMACROS
#include <curses.h>
#include <term.h>
#include <unistd.h>

namespace platform {

bool terminfo_open(const char* term) {
  int err = 0;
  return setupterm(term, STDERR_FILENO, &err) == OK;
}

std::string terminfo_string(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return value;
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
