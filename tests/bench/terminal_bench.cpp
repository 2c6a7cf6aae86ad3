// How fast the terminal's bytes are made and read: a whole screen after a
// child ran, one changed cell (the clock's second), and keyboard input.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/decoder.h"
#include "platform/encoder.h"

namespace {

platform::Grid patterned_grid(int seed) {
  platform::Grid grid{};
  for (std::size_t i = 0; i < grid.size(); ++i)
    grid[i] = platform::make_cell(static_cast<std::uint8_t>(0xB0 + (i + seed) % 40),
                                  static_cast<std::uint8_t>((i / 80 + seed) % 128));
  return grid;
}

void BM_EncodeWholeScreen(benchmark::State& state) {
  const platform::Caps caps = platform::xterm_caps();
  const platform::Grid grid = patterned_grid(1);
  const platform::Cursor cursor{};
  std::size_t bytes = 0;
  for (auto _ : state) {
    platform::TermPicture picture;
    platform::forget_picture(picture);
    const std::string out = platform::encode_frame(grid, cursor, 25, caps, picture);
    bytes += out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes_per_frame"] =
      static_cast<double>(bytes) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_EncodeWholeScreen);

void BM_EncodeClockTick(benchmark::State& state) {
  const platform::Caps caps = platform::xterm_caps();
  platform::Grid grid = patterned_grid(2);
  const platform::Cursor cursor{};
  platform::TermPicture picture;
  platform::forget_picture(picture);
  platform::encode_frame(grid, cursor, 25, caps, picture);
  std::size_t bytes = 0;
  std::uint8_t digit = 0;
  for (auto _ : state) {
    grid[24 * 80 + 25] = platform::make_cell(static_cast<std::uint8_t>('0' + digit), 0x17);
    digit = static_cast<std::uint8_t>((digit + 1) % 10);
    const std::string out = platform::encode_frame(grid, cursor, 25, caps, picture);
    bytes += out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes_per_frame"] =
      static_cast<double>(bytes) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_EncodeClockTick);

void BM_DecodeTypingAndMouse(benchmark::State& state) {
  std::string input;
  for (int i = 0; i < 200; ++i) {
    input += "hello";
    input += "\x1b[A\x1b[1;5C\x1bOP\x1b[<0;10;5M\x1b[<0;10;5m\x1bm";
  }
  std::vector<platform::InputEvent> events;
  for (auto _ : state) {
    platform::Decoder decoder;
    events.clear();
    decoder.feed(input, 0, events);
    benchmark::DoNotOptimize(events.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.size()));
}
BENCHMARK(BM_DecodeTypingAndMouse);

}  // namespace
