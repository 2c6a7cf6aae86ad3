#include "ui/theme.h"

namespace ui {

Theme theme;

}  // namespace ui
