#pragma once
// Raw access to a terminfo entry through libtinfo, kept apart so that the
// curses headers' macros (KEY_UP ...) never meet the launcher's key names.
#include <string>

namespace platform {

// Loads the entry for term; false when there is none.
bool terminfo_open(const char* term);
// A capability of the loaded entry: empty, -1 or false when it is absent.
std::string terminfo_string(const char* name);
int terminfo_number(const char* name);
bool terminfo_flag(const char* name);
void terminfo_close();

}  // namespace platform
