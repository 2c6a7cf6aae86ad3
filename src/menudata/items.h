#pragma once
// The entries of the menu on screen: the entry record, the table of 26 slots
// with its scratch slot, and clearing and copying slots. The index of the
// last entry is menu_state.last_index.
#include <array>
#include <cstddef>

#include "menudata/menu_state.h"

namespace menudata {

inline constexpr int ITEM_SLOTS = 26;
inline constexpr int SCRATCH_SLOT = 26;
inline constexpr std::size_t DESCRIPTION_LEN = 22;
inline constexpr std::size_t PATH_LEN = 60;
inline constexpr std::size_t PARAMETERS_LEN = 60;

struct MenuItem {
  std::array<char, 24> description{};  // always 22 characters, padded with spaces
  std::array<char, 62> path{};
  std::array<char, 62> parameters{};
  std::array<char, 11> password{};  // scrambled; empty: none
};

// Slots 0 to 25 hold the entries A to Z; slot 26 is the scratch slot.
using ItemTable = std::array<MenuItem, ITEM_SLOTS + 1>;
extern ItemTable items;

// Zeroes the 26 entry slots (not the scratch slot); last_index = -1.
void clear_item_table();
void clear_scratch_slot();
// Copies path, parameters and password (not the description) of slot from into slot to.
void copy_item_fields(int to, int from);

}  // namespace menudata
