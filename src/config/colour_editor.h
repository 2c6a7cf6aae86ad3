#pragma once
// Settings "~Colors": changing every colour class with live previews.

namespace config {

void colors_command();

}  // namespace config
