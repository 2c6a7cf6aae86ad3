#include "shell/top.h"

namespace shell {

int top() {
  return 1;
}

}  // namespace shell
