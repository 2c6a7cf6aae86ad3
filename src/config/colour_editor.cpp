#include "config/colour_editor.h"

namespace config {

// Not built yet: the command does nothing.
void colors_command() {}

}  // namespace config
