#include "config/config.h"

namespace config {

Config cfg;

}  // namespace config
