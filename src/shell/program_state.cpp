/*
 * Gives the shell's own records fresh values, then has the layers below reset theirs, ending with
 * ui.
 */
#include "shell/program_state.h"

#include "config/config.h"
#include "help/help_file.h"
#include "launch/after_run.h"
#include "menudata/menu_state.h"
#include "settings/colour_editor.h"
#include "shell/menu_bar.h"
#include "shell/startup.h"
#include "ui/state.h"

namespace shell {

void reset_program_state() {
  // The windows go first, the latest opened first.
  menu_bar = {};
  // Built anew, so each pull-down's entry_selection is 1 again.
  pull_downs = initial_pull_downs();
  launcher = {};
  help::reset_help_state();
  launch::reset_launch_state();
  settings::reset_settings_state();
  menudata::reset_menudata_state();
  config::reset_config_state();
  ui::reset_ui_state();
}

}  // namespace shell
