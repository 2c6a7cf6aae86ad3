/*
 * Holds the entry table and resets or partly copies its slots; copy_item_fields doesn't check its
 * indexes, so callers must keep them within 0 to 26.
 */
#include "menudata/items.h"

#include "menudata/menu_state.h"

namespace menudata {

ItemTable items{};

void clear_item_table() {
  for (int i = 0; i < ITEM_SLOTS; ++i) items[i] = MenuItem{};
  menu_state.last_index = -1;
}

void clear_scratch_slot() {
  items[SCRATCH_SLOT] = MenuItem{};
}

void copy_item_fields(int to, int from) {
  MenuItem& target = items[to];
  const MenuItem& source = items[from];
  target.path = source.path;
  target.parameters = source.parameters;
  target.password = source.password;
}

}  // namespace menudata
