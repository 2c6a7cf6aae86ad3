#pragma once
// The help viewer: the F1 hot key's handler, which shows the page for the
// current screen, dialog or highlighted menu-bar choice until Esc.
namespace help {

// Does nothing when already showing a page or when no page has the topic's
// name.
void show_help();

}  // namespace help
