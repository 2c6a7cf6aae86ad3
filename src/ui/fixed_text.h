#pragma once
// The NUL-terminated text fields of fixed-size records (catalogue entries,
// menu items): reading a field as text and storing a text into one.
#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace ui {

// The text up to the field's NUL; a field without one ends at its size.
template <std::size_t N>
std::string_view field_text(const std::array<char, N>& field) {
  return {field.data(),
          static_cast<std::size_t>(std::find(field.begin(), field.end(), '\0') - field.begin())};
}

// Stores text cut to max_len (at most N - 1) characters, zero-filling the rest.
template <std::size_t N>
void set_field(std::array<char, N>& field, std::string_view text, std::size_t max_len = N - 1) {
  field.fill('\0');
  text = text.substr(0, std::min({text.size(), max_len, N - 1}));
  std::copy(text.begin(), text.end(), field.begin());
}

// Makes sure the field ends within its size (a record read from a damaged file).
template <std::size_t N>
void terminate_field(std::array<char, N>& field) {
  field[N - 1] = '\0';
}

}  // namespace ui
