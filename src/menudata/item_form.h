#pragma once
// The form in which an entry's path, parameters and password are entered.
// It works on the scratch slot and changes the entry only when completed.

namespace menudata {

// slot: an entry slot (0-25), or the scratch slot (26) for a new entry.
// 1 when completed, 27 when left with Esc (the entry unchanged), 0 when its
// window cannot be opened (after ui::report_system_error).
int item_form(int slot);

}  // namespace menudata
