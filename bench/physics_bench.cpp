// What our physics layer costs on top of Bullet. A heap of mixed bodies (letter blocks,
// balls, hull items, boxes) is dropped into a tray and left to settle and fall asleep for 20 s
// of game time, three times over in the same run, frame by frame in turn:
//   bare     Bullet alone: a btDiscreteDynamicsWorld stepping the same bodies
//   world    PhysicsWorld::Step plus copying the moved bodies into a plain pose array
//   scene    World::Tick with the PhysicsSystem: scene objects with Rigidbody and collider
//            components, the pre-step check of every object, the write-back, component ticks
// All three simulate the very same bodies with the same settings (the final poses are
// compared), so the ratios are pure overhead. Reported: the median frame cost of each while
// the heap falls and settles, the same once it sleeps (where Bullet does least, so our share
// is largest), the ratios of those medians to bare Bullet's, and the ratios of the totals.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletShape.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace wh;
using bench::BareBullet;
using bench::Median;
using bench::Timed;

constexpr int kFrames = 1000;  // 20 s at 0.02 s: the heaps here fall asleep after 10 to 15 s
constexpr float kStep = bench::kFixedStep;

struct Piece {
  ColliderShape shape;
  enum Kind { Box, Ball, Hull } kind;
  glm::vec3 size{0.0f};           // Box: full edges; Ball: radius in x
  std::vector<glm::vec3> points;  // Hull
  float scale;
  glm::vec3 position;
  glm::quat rotation;
};

struct StaticBox {
  glm::vec3 half, position;
};

struct Heap {
  std::vector<StaticBox> tray;
  std::vector<Piece> pieces;
};

std::vector<glm::vec3> Prism(float r, float h, int sides) {
  std::vector<glm::vec3> p;
  for (int i = 0; i < sides; ++i) {
    float a = 6.2831853f * i / sides;
    p.emplace_back(r * std::cos(a), -h, r * std::sin(a));
    p.emplace_back(r * std::cos(a), h, r * std::sin(a));
  }
  return p;
}

// The game's tray holds 150 copies in about 4 x 5 m; bigger heaps get a tray of the same depth.
Heap MakeHeap(int n) {
  Heap heap;
  const float grow = std::sqrt(n / 150.0f);
  const float hx = 2.0f * grow, hz = 2.5f * grow, wallH = 3.0f, wall = 0.25f;
  heap.tray = {{{hx + 2 * wall, 0.5f, hz + 2 * wall}, {0, -0.5f, 0}},
               {{wall, wallH / 2, hz + 2 * wall}, {hx + wall, wallH / 2, 0}},
               {{wall, wallH / 2, hz + 2 * wall}, {-hx - wall, wallH / 2, 0}},
               {{hx, wallH / 2, wall}, {0, wallH / 2, hz + wall}},
               {{hx, wallH / 2, wall}, {0, wallH / 2, -hz - wall}}};
  std::mt19937 rng(1234);
  std::uniform_real_distribution<float> ux(-hx + 0.4f, hx - 0.4f), uz(-hz + 0.4f, hz - 0.4f), uy(1.0f, 7.0f),
      ua(0.0f, 6.2831853f);
  const std::vector<glm::vec3> gem = Prism(0.45f, 0.2f, 10);
  for (int i = 0; i < n; ++i) {
    Piece p;
    switch (i % 4) {
      case 0:
        p.kind = Piece::Box, p.size = {1.0f, 1.0f, 0.4f}, p.scale = 0.5f;
        break;  // letter
      case 1:
        p.kind = Piece::Ball, p.size = {0.4f, 0, 0}, p.scale = 0.7f;
        break;
      case 2:
        p.kind = Piece::Hull, p.points = gem, p.scale = 0.7f;
        break;
      default:
        p.kind = Piece::Box, p.size = {0.8f, 0.5f, 0.6f}, p.scale = 0.7f;
        break;
    }
    p.shape = p.kind == Piece::Box    ? ColliderShape::Box(p.size * 0.5f)
              : p.kind == Piece::Ball ? ColliderShape::Sphere(p.size.x)
                                      : ColliderShape::ConvexHull(p.points);
    p.position = {ux(rng), uy(rng), uz(rng)};
    // Only rotations that normalising leaves exactly as they are: the scene's transform
    // normalises what it is given, and one bit of difference would make the heaps part ways.
    do {
      p.rotation = glm::normalize(glm::quat(glm::vec3(ua(rng), ua(rng), ua(rng))));
    } while (glm::normalize(p.rotation) != p.rotation);
    heap.pieces.push_back(std::move(p));
  }
  return heap;
}

// --- bare Bullet ------------------------------------------------------------------------------

// The tray first, then the heap; returns the index of the first heap body.
size_t AddHeap(BareBullet& bare, const Heap& heap) {
  for (const StaticBox& b : heap.tray)
    bare.Add(ColliderShape::Box(b.half), 0.0f, 1.0f, b.position, glm::quat(1, 0, 0, 0));
  const size_t heapStart = bare.bodies.size();
  for (const Piece& p : heap.pieces) bare.Add(p.shape, 1.0f, p.scale, p.position, p.rotation);
  return heapStart;
}

// --- PhysicsWorld and a pose array ------------------------------------------------------------

struct WorldAndArray {
  PhysicsWorld physics;
  std::vector<Pose> poses;

