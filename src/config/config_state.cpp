/*
 * Keeps the shared configuration state; ui::theme holds copies of its colours, refreshed only
 * through apply_ui_theme.
 */
#include "config/config.h"
#include "ui/theme.h"

namespace config {

Config cfg;
ConfigFileState config_file;

void apply_ui_theme() {
  ui::theme.error_colors = cfg.ErrorColors;
  ui::theme.dialog_colors = cfg.DialogColors;
  ui::theme.program_colors = cfg.ProgramColors;
  ui::theme.clock_colors = cfg.ClockColors;
}

void reset_config_state() {
  cfg = {};
  menu_names = {};
  menu_hot_keys = {};
  config_file = {};
  // Must follow the reset of cfg, whose colours it copies.
  apply_ui_theme();
}

}  // namespace config
