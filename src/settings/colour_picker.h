#pragma once
// The colour grid: a cursor over the 128 attributes that changes one colour
// word at every move and shows the change through a preview.
#include <cstdint>

#include "settings/colour_previews.h"

namespace settings {

// Edits attribute in place until Enter or Esc (either keeps the value
// reached); preview is called with the attribute after every key.
void color_picker(const char* title, std::uint16_t& attribute, Preview preview);

}  // namespace settings
