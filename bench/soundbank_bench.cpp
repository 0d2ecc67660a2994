// Start-up cost of making every sound in code (the effect table and the music loop), and of
// reading them back from the cache instead.
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "game/content/MediaCache.h"
#include "game/content/SoundBank.h"

static void BM_MakeEffectClips(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(MakeEffectClips());
}
BENCHMARK(BM_MakeEffectClips)->Unit(benchmark::kMillisecond);

static void BM_MakeMusicLoop(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(MakeMusicLoop());
}
BENCHMARK(BM_MakeMusicLoop)->Unit(benchmark::kMillisecond);

static void BM_AllSoundsAtStart(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(MakeEffectClips());
    benchmark::DoNotOptimize(MakeMusicLoop());
  }
}
BENCHMARK(BM_AllSoundsAtStart)->Unit(benchmark::kMillisecond);

// What a start costs once the sounds are in the data folder's cache: reading, checking and
// unpacking them (the file stays in the page cache between runs, as it does between starts).
static void BM_AllSoundsFromCache(benchmark::State& state) {
  wh::bench::BenchFolder folder;
  const MediaCache cache(folder.path(), true);
  MediaCache::Outcome outcome{};
  cache.Clips(&outcome);
  if (outcome != MediaCache::Outcome::kMade) {
    state.SkipWithError("the sounds could not be cached");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(cache.Clips(&outcome));
    if (outcome != MediaCache::Outcome::kRead) state.SkipWithError("the cache was not read");
  }
}
BENCHMARK(BM_AllSoundsFromCache)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
