#pragma once
// The storm's random source: std::mt19937_64, whose output the standard
// fixes, mapped to ranges by plain arithmetic (the library's distributions
// differ between implementations), so a seed replays the same storm
// anywhere.
#include <cstdint>
#include <random>
#include <span>

namespace storm {

class Random {
 public:
  explicit Random(std::uint64_t seed) : engine_(seed) {}
  std::uint64_t next() { return engine_(); }
  // 0 to n - 1; n > 0.
  int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
  int between(int low, int high) { return low + below(high - low + 1); }
  bool chance(int percent) { return below(100) < percent; }
  template <typename T>
  const T& pick(std::span<const T> from) {
    return from[static_cast<std::size_t>(below(static_cast<int>(from.size())))];
  }
  // An index chosen by the weights.
  int weighted(std::span<const int> weights);

 private:
  std::mt19937_64 engine_;
};

inline int Random::weighted(std::span<const int> weights) {
  int total = 0;
  for (const int w : weights) total += w;
  int r = below(total);
  for (std::size_t i = 0; i < weights.size(); ++i) {
    if (r < weights[i]) return static_cast<int>(i);
    r -= weights[i];
  }
  return static_cast<int>(weights.size()) - 1;
}

}  // namespace storm
