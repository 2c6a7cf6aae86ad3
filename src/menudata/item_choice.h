#pragma once
// Choosing an existing entry for an Editor command: the letter prompt on the
// open prompt dialog, and the two-step dialog that also asks a protected
// entry's password.
#include <string>

namespace menudata {

// An entry's letter as the dialogs show it: "[A]" for index 0.
std::string bracketed_letter(int index);

// Waits for the letter of an entry (a key or a click on the main item
// window); the index 0 to last_index, or 27 for Esc and clicks above or
// below the entries. The prompt dialog must be open.
int letter_prompt();

// The letter dialog under first_title, then the chosen entry under
// second_title and its password (3 tries) when it has one. The index, 27
// (Esc, or the password not given) or -1 (the dialog cannot be opened). The
// prompt dialog is left open; the caller closes it.
int pick_item(const char* first_title, const char* second_title);

// pick_item for a command: the index, or -1 once the prompt dialog has been
// closed after Esc, a refused password or a failed window.
int choose_entry(const char* first_title, const char* second_title);

}  // namespace menudata
