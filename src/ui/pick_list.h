#pragma once
// A highlight bar over the interior rows of an open window: the caller draws
// the entries, the list lets the user choose one by arrows, PgUp/PgDn, Enter,
// a hot letter or the mouse.
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/keys.h"
#include "ui/mouse.h"
#include "ui/window.h"

namespace ui {

struct PickListState {
  // Set by the caller around pull-down and dialog lists: a click inside the
  // list chooses at once (otherwise the first click moves the bar there).
  bool pull_down_active = false;
  // The selection of the list running now or last (the help viewer reads
  // it); never cleared.
  std::int16_t* active_pick_selection = nullptr;
  // Set by the caller around a list whose entries have help topics of their
  // own (a pull-down): entry i's topic is entry_topics[i - 1]. Empty otherwise.
  std::span<const std::string_view> entry_topics;
};
extern PickListState pick_state;

// Menu-bar and function keys a list hands back when pass_keys is set.
bool is_pass_key(platform::KeyCode key);

// How a pick list ended, and with what.
struct PickResult {
  enum class End { Cancelled, Chosen, PassedKey, ClickedOutside };
  End end = End::Cancelled;
  int row = 0;                                 // Chosen: the entry, 1..N
  bool by_letter = false;                      // Chosen by its hot letter
  platform::KeyCode key = platform::KEY_NONE;  // PassedKey: the key
  MouseEvent click;                            // ClickedOutside: the click

  bool chosen() const { return end == End::Chosen; }
};

// Entries are the window's interior rows 1..N; selection (1..N) is read at
// the start and updated. hot_letters: character i-1 is entry i's letter
// (lower case), or null for none. Esc cancels; a click outside the interior
// ends the list with the click; a pass key ends it when pass_keys is set.
PickResult pick_list(Window& window, const char* hot_letters, std::int16_t& selection,
                     bool pass_keys);

}  // namespace ui
