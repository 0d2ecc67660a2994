// Frame times of the real game in a window, as a player meets them: the binary is started with
// --automation (a window, real-time frames), level 0 and then a level-60 heap of 34 item triples
// (102 copies) are each played for a while by tapping triples off the heap, and the frames the
// game drew meanwhile are read back with the framestats command. Then the match is loaded ten
// times more and the process's peak resident memory is read from /proc.
//
//   window_frame_bench [--binary PATH]... [--reps N] [--seconds S]
//
// Several binaries (say, a build before and after a change) are run in turns, in a different
// order each repetition, so they meet the same machine load; the figures are medians over the
// repetitions, and ratios against the first binary. Per binary and level: swap-to-swap p50, p95
// and p99 and the CPU part of a frame (ms), triangles per frame, the share of frames that drew
// the shadow map, and the CPU time per drawn frame of the main thread and of the whole process
// (figures a loaded machine disturbs less than frame times); per binary: start to first drawn
// frame (ms) and peak RSS (MiB).
//
// Needs a display (DISPLAY; bench/run starts an Xvfb) and the game built beside this benchmark.
// A plain main rather than Google Benchmark: each figure is one whole process's.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Json = nlohmann::json;

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  const std::size_t i =
      static_cast<std::size_t>(std::max(1.0, std::ceil(p * static_cast<double>(v.size())))) - 1;
  return v[std::min(i, v.size() - 1)];
}

double Median(std::vector<double> v) {
  return Percentile(std::move(v), 0.5);
}

// The last record is level 60, a heap of 34 item triples and no word, as the headless match
// benchmark plays it.
std::filesystem::path WriteLevels(const std::filesystem::path& dir) {
  std::ifstream in(std::string(WH_SOURCE_DIR) + "/data/levels.json");
  Json all = Json::parse(in, nullptr, false);
  if (all.is_discarded()) return {};
  Json& levels = all["levels"];
  while (levels.size() < 61) levels.push_back({{"word", "CAT"}, {"itemNo", 10}});
  levels[60] = {{"word", ""}, {"itemNo", 34}};
  const std::filesystem::path file = dir / "levels.json";
  std::ofstream(file) << all.dump();
  return file;
}

class Game {
 public:
  bool Start(const std::string& binary, const std::filesystem::path& dataDir,
             const std::filesystem::path& levels) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return false;
    started_ = Now();
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, 2);
      close(in[1]);
      close(out[0]);
      execl(binary.c_str(), binary.c_str(), "--automation", "--data-dir", dataDir.c_str(), "--levels",
            levels.c_str(), "--seed", "1", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    to_ = fdopen(in[1], "w");
    from_ = fdopen(out[0], "r");
    return pid_ > 0 && to_ && from_;
  }
  ~Game() {
    if (to_) {
      std::fputs("{\"cmd\":\"quit\"}\n", to_);
      std::fclose(to_);
    }
    if (from_) std::fclose(from_);
    if (pid_ > 0) {
      int status = 0;
      for (int i = 0; i < 100 && waitpid(pid_, &status, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      if (waitpid(pid_, &status, WNOHANG) == 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
      }
    }
  }
  Json Do(const Json& request) {
    std::fprintf(to_, "%s\n", request.dump().c_str());
    std::fflush(to_);
    std::string line;
    for (int c; (c = std::fgetc(from_)) != EOF && c != '\n';) line += static_cast<char>(c);
    Json answer = Json::parse(line, nullptr, false);
    return answer.is_discarded() ? Json{{"ok", false}, {"error", "no answer"}} : answer;
  }
  double started() const { return started_; }
  // CPU seconds used so far: the main thread's (which, on a software GL, also transforms every
  // vertex) and the whole process's (the rasteriser's threads too). Unlike frame times they do not
  // grow when other work on the machine takes the cores away.
  double CpuSeconds(bool mainThreadOnly) const {
    const std::string file =
        "/proc/" + std::to_string(pid_) + (mainThreadOnly ? "/task/" + std::to_string(pid_) : "") + "/stat";
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return 0.0;
    std::istringstream fields(text.substr(close + 2));
    std::string f;
    double ticks = 0;
    for (int i = 3; fields >> f; ++i)
      if (i == 14 || i == 15) ticks += std::atof(f.c_str());  // utime, stime
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
  }
  double PeakMiB() const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    for (std::string line; std::getline(status, line);)
      if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return -1.0;
  }

 private:
  pid_t pid_ = -1;
  FILE* to_ = nullptr;
  FILE* from_ = nullptr;
  double started_ = 0.0;
};

// Taps a kind's three copies off the heap at a time, so the bar keeps clearing and the heap
// keeps moving; a tap at a buried copy lands on whatever lies over it, as a finger's would.
// The game keeps its last 1024 frames, fewer than a fast level draws in the time; the frames are
// gathered every second or so, each one once (by the time its swap returned).
void Gather(Game& g, Json& frames) {
  const double last = frames.empty() ? 0.0 : frames.back()["end"].get<double>();
  const Json answer = g.Do({{"cmd", "framestats"}, {"count", 1024}});
  for (const Json& f : answer["frames"])
    if (f["end"].get<double>() > last) frames.push_back(f);
}

