#pragma once
// Case in ASCII letters only: DOS names and hot letters compare without
// regard to it, while every other byte (a code page 437 letter, a UTF-8
// sequence) stays as it is.
#include <algorithm>
#include <string_view>

namespace platform {

constexpr char ascii_lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char ascii_upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr bool same_ignoring_case(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return ascii_lower(x) == ascii_lower(y); });
}

}  // namespace platform
