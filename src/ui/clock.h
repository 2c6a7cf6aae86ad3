#pragma once
// The clock and date on the bottom row.
#include <cstdint>
#include <string>

namespace ui {

std::string time_text();  // 13 characters, " 1:07:09 PM " style
std::string date_text();  // 28 characters
void show_time();
void show_date();

}  // namespace ui
