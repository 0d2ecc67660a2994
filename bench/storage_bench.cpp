// What the saved-progress store costs the frame loop: the per-frame commit with and without
// writes, a cached read, and an explicit save (which waits for the disk).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"

namespace fs = std::filesystem;

namespace {

// On the real disk next to the binary rather than in a tmpfs, so syncs cost what they cost.
struct BenchStore {
  fs::path dir;
  std::unique_ptr<wh::KeyValueStore> store;
  BenchStore() {
    std::string pattern = (fs::current_path() / "wh-storage-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) dir = pattern;
    store = wh::KeyValueStore::Open(dir / "save.db");
    const char* keys[] = {"SavedLevel", "starvalue", "coinspref",  "hintpref",   "restorepref",
                          "timerpref",  "blowpref",  "soundvalue", "musicvalue", "FirstPlay"};
    for (const char* k : keys) store->SetInt(k, 1);
    store->SetFloat("TimeSetting", 300.f);
    store->Save();
  }
  ~BenchStore() {
    store.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

void BM_EndFrameNoWrites(benchmark::State& state) {
  BenchStore b;
  for (auto _ : state) b.store->EndFrame();
}

void BM_EndFrameFiveWrites(benchmark::State& state) {
  BenchStore b;
  int32_t n = 0;
  for (auto _ : state) {
    ++n;
    b.store->SetInt("starvalue", n);
    b.store->SetInt("coinspref", n * 2);
    b.store->SetInt("hintpref", -n);
    b.store->SetFloat("TimeSetting", static_cast<float>(n));
    b.store->SetString("LastRewardTime", std::to_string(n));
    b.store->EndFrame();
  }
}

void BM_GetIntCached(benchmark::State& state) {
  BenchStore b;
  for (auto _ : state) benchmark::DoNotOptimize(b.store->GetInt("coinspref"));
}

void BM_SaveOneWrite(benchmark::State& state) {
  BenchStore b;
  int32_t n = 0;
  for (auto _ : state) {
    b.store->SetInt("MY_REWARD_KEY", ++n);
    b.store->Save();
  }
}

// Opening a closed save, as at every start: the checks that decide whether the file is ours and
// sound, then reading every value. The game's own save holds about 20 keys; the bigger one shows
// how the checks grow with the file.
void BM_OpenSave(benchmark::State& state) {
  BenchStore b;
  for (int i = 0; i < state.range(0); ++i)
    b.store->SetString("key" + std::to_string(i), std::string(40, 'v'));
  b.store->Save();
  b.store.reset();
  for (auto _ : state) {
    auto store = wh::KeyValueStore::Open(b.dir / "save.db");
    benchmark::DoNotOptimize(store->GetInt("coinspref"));
  }
}

BENCHMARK(BM_EndFrameNoWrites)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_EndFrameFiveWrites)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_GetIntCached)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveOneWrite)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenSave)
    ->Arg(10)
    ->Arg(20000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  wh::SetLogToStderr(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
