#include "platform/terminal.h"
#include "shell/startup.h"

int main() {
  platform::start_terminal();
  platform::set_terminate_handler(shell::exit_on_signal);
  shell::run();
}
