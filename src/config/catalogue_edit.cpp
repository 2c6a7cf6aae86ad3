#include "config/catalogue_edit.h"

namespace config {

// Not built yet: the command does nothing.
void edit_menus_command() {}

}  // namespace config
