#include "shell/global_state.h"

namespace shell {

GlobalState g;

}  // namespace shell
