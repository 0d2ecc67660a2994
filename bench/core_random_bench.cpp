// What drawing our own ranges costs beside the standard library's distributions on the same
// engine (the game draws a few hundred numbers per level, so either is cheap; this says how
// cheap). Run with --benchmark_repetitions=9 and compare the medians side by side.
#include <benchmark/benchmark.h>

#include <random>

#include "engine/core/Random.h"

namespace {

void BM_OurIntRange(benchmark::State& state) {
  wh::Random r(1);
  for (auto _ : state) benchmark::DoNotOptimize(r.Range(0, 180));
}
BENCHMARK(BM_OurIntRange);

void BM_StdIntDistribution(benchmark::State& state) {
  std::mt19937_64 e(1);
  for (auto _ : state) {
    std::uniform_int_distribution<std::int64_t> d(0, 179);
    benchmark::DoNotOptimize(d(e));
  }
}
BENCHMARK(BM_StdIntDistribution);

void BM_OurFloatRange(benchmark::State& state) {
  wh::Random r(1);
  for (auto _ : state) benchmark::DoNotOptimize(r.Range(-5.0f, 5.0f));
}
BENCHMARK(BM_OurFloatRange);

void BM_StdFloatDistribution(benchmark::State& state) {
  std::mt19937_64 e(1);
  for (auto _ : state) {
    std::uniform_real_distribution<float> d(-5.0f, 5.0f);
    benchmark::DoNotOptimize(d(e));
  }
}
BENCHMARK(BM_StdFloatDistribution);

}  // namespace

BENCHMARK_MAIN();
