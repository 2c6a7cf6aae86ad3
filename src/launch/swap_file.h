#pragma once
// The swap file: where it goes, its name, and the launcher's screen image
// (the grid and the screens saved under its open windows) that it holds
// while a program runs.
#include <cstddef>
#include <string>
#include <vector>

#include "ui/window.h"

namespace launch {

inline constexpr const char* SWAP_FILE_NAME = "QXMENU~~.SWP";

// The first of TMPDIR, TMP, TEMP, the working directory and /tmp in which
// a file can be created; empty when none.
std::string swap_directory();

// The swap directory (or, when none takes a file, the working directory)
// joined with "QXMENU~~.SWP"; while that name is taken its last letters
// count up: .SWQ ... .SWZ, .SXZ, .SYZ ...
std::string swap_file_name();

// What went to the swap file, so that it can be read back.
struct SwappedImage {
  std::vector<ui::Window*> windows;
  std::vector<std::size_t> cells;  // cells saved under each window
};

// Writes the image to a new file readable by its owner only; false when
// the file cannot be written. When the name cannot be had (it was taken
// meanwhile, or the count ran out) the file gets a name with random
// letters in the same directory instead, and file says which. The
// launcher's memory keeps its copy: a child process cannot touch it.
bool swap_out(std::string& file, SwappedImage& image);

// Reads the image back into the grid and the windows; false, with them as
// they were, when the file cannot be read or does not hold the image.
bool swap_in(const std::string& file, const SwappedImage& image);

}  // namespace launch
