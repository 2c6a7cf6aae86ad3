#pragma once
// Saving a data file that may have changed on disk since it was read: the
// question " ... changed on disk " with Overwrite, Reload and Cancel.
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/save_file.h"

namespace ui {

// Saves a data file (platform::save_file) over the version known, which
// becomes the bytes written. A file that changed on disk meanwhile is
// overwritten only when the user says so in the prompt dialog under title
// ("Overwrite - Reload - Cancel"); Reload hands what the file holds now to
// reload (known becomes it). Without a user to ask (can_ask false) the
// changed file is left alone and the bytes go beside it. 1 written; -1
// otherwise, after the error box " Cannot open file." when the save failed.
int save_checked(std::string_view name, std::span<const std::uint8_t> bytes,
                 std::string_view backup, platform::FileVersion& known, const char* title,
                 void (*reload)(const platform::FileVersion&), bool can_ask = true);

}  // namespace ui
