// Splitting a command tail into arguments with the shell's rules, through
// glibc's wordexp with command substitution refused.
#include <wordexp.h>

#include "platform/platform.h"

namespace platform {

int split_command_tail(std::string_view tail, std::vector<std::string>& words) {
  words.clear();
  const std::string text(tail);
  wordexp_t expansion{};
  const int rc = wordexp(text.c_str(), &expansion, WRDE_NOCMD);
  if (rc == 0) {
    words.assign(expansion.we_wordv, expansion.we_wordv + expansion.we_wordc);
  }
  // After WRDE_NOSPACE the result may hold a partial list that must be freed too.
  if (rc == 0 || rc == WRDE_NOSPACE) wordfree(&expansion);
  if (rc == 0) return 0;
  return rc == WRDE_NOSPACE ? 8 : 1;
}

}  // namespace platform
