// How long the real game takes from its start to the answer of its first automation step,
// headless, side by side in turns:
//   cold   a fresh data folder: the sounds are synthesised and the sprites, leaves and wheel
//          painted, then written to the folder's cache
//   warm   a folder the game has started in before: all of them read back from the cache
// The time runs from just before the process is spawned to the moment its answer line arrives,
// so it holds the loader, the level records, the media, the host and the first scene's build.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"

extern char** environ;

namespace {

using namespace wh::bench;

constexpr int kRuns = 15;

// Milliseconds to the first answered step, or a negative number when the game did not answer.
double FirstStepMs(const std::string& dataDir) {
  int in[2], out[2];
  if (pipe(in) != 0) return -1.0;
  if (pipe(out) != 0) {
    close(in[0]), close(in[1]);
    return -1.0;
  }
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_adddup2(&files, in[0], 0);
  posix_spawn_file_actions_adddup2(&files, out[1], 1);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&files, fd);
  std::vector<std::string> args = {WH_BINARY, "--automation", "--headless", "--data-dir", dataDir};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const auto t0 = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, WH_BINARY, &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  close(in[0]);
  close(out[1]);
  double ms = -1.0;
  const std::string step = "{\"cmd\":\"step\",\"frames\":1}\n";
  if (spawned == 0 && write(in[1], step.data(), step.size()) == static_cast<ssize_t>(step.size())) {
    std::string answer;
    char c = 0;
    while (read(out[0], &c, 1) == 1 && c != '\n') answer += c;
    if (answer.find("\"ok\":true") != std::string::npos)
      ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  }
  const std::string quit = "{\"cmd\":\"quit\"}\n";
  if (write(in[1], quit.data(), quit.size()) < 0) ms = -1.0;
  close(in[1]);
  close(out[0]);
  int status = 0;
  if (spawned == 0) waitpid(pid, &status, 0);
  return ms;
}

void BM_HeadlessStartToFirstStep(benchmark::State& state) {
  std::vector<double> cold, warm;
  for (auto _ : state) {
    BenchFolder warmFolder;
    if (!warmFolder.ok() || FirstStepMs(warmFolder.path().string()) < 0) {
      state.SkipWithError("the game did not answer its first step");
      return;
    }
    for (int i = 0; i < kRuns; ++i) {
      BenchFolder fresh;
      const double c = FirstStepMs(fresh.path().string());
      const double w = FirstStepMs(warmFolder.path().string());
      if (c < 0 || w < 0) {
        state.SkipWithError("the game did not answer its first step");
        return;
      }
      cold.push_back(c);
      warm.push_back(w);
    }
  }
  state.counters["runs"] = kRuns;
  state.counters["cold_ms"] = Median(cold);
  state.counters["warm_ms"] = Median(warm);
  state.counters["warm_over_cold_ratio"] = Median(cold) > 0 ? Median(warm) / Median(cold) : 0.0;
}

BENCHMARK(BM_HeadlessStartToFirstStep)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
