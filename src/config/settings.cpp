#include "config/settings.h"

#include "config/config.h"

namespace config {

// Not built yet: these commands do nothing.
void choose_default_menu() {}
void set_blanking() {}
void set_auto_save() {}
void show_about() {}

void save_settings() {
  // The result can be dropped because save_config shows its own error box.
  save_config();
}

}  // namespace config
