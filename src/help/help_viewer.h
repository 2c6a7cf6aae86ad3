#pragma once
// The help viewer: the F1 hot key's handler, which shows the page for the
// current screen, dialog or highlighted menu-bar choice until Esc.
#include <string_view>

namespace help {

// Does nothing when already showing a page or when no page has the topic's
// name.
void show_help();

// The page F1 shows now: in a list whose entries have topics (a pull-down)
// the highlighted entry's, else current_topic.
std::string_view topic_to_show();

}  // namespace help