  explicit WorldAndArray(const Heap& heap) {
    for (const StaticBox& b : heap.tray) physics.CreateStaticBox(b.half, b.position);
    poses.resize(heap.pieces.size());
    for (size_t i = 0; i < heap.pieces.size(); ++i) {
      const Piece& p = heap.pieces[i];
      BodyDesc d;
      d.shape = p.shape;
      d.scale = p.scale;
      d.position = p.position;
      d.rotation = p.rotation;
      d.userData = i;
      physics.CreateBody(d);
      poses[i] = Pose{p.position, p.rotation};
    }
  }
  void Frame() {
    physics.Step(kStep);
    for (const MovedBody& m : physics.MovedBodies()) poses[m.userData] = m.pose;
  }
  glm::vec3 Position(size_t piece) const { return poses[piece].position; }
};

// --- the scene --------------------------------------------------------------------------------

struct Scene {
  World world;
  std::vector<GameObject*> pieces;

  explicit Scene(const Heap& heap) {
    world.AddSystem(std::make_unique<PhysicsSystem>());
    world.RegisterScene({0, "heap", [&](World& w) {
                           for (const StaticBox& b : heap.tray) {
                             GameObject* o = w.CreateObject("Tray");
                             o->transform().SetPosition(b.position);
                             o->AddComponent<BoxCollider>()->size = b.half * 2.0f;
                           }
                           for (const Piece& p : heap.pieces) {
                             GameObject* o = w.CreateObject("Piece");
                             o->transform().SetPosition(p.position);
                             o->transform().SetRotation(p.rotation);
                             o->transform().SetLocalScale(p.scale);
                             o->AddComponent<Rigidbody>();
                             if (p.kind == Piece::Box) o->AddComponent<BoxCollider>()->size = p.size;
                             if (p.kind == Piece::Ball) o->AddComponent<SphereCollider>()->radius = p.size.x;
                             if (p.kind == Piece::Hull) o->AddComponent<MeshCollider>()->SetPoints(p.points);
                             pieces.push_back(o);
                           }
                         }});
    world.LoadSceneNow(0);
  }
  void Frame() { world.Tick(kStep); }
  glm::vec3 Position(size_t piece) const { return pieces[piece]->transform().position(); }
};

void BM_DropAndSettle(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const Heap heap = MakeHeap(n);
  std::vector<double> bareT, worldT, sceneT;
  std::vector<bool> asleep;
  float drift = 0.0f;
  int awake = 0;
  for (auto _ : state) {
    BareBullet bare;
    const size_t heapStart = AddHeap(bare, heap);
    WorldAndArray flat(heap);
    Scene scene(heap);
    bareT.clear(), worldT.clear(), sceneT.clear(), asleep.clear();
    for (int f = 0; f < kFrames; ++f) {
      // Take turns going first, so no variant always finds the caches warm or cold.
      switch (f % 3) {
        case 0:
          bareT.push_back(Timed([&] { bare.StepOnce(); }));
          worldT.push_back(Timed([&] { flat.Frame(); }));
          sceneT.push_back(Timed([&] { scene.Frame(); }));
          break;
        case 1:
          worldT.push_back(Timed([&] { flat.Frame(); }));
          sceneT.push_back(Timed([&] { scene.Frame(); }));
          bareT.push_back(Timed([&] { bare.StepOnce(); }));
          break;
        default:
          sceneT.push_back(Timed([&] { scene.Frame(); }));
          bareT.push_back(Timed([&] { bare.StepOnce(); }));
          worldT.push_back(Timed([&] { flat.Frame(); }));
          break;
      }
      asleep.push_back(bare.AllAsleep(heapStart));
    }
    drift = 0.0f;
    for (size_t i = 0; i < heap.pieces.size(); ++i) {
      drift = std::max(drift, glm::length(bare.Position(heapStart + i) - flat.Position(i)));
      drift = std::max(drift, glm::length(bare.Position(heapStart + i) - scene.Position(i)));
    }
    awake = bare.AwakeDynamic();
  }
  // Medians per phase: over the whole run the frame costs are two humps (awake heap: about a
  // millisecond; sleeping heap: tens of microseconds) and the median would jump between them.
  auto phase = [&](const std::vector<double>& v, bool sleeping) {
    std::vector<double> r;
    for (size_t i = 0; i < v.size(); ++i)
      if (asleep[i] == sleeping) r.push_back(v[i]);
    return r.empty() ? 0.0 : Median(r);
  };
  auto total = bench::Total;
  const double fb = phase(bareT, false), fw = phase(worldT, false), fs = phase(sceneT, false);
  const double rb = phase(bareT, true), rw = phase(worldT, true), rs = phase(sceneT, true);
  state.counters["fall_frames"] = static_cast<double>(std::count(asleep.begin(), asleep.end(), false));
  state.counters["fall_bare_us"] = fb;
  state.counters["fall_world_us"] = fw;
  state.counters["fall_scene_us"] = fs;
  state.counters["fall_world_ratio"] = fw / fb;
  state.counters["fall_scene_ratio"] = fs / fb;
  state.counters["rest_frames"] = static_cast<double>(std::count(asleep.begin(), asleep.end(), true));
  state.counters["rest_bare_us"] = rb;
  state.counters["rest_world_us"] = rw;
  state.counters["rest_scene_us"] = rs;
  state.counters["rest_world_ratio"] = rb > 0 ? rw / rb : 0.0;
  state.counters["rest_scene_ratio"] = rb > 0 ? rs / rb : 0.0;
  state.counters["total_world_ratio"] = total(worldT) / total(bareT);
  state.counters["total_scene_ratio"] = total(sceneT) / total(bareT);
  state.counters["awake_at_end"] = awake;
  state.counters["max_pose_diff_m"] = drift;  // 0: the three ran the same simulation
}

BENCHMARK(BM_DropAndSettle)
    ->Arg(100)
    ->Arg(150)
    ->Arg(200)
    ->Arg(400)
    ->Arg(800)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
