// Writing and reading a long recording: 20,000 events, about an hour of steady tapping, so the
// cost of saving at quit and of loading a replay is known. Figures: median time and bytes/s.
#include <benchmark/benchmark.h>

#include <string>
#include <variant>

#include "engine/replay/ReplayFile.h"

namespace {

// Both benchmarks build on this recording. It depends on no clock or random source, so runs are
// comparable: 5,000 taps of four events each give the 20,000.
wh::ReplayFile LongRun() {
  wh::ReplayFile f;
  f.header.content = {{"levels", "00112233445566aa"}};
  for (int i = 0; i < 40; ++i) f.header.saved.push_back({"key" + std::to_string(i), std::int32_t{i}});
  using K = wh::ReplayEvent::Kind;
  for (int i = 0; i < 5000; ++i) {
    const std::int64_t frame = i * 40;
    // The coordinates wrap at different lengths, so a position pair repeats only after 1,500 taps;
    // the 0.37 step gives y a fractional part, as in tap 301: x 101, y about 411.37.
    const float x = 100.0f + static_cast<float>(i % 300), y = 300.0f + static_cast<float>(i % 500) * 0.37f;
    f.events.push_back({frame, K::Move, x, y, false, ""});
    f.events.push_back({frame, K::Down, x, y, false, ""});
    f.events.push_back({frame, K::Up, x, y, false, ""});
    // One frame after its tap and 39 before the next, so frame numbers never decrease; the last is
    // 199,961, below endFrame's 200,000.
    f.events.push_back(
        {frame + 1, K::Command, 0, 0, false, R"({"cmd":"click","path":"Canvas/HUD/Buttom/Shuffle"})"});
  }
  f.endFrame = 5000 * 40;
  f.finalHash = "0123456789abcdef";
  return f;
}

void BM_WriteReplay(benchmark::State& state) {
  const wh::ReplayFile f = LongRun();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string s = wh::WriteReplay(f);
    bytes = s.size();
    benchmark::DoNotOptimize(s.data());
  }
  // Each pass writes the same recording, so the last size times the iterations is the total.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_WriteReplay)->Unit(benchmark::kMillisecond);

void BM_ParseReplay(benchmark::State& state) {
  // Serialised once before the loop, so only parsing and freeing the result are timed.
  const std::string s = wh::WriteReplay(LongRun());
  for (auto _ : state) {
    auto parsed = wh::ParseReplay(s);
    // Without this check, a quick refusal would pass for fast parsing.
    if (!std::holds_alternative<wh::ReplayFile>(parsed)) state.SkipWithError("the file was refused");
    benchmark::DoNotOptimize(parsed);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.size()));
}
BENCHMARK(BM_ParseReplay)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
