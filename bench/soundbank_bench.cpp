// Start-up cost of making every sound in code: the effect table and the music loop.
#include <benchmark/benchmark.h>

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

BENCHMARK_MAIN();
