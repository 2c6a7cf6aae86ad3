#pragma once
// The three fixed ways of talking to the user without a dialog of one's own:
// a notice that waits for a key, an error that closes by itself, and a
// yes/no answer. Both boxes use the error colours.
#include <cstddef>
#include <span>
#include <string_view>

#include "platform/keys.h"

namespace ui {

inline constexpr std::size_t MAX_NOTICE_LINES = 10;  // more would not fit with the shadow
inline constexpr std::size_t MAX_MESSAGE_LEN = 50;   // longer lines are cut

// Shows the lines up to the first empty one (at most 10) in a centred box
// and waits for one key; an empty first line shows nothing. Without memory
// for the box nothing is shown.
void notice_box(std::span<const std::string_view> lines);

// Shows one line with a chirp until a key is pressed or two to three
// seconds have passed on the clock; keys pressed meanwhile are discarded, a
// mouse event is kept for the next get_key.
void error_box(std::string_view message);

enum class YesNo { Yes, No, Esc };

// Waits for Y or N (either case), Esc or a click, which counts as Yes. The
// caller draws the question.
YesNo ask_yes_no();

}  // namespace ui
