#include "shell/startup.h"

#include "platform/platform.h"

namespace shell {

void exit_no_save(int) { platform::exit_program(0); }

void save_menu_and_exit(int index) { exit_no_save(index); }

void run() { exit_no_save(0); }

}  // namespace shell
