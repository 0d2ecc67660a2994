// What it costs to keep the leaves frames in their cache file rather than in memory: the first
// frame a scene change draws waits while all of them are read back, checked and unpacked (the
// file stays in the page cache, as it does while the game runs). Beside it, what painting them
// costs when the file is missing or damaged, and what the rate-us icon's frames cost to paint when
// its panel first shows them.
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "game/content/MediaCache.h"
#include "game/content/RatingPainter.h"
#include "game/content/SpriteFactory.h"
#include "game/screens/FrameRun.h"

namespace {

constexpr int kFrames = 20;

MediaCache::PictureList PaintLeaves() {
  return FrameRun::FromImages(SpriteFactory::LeavesFrames(kFrames), "leaves");
}

void BM_LeavesPainted(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(PaintLeaves());
}
BENCHMARK(BM_LeavesPainted)->Unit(benchmark::kMillisecond);

void BM_LeavesBackFromTheirFile(benchmark::State& state) {
  wh::bench::BenchFolder folder;
  const MediaCache cache(folder.path(), true);
  MediaCache::Outcome outcome{};
  for (auto _ : state) {
    state.PauseTiming();
    const MediaCache::PictureList frames =
        cache.PicturesOnDemand("leaves.cache", "frames", PaintLeaves, false, &outcome);
    if (!frames.front()->refill) {
      state.SkipWithError("the leaves could not be cached");
      return;
    }
    state.ResumeTiming();
    frames.front()->refill(*frames.front());
    benchmark::DoNotOptimize(frames.back()->rgba.data());
  }
}
BENCHMARK(BM_LeavesBackFromTheirFile)->Unit(benchmark::kMillisecond);

// The rate-us icon's frames, painted when the panel first shows them.
void BM_RateUsIconPainted(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(RatingPainter::Frames(128));
}
BENCHMARK(BM_RateUsIconPainted)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
