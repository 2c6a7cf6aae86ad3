#pragma once
// Exit's About box (shown by show_about, declared with the settings
// commands) and the build date it names.
#include <string>
#include <string_view>

namespace settings {

// The compiler's date text ("Mmm dd yyyy", the day blank-padded) as the
// month, the day and the year separated by single blanks: "Jan 5 2027".
std::string build_date_text(std::string_view compiler_date);
// This build's date in that form, as the About box shows it.
std::string build_date();

}  // namespace settings