// Returns the frames drawn meanwhile, oldest first.
Json PlayFor(Game& g, double seconds, std::mt19937& rng) {
  const double end = Now() + seconds;
  std::vector<std::uint64_t> queue;
  Json frames = Json::array();
  double gathered = Now();
  while (Now() < end) {
    if (Now() - gathered > 1.0) {
      Gather(g, frames);
      gathered = Now();
    }
    if (queue.empty()) {
      std::map<int, std::vector<std::uint64_t>> byKind;
      for (const char* tag : {"Letters", "Items"}) {
        const Json listed = g.Do({{"cmd", "list"}, {"tag", tag}});
        for (const Json& o : listed["objects"])
          if (o.value("activeInHierarchy", false) && o.contains("kind") && o["screen"].is_array())
            byKind[o["kind"].get<int>()].push_back(o["id"].get<std::uint64_t>());
      }
      std::vector<int> kinds;
      for (const auto& [kind, ids] : byKind)
        if (ids.size() >= 3) kinds.push_back(kind);
      if (!kinds.empty()) {
        const auto& ids = byKind[kinds[rng() % kinds.size()]];
        queue.assign(ids.begin(), ids.begin() + 3);
      }
    }
    if (!queue.empty()) {
      g.Do({{"cmd", "tap"}, {"id", queue.back()}});
      queue.pop_back();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
  }
  Gather(g, frames);
  return frames;
}

struct LevelFigures {
  double p50 = 0, p95 = 0, p99 = 0, cpu = 0, triangles = 0, shadowShare = 0;
  double mainCpuMs = 0, processCpuMs = 0;  // CPU time per drawn frame
  int frames = 0;
};

LevelFigures Figures(const Json& frames, double from, double to) {
  std::vector<double> swap, cpu;
  double tris = 0, shadows = 0;
  for (const Json& f : frames) {
    const double end = f["end"].get<double>();
    if (end <= from || end > to || f["swapMs"].get<double>() <= 0.0) continue;
    swap.push_back(f["swapMs"].get<double>());
    cpu.push_back(f["cpuMs"].get<double>());
    tris += f["triangles"].get<double>();
    shadows += f["shadowRedrawn"].get<bool>() ? 1 : 0;
  }
  LevelFigures r;
  r.frames = static_cast<int>(swap.size());
  if (swap.empty()) return r;
  r.p50 = Percentile(swap, 0.5);
  r.p95 = Percentile(swap, 0.95);
  r.p99 = Percentile(swap, 0.99);
  r.cpu = Percentile(cpu, 0.5);
  r.triangles = tris / static_cast<double>(swap.size());
  r.shadowShare = shadows / static_cast<double>(swap.size());
  return r;
}

struct RunFigures {
  // The first start meets an empty data folder (the media are made and cached); the second
  // starts again on the same folder, as every later launch of a player does.
  double firstFrameMs = 0, warmFirstFrameMs = 0, peakMiB = 0;
  LevelFigures level[2];
  bool ok = false;
};

RunFigures RunOnce(const std::string& binary, double seconds, unsigned seed) {
  RunFigures r;
  char tmpl[] = "/tmp/wh-window-bench-XXXXXX";
  if (!mkdtemp(tmpl)) return r;
  const std::filesystem::path dir(tmpl);
  {
    Game g;
    const std::filesystem::path levels = WriteLevels(dir);
    if (levels.empty() || !g.Start(binary, dir / "data", levels)) return r;
    const Json first = g.Do({{"cmd", "framestats"}, {"count", 1}});
    if (!first.value("ok", false)) {
      std::fprintf(stderr, "%s: %s\n", binary.c_str(), first.dump().c_str());
      return r;
    }
    r.firstFrameMs = (first["firstFrame"].get<double>() - g.started()) * 1000.0;
    std::mt19937 rng(seed);
    const int played[2] = {0, 60};
    for (int i = 0; i < 2; ++i) {
      g.Do({{"cmd", "prefs"}, {"op", "set"}, {"key", "SavedLevel"}, {"value", played[i]}});
      g.Do({{"cmd", "load"}, {"scene", 1}});
      const double from = Now();
      const double main0 = g.CpuSeconds(true), all0 = g.CpuSeconds(false);
      const std::int64_t drawn0 = g.Do({{"cmd", "framestats"}, {"count", 1}})["drawn"].get<std::int64_t>();
      const Json frames = PlayFor(g, seconds, rng);
      const std::int64_t drawn1 = g.Do({{"cmd", "framestats"}, {"count", 1}})["drawn"].get<std::int64_t>();
      const double drawn = static_cast<double>(std::max<std::int64_t>(drawn1 - drawn0, 1));
      r.level[i] = Figures(frames, from, Now());
      r.level[i].mainCpuMs = (g.CpuSeconds(true) - main0) * 1000.0 / drawn;
      r.level[i].processCpuMs = (g.CpuSeconds(false) - all0) * 1000.0 / drawn;
    }
    for (int i = 0; i < 10; ++i) {
      g.Do({{"cmd", "load"}, {"scene", 1}});
      std::this_thread::sleep_for(std::chrono::milliseconds(700));
    }
    r.peakMiB = g.PeakMiB();
    r.ok = true;
  }
  {
    Game g;
    const std::filesystem::path levels = dir / "levels.json";
    if (!g.Start(binary, dir / "data", levels)) return RunFigures{};
    const Json first = g.Do({{"cmd", "framestats"}, {"count", 1}});
    if (!first.value("ok", false)) return RunFigures{};
    r.warmFirstFrameMs = (first["firstFrame"].get<double>() - g.started()) * 1000.0;
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> binaries;
  int reps = 3;
  double seconds = 10.0;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--binary") == 0)
      binaries.push_back(argv[i + 1]);
    else if (std::strcmp(argv[i], "--reps") == 0)
      reps = std::max(1, std::atoi(argv[i + 1]));
    else if (std::strcmp(argv[i], "--seconds") == 0)
      seconds = std::max(1.0, std::atof(argv[i + 1]));
  }
  if (binaries.empty()) binaries.push_back(WH_GAME_BINARY);
  if (!std::getenv("DISPLAY")) {
    std::printf("window_frame_bench: skipped, no DISPLAY (bench/run starts an Xvfb)\n");
    return 0;
  }
  std::vector<std::vector<RunFigures>> runs(binaries.size());
  for (int rep = 0; rep < reps; ++rep) {
    for (std::size_t k = 0; k < binaries.size(); ++k) {
      const std::size_t b = (k + static_cast<std::size_t>(rep)) % binaries.size();
      RunFigures f = RunOnce(binaries[b], seconds, 17u + static_cast<unsigned>(rep));
      if (!f.ok) {
        std::fprintf(stderr, "window_frame_bench: %s did not run\n", binaries[b].c_str());
        return 1;
      }
      runs[b].push_back(f);
    }
  }
  auto med = [](const std::vector<RunFigures>& rs, auto pick) {
    std::vector<double> v;
    for (const RunFigures& r : rs) v.push_back(pick(r));
    return Median(v);
  };
  std::printf("medians of %d runs, %.0f s per level; ratios against the first binary\n", reps, seconds);
  for (std::size_t b = 0; b < binaries.size(); ++b) {
    const auto& rs = runs[b];
    std::printf("\n%s\n", binaries[b].c_str());
    const double ff = med(rs, [](const RunFigures& r) { return r.firstFrameMs; });
    const double peak = med(rs, [](const RunFigures& r) { return r.peakMiB; });
    const double ff0 = med(runs[0], [](const RunFigures& r) { return r.firstFrameMs; });
    const double peak0 = med(runs[0], [](const RunFigures& r) { return r.peakMiB; });
    std::printf("  start to first frame %7.1f ms  (x%.2f)  empty data folder\n", ff, ff / ff0);
    const double warm = med(rs, [](const RunFigures& r) { return r.warmFirstFrameMs; });
    const double warm0 = med(runs[0], [](const RunFigures& r) { return r.warmFirstFrameMs; });
    std::printf("  start to first frame %7.1f ms  (x%.2f)  started before on that folder\n", warm, warm / warm0);
    std::printf("  peak RSS             %7.1f MiB (x%.2f)\n", peak, peak / peak0);
    const char* names[2] = {"level 0", "level 60, 34 triples"};
    for (int i = 0; i < 2; ++i) {
      auto fig = [&](const std::vector<RunFigures>& set, double LevelFigures::*m) {
        return med(set, [&](const RunFigures& r) { return r.level[i].*m; });
      };
      std::printf("  %s:\n", names[i]);
      for (auto [label, m] :
           {std::pair{"swap p50 ms", &LevelFigures::p50}, std::pair{"swap p95 ms", &LevelFigures::p95},
            std::pair{"swap p99 ms", &LevelFigures::p99}, std::pair{"cpu p50 ms ", &LevelFigures::cpu},
            std::pair{"triangles  ", &LevelFigures::triangles},
            std::pair{"shadow share", &LevelFigures::shadowShare},
            std::pair{"main cpu/frame", &LevelFigures::mainCpuMs},
            std::pair{"all cpu/frame", &LevelFigures::processCpuMs}})
        std::printf("    %-14s %9.2f  (x%.2f)\n", label, fig(rs, m),
                    fig(rs, m) / std::max(fig(runs[0], m), 1e-9));
      std::printf("    frames       %9.0f\n",
                  med(rs, [&](const RunFigures& r) { return double(r.level[i].frames); }));
    }
  }
  return 0;
}
