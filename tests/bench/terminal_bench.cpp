// What the terminal is sent and how fast it is made and read: the bytes of
// the demo main screen's first frame, a highlight move and clock ticks on
// several terminals; the time to encode a busy screen and to decode input.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "fixture/demo_session.h"
#include "platform/decoder.h"
#include "platform/encoder.h"
#include "platform/fake.h"

namespace {

// The demo main screen: the first frame, the highlight one entry down, three
// seconds of clock ticks, the highlight back up.
const std::vector<fixture::Frame>& demo_frames() {
  static const std::vector<fixture::Frame> frames = fixture::run_demo_session(QUANDEL_DEMO_DIR, [] {
    platform::fake::push_key(platform::KEY_DOWN);
    platform::fake::pause(3000);
    platform::fake::push_key(platform::KEY_UP);
  });
  return frames;
}

// Bytes of each frame sent after the one before, from a terminal that shows
// nothing known.
std::vector<std::size_t> frame_bytes(const platform::Caps& caps) {
  platform::TermPicture picture;
  std::vector<std::size_t> sizes;
  for (const fixture::Frame& f : demo_frames())
    sizes.push_back(
        platform::encode_frame(f.grid, f.cursor, platform::Placement{}, caps, picture).size());
  return sizes;
}

void BM_DemoScreenBytes(benchmark::State& state, const char* term) {
  platform::Caps caps = platform::load_caps(term);
  caps.rep_any = caps.rep;  // as xterm shows when the launcher tries a repeat
  std::vector<std::size_t> sizes;
  for (auto _ : state) {
    sizes = frame_bytes(caps);
    benchmark::DoNotOptimize(sizes.data());
  }
  if (sizes.size() < 5) {
    state.SkipWithError("the demo session showed too few frames");
    return;
  }
  state.counters["first_frame"] = static_cast<double>(sizes[0]);
  state.counters["highlight_move"] = static_cast<double>(sizes[1]);
  state.counters["first_tick"] = static_cast<double>(sizes[2]);
  state.counters["clock_tick"] = static_cast<double>(sizes[3]);
  state.counters["highlight_back"] = static_cast<double>(sizes.back());
}
BENCHMARK_CAPTURE(BM_DemoScreenBytes, xterm_256color, "xterm-256color")->Iterations(20);
BENCHMARK_CAPTURE(BM_DemoScreenBytes, tmux_256color, "tmux-256color")->Iterations(20);
BENCHMARK_CAPTURE(BM_DemoScreenBytes, linux, "linux")->Iterations(20);
BENCHMARK_CAPTURE(BM_DemoScreenBytes, xterm_mono, "xterm-mono")->Iterations(20);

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
    const std::string out =
        platform::encode_frame(grid, cursor, platform::Placement{}, caps, picture);
    bytes += out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes_per_frame"] =
      static_cast<double>(bytes) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_EncodeWholeScreen);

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
