#pragma once
// Running an entry of the current menu: its password, its drive and
// directory, batch files through the command processor, DOS programs in
// DOSBox, the run on a screen in the colours the user's shell had, and the
// launcher brought back as it was.
namespace launch {

// Runs the entry with the 0-based index (0-25) of the current menu.
void run_item(int index);

}  // namespace launch
