#pragma once
// A highlight bar over the interior rows of an open window: the caller draws
// the entries, the list lets the user choose one by arrows, PgUp/PgDn, Enter,
// a hot letter or the mouse.
#include <cstdint>

#include "platform/keys.h"
#include "ui/window.h"

namespace ui {

// Set by the caller around pull-down and dialog lists: a click inside the
// list chooses at once (otherwise the first click moves the bar there).
extern bool pull_down_active;
// The selection of the list running now or last (the help viewer reads it);
// never cleared.
extern std::int16_t* active_pick_selection;

// Menu-bar and function keys a list hands back when pass_keys is set.
bool is_pass_key(platform::KeyCode key);

// Entries are the window's interior rows 1..N; selection (1..N) is read at
// the start and updated. hot_letters: character i-1 is entry i's letter
// (lower case), or null for none. Returns 0 for Esc, 1..N for the entry
// chosen, 514 for a click outside the interior (position in ui::mouse), or
// a pass key when pass_keys is set. Sets shell::g.letter_hit.
platform::KeyCode pick_list(Window& window, const char* hot_letters, std::int16_t& selection,
                            bool pass_keys);

}  // namespace ui
