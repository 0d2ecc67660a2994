// Peak resident memory of a headless run through ten levels, as a player would go through
// them: the match scene is loaded for level n, played (left to run) for a few seconds, and
// the next level is loaded over it. The figure that matters is the process's high-water mark
// (VmHWM in /proc/self/status, and getrusage's ru_maxrss); the per-level lines show whether
// anything grows from one load to the next.
//
//   memory_run_bench [--first N] [--levels K] [--seconds S]
//
// Defaults: levels 0 to 9, 3 s each. MB here are MiB (1024 x 1024 bytes). A plain main rather
// than Google Benchmark: the process's peak is one figure per run, and repeating it inside one
// process would only measure the first run again.
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "bench/BenchSupport.h"
#include "engine/app/Host.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/storage/Prefs.h"
#include "game/GameTypes.h"
#include "game/content/GameData.h"
#include "game/match/GameManager.h"
#include "game/scenes/Scenes.h"
#include "game/state/SaveKeys.h"

namespace {

// A "Vm...:  1234 kB" line of /proc/self/status, in kB; -1 when it cannot be read.
long StatusKb(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const size_t n = std::strlen(field);
  while (std::getline(in, line))
    if (line.compare(0, n, field) == 0 && line.size() > n && line[n] == ':')
      return std::atol(line.c_str() + n + 1);
  return -1;
}

double Mb(long kb) {
  return kb < 0 ? -1.0 : kb / 1024.0;
}

int ArgInt(int argc, char** argv, const char* name, int def) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], name) == 0) return std::atoi(argv[i + 1]);
  return def;
}

}  // namespace

int main(int argc, char** argv) {
  const int first = ArgInt(argc, argv, "--first", 0);
  const int count = ArgInt(argc, argv, "--levels", 10);
  const int seconds = ArgInt(argc, argv, "--seconds", 3);
  if (first < 0 || count < 1 || seconds < 0) {
    std::fprintf(stderr, "usage: memory_run_bench [--first N>=0] [--levels K>=1] [--seconds S>=0]\n");
    return 2;
  }
  wh::SetLogToStderr(false);
  wh::bench::BenchFolder folder;
  if (!folder.ok()) {
    std::fprintf(stderr, "memory_run_bench: cannot make a temporary data folder\n");
    return 1;
  }
  const long beforeKb = StatusKb("VmHWM");
  RegisterGameTypes();
  wh::HostOptions options;
  options.dataDir = folder.path();
  auto host = std::make_unique<wh::Host>(options);
  host->Start(GameScenes(ShippedGameContent()));
  host->Step(1);
  std::printf("memory_run: main menu    VmRSS %7.1f MB  VmHWM %7.1f MB  (before the host: %.1f MB)\n",
              Mb(StatusKb("VmRSS")), Mb(StatusKb("VmHWM")), Mb(beforeKb));
  // The kernel folds the current size into VmHWM only now and then, so a reading taken after
  // memory was given back can show less than an earlier one: keep the largest seen.
  long peakKb = StatusKb("VmHWM");
  const int frames = static_cast<int>(seconds / host->options().dt + 0.5f);
  for (int level = first; level < first + count; ++level) {
    wh::Prefs::SetInt(keys::kSavedLevel, level);
    host->world().LoadScene(1);
    host->Step(1);  // loads at the end of this frame
    host->Step(frames);
    peakKb = std::max(peakKb, StatusKb("VmHWM"));
    const int copies =
        GameManager::instance ? static_cast<int>(GameManager::instance->itemsInCurrentLevel.size()) : -1;
    std::printf("memory_run: level %3d  copies %3d  bodies %3d  VmRSS %7.1f MB  VmHWM %7.1f MB\n", level,
                copies, host->physics().bodyCount(), Mb(StatusKb("VmRSS")), Mb(StatusKb("VmHWM")));
  }
  host.reset();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  peakKb = std::max({peakKb, StatusKb("VmHWM"), static_cast<long>(usage.ru_maxrss)});
  std::printf(
      "memory_run: levels %d..%d, %d s each: peak resident %.1f MB (largest VmHWM seen or ru_maxrss; "
      "ru_maxrss alone %.1f MB); target at most 150 MB\n",
      first, first + count - 1, seconds, Mb(peakKb), Mb(usage.ru_maxrss));
  return 0;
}
