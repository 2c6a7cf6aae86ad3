#include "config/config.h"
#include "ui/theme.h"

namespace config {

Config cfg;

void apply_ui_theme() {
  ui::theme.error_colors = cfg.ErrorColors;
  ui::theme.clock_colors = cfg.ClockColors;
}

}  // namespace config
