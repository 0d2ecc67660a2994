// What a whole frame of a real match costs next to Bullet alone. The match scene is built
// headless as the game builds it, at level 60 with 34 item triples (102 copies, no letters);
// once the copies' colliders come on, the heap falls into the tray and settles, and frame by
// frame, taking turns going first:
//   game   Host::Step(1): physics (sync, step, write-back), every component's tick, the
//          match controller's tick, routines, tweens, the end-of-frame commit
//   bare   a btDiscreteDynamicsWorld with the same bodies (the copies' own collider shapes,
//          masses, scales and poses, the tray's static colliders), stepped with the world's
//          0.02 s fixed-step clock: the steps due in this 1/60 s frame
// Both simulate the very same bodies (the copies' final poses are compared), so the ratio is
// what the game adds on top of the physics it needs. Reported per phase (the heap falling,
// then asleep, as bare Bullet sees it): median frame cost of each, their ratio, and the
// ratio of the totals, and how many frames at rest made a hover test.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/app/Host.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/storage/Prefs.h"
#include "game/GameTypes.h"
#include "game/content/GameData.h"
#include "game/match/GameManager.h"
#include "game/match/OutlineSelection.h"
#include "game/scenes/Scenes.h"
#include "game/state/SaveKeys.h"

namespace {

using namespace wh;
using namespace wh::bench;

constexpr int kLevel = 60;
constexpr int kTriples = 34;
constexpr int kFrames = 1500;        // 25 s from the drop: these heaps sleep after 10 to 15 s
constexpr int kMaxWaitFrames = 600;  // for the copies' colliders (they come on after 0.5 s)

// The shipped records, with record 60 a heap of 34 item triples and no word.
std::shared_ptr<const GameContent> ContentWithBigHeap() {
  auto content = std::make_shared<GameContent>(*ShippedGameContent());
  std::vector<LevelRecord>& levels = content->levels;
  if (levels.size() <= static_cast<size_t>(kLevel)) levels.resize(kLevel + 1, LevelRecord{{}, 10});
  levels[kLevel] = LevelRecord{{}, kTriples};
  return content;
}

// Gives bare Bullet the body the physics system made for `c`: the same shape, and the
// placement and scale it was made from (the object's, unchanged since; reading the pose back
// from Bullet would round-trip the rotation through a matrix and start the heaps apart).
void CopyBody(Collider& c, float mass, BareBullet& bare) {
  const Transform& t = c.component().transform();
  bare.Add(c.BuildShape(), mass, t.lossyScale(), t.position(), t.rotation());
}

Collider* ColliderOf(GameObject& o) {
  for (auto& comp : o.components())
    if (auto* c = dynamic_cast<Collider*>(comp.get())) return c;
  return nullptr;
}

bool DynamicBody(Collider& c) {
  const Rigidbody* rb = c.component().gameObject().GetComponent<Rigidbody>();
  return rb && rb->enabled();
}

void BM_MatchFrame(benchmark::State& state) {
  const auto content = ContentWithBigHeap();
  std::vector<double> gameT, bareT;
  std::vector<bool> asleep;
  std::vector<bool> hovered;  // whether the frame made a hover test (a UI walk and a ray cast)
  float drift = 0.0f;
  int copies = 0, statics = 0, awake = 0, waited = 0, stepFrames = 0, components = 0;
  double scan = 0.0;
  std::size_t logLines = 0;
  for (auto _ : state) {
    BenchFolder folder;
    if (!folder.ok()) {
      state.SkipWithError("no temporary folder");
      return;
    }
    HostOptions options;
    options.dataDir = folder.path();
    auto host = std::make_unique<Host>(options);
    World& world = host->world();
    const float dt = host->options().dt;
    host->Start(GameScenes(content));
    Prefs::SetInt(keys::kSavedLevel, kLevel);
    world.LoadScene(1);
    host->Step(1);  // the match scene is built at the end of this frame
    const std::size_t logStart = LogLineCount();
    GameManager* gm = GameManager::instance;
    if (!gm || world.activeSceneIndex() != 1) {
      state.SkipWithError("the match scene did not load");
      return;
    }

    // Bare Bullet starts with the tray and keeps the world's step count from here on, so the
    // copies arrive in the same broadphase the game's copies arrive in.
    BareBullet bare;
    statics = 0;
    for (Collider* c : world.FindComponents<Collider>(false))
      if (c->hasBody() && !DynamicBody(*c)) CopyBody(*c, 0.0f, bare), ++statics;
    const size_t first = bare.bodies.size();
    FixedClock clock;

    auto haveBodies = [&] {
      if (gm->itemsInCurrentLevel.empty()) return false;
      for (const auto& r : gm->itemsInCurrentLevel) {
        Collider* c = r ? ColliderOf(*r) : nullptr;
        if (!c || !c->hasBody()) return false;
      }
      return true;
    };
    for (waited = 0; waited < kMaxWaitFrames && !haveBodies(); ++waited) {
      host->Step(1);
      for (int s = clock.Advance(dt); s > 0; --s) bare.StepOnce();
    }
    if (!haveBodies()) {
      state.SkipWithError("the copies' colliders never came on");
      return;
    }
    // In the order the physics system made them (the copies' enable order).
    std::vector<GameObject*> heap;
    for (const auto& r : gm->itemsInCurrentLevel) {
      Collider* c = ColliderOf(*r);
      CopyBody(*c, r->GetComponent<Rigidbody>()->mass, bare);
      heap.push_back(r.get());
    }
    copies = static_cast<int>(heap.size());

    gameT.clear(), bareT.clear(), asleep.clear(), hovered.clear();
    auto hoverTests = [] { return OutlineSelection::instance ? OutlineSelection::instance->hoverTests() : 0; };
    stepFrames = 0;
    for (int f = 0; f < kFrames; ++f) {
      const int steps = clock.Advance(dt);
      stepFrames += steps > 0 ? 1 : 0;
      auto bareFrame = [&] {
        for (int s = 0; s < steps; ++s) bare.StepOnce();
      };
      const std::uint64_t hoverBefore = hoverTests();
      if (f % 2 == 0) {
        gameT.push_back(Timed([&] { host->Step(1); }));
        bareT.push_back(Timed(bareFrame));
      } else {
        bareT.push_back(Timed(bareFrame));
        gameT.push_back(Timed([&] { host->Step(1); }));
      }
      asleep.push_back(bare.AllAsleep(first));
      hovered.push_back(hoverTests() != hoverBefore);
    }
    drift = 0.0f;
    for (size_t i = 0; i < heap.size(); ++i)
      drift = std::max(drift, glm::length(bare.Position(first + i) - heap[i]->transform().position()));
    awake = bare.AwakeDynamic();
    // One walk over every component of the scene looking for one kind (FindComponents): the
    // frame does several, so what one costs explains much of the settled frame.
    components = static_cast<int>(world.FindComponents<Component>(true).size());
    std::vector<double> scans;
    for (int i = 0; i < 101; ++i)
      scans.push_back(Timed([&] { benchmark::DoNotOptimize(world.FindComponents<Camera>(true)); }));
    scan = Median(scans);
    logLines = LogLineCount() - logStart;
    host.reset();
  }
  auto phase = [&](const std::vector<double>& v, bool sleeping) {
    std::vector<double> r;
    for (size_t i = 0; i < v.size(); ++i)
      if (asleep[i] == sleeping) r.push_back(v[i]);
    return Median(r);
  };
  const double fg = phase(gameT, false), fb = phase(bareT, false);
  const double rg = phase(gameT, true), rb = phase(bareT, true);
  state.counters["copies"] = copies;
  state.counters["tray_statics"] = statics;
  state.counters["frames_to_drop"] = waited;
  state.counters["step_frames"] = stepFrames;
  state.counters["fall_frames"] = static_cast<double>(std::count(asleep.begin(), asleep.end(), false));
  state.counters["fall_game_us"] = fg;
  state.counters["fall_bare_us"] = fb;
  state.counters["fall_ratio"] = fb > 0 ? fg / fb : 0.0;
  state.counters["rest_frames"] = static_cast<double>(std::count(asleep.begin(), asleep.end(), true));
  state.counters["rest_game_us"] = rg;
  state.counters["rest_bare_us"] = rb;
  state.counters["rest_ratio"] = rb > 0 ? rg / rb : 0.0;
  std::size_t restHovers = 0;
  for (size_t i = 0; i < hovered.size(); ++i) restHovers += asleep[i] && hovered[i] ? 1 : 0;
  // Frames at rest that walked the UI and cast the pointer's ray (the pointer does not move here).
  state.counters["rest_hover_frames"] = static_cast<double>(restHovers);
  state.counters["total_ratio"] = Total(bareT) > 0 ? Total(gameT) / Total(bareT) : 0.0;
  state.counters["awake_at_end"] = awake;
  state.counters["max_pose_diff_m"] = drift;  // 0: both ran the same simulation
  state.counters["components"] = components;
  state.counters["scan_us"] = scan;
  state.counters["log_lines"] = static_cast<double>(logLines);
}

BENCHMARK(BM_MatchFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  SetLogToStderr(false);
  RegisterGameTypes();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
