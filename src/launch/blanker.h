#pragma once
// The screen blanker: after the configured idle minutes the screen goes
// black until a key is pressed, or the configured screen program runs.
namespace launch {

// The key loop's idle check (ui::key_loop.idle_check); blanks when due and
// returns when the blanking has ended, with everything as it was.
void screen_blanker();

}  // namespace launch
