#pragma once
// Every record of the UI library back at its initial values, as when the
// program starts; the tests start each case from there.

namespace ui {

void reset_ui_state();

}  // namespace ui
