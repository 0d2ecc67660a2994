// The item and letter catalogues. Sections: the item table (in template order), colours,
// letters. The shapes' building blocks are in ItemShapes. The table is long on purpose: one
// entry per template in template order, like the list an editor would show.
#include "game/content/ItemCatalog.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/render/MeshBuilder.h"
#include "game/content/ItemShapes.h"

using wh::MeshBuilder;
using wh::MeshData;
using wh::Outline;
using Collider = ItemDef::ColliderShape;

namespace {

using namespace ItemShapes;
constexpr float kPi = 3.14159265358979f;

// --- Item table -------------------------------------------------------------------------------

struct Entry {
  std::string name, shapeId;
  std::function<MeshData()> build;
  Collider collider;
};

std::vector<Entry> Entries() {
  using B = MeshBuilder;
  const Collider kBox = Collider::Box, kBall = Collider::Sphere;
  std::vector<Entry> e;
  auto addAs = [&](Collider c, std::string name, std::string id, std::function<MeshData()> build) {
    e.push_back({std::move(name), std::move(id), std::move(build), c});
  };
  auto add = [&](std::string name, std::string id, std::function<MeshData()> build) {
    addAs(Collider::ConvexHull, std::move(name), std::move(id), std::move(build));
  };
  auto prism = [](int n, float depth) { return Slab(B::RegularPolygon(n), depth, 0.04f); };
  auto star = [](int n, float inner, float depth) { return Slab(B::Star(n, inner, 0.5f), depth, 0.035f); };

  // Levels 1-5: six shapes nobody confuses.
  addAs(kBall, "ball", "sphere", [] { return B::Sphere(0.5f, 14, 28); });
  addAs(kBox, "cube", "box:1:1:1", [] { return Box({1, 1, 1}, 0.16f); });
  add("star", "star:5:0.22:0.32", star(5, 0.22f, 0.32f));
  add("heart", "heart:0.36", Slab(B::Heart(), 0.36f, 0.05f));
  add("donut", "torus:0.31:0.19", [] { return B::Torus(0.31f, 0.19f, 36, 18); });
  add("cone", "cone:0.5:1", [] { return B::Cone(0.5f, 1.0f, 32); });
  // 6-10
  add("can", "cylinder:0.36:1", [] { return B::Cylinder(0.36f, 1.0f, 28, 0.06f); });
  add("moon", "crescent:0.42", Slab(B::Crescent(0.42f), 0.3f, 0.04f));
  add("plus", "cross:0.38", Slab(B::Cross(0.38f), 0.32f, 0.04f));
  add("pill", "capsule:0.22", [] { return B::Capsule(0.22f, 1.0f, 8, 24); });
  add("lightning bolt", "lightning", Slab(B::Lightning(), 0.26f, 0.03f));
  // 11-15
  add("pyramid", "pyramid:4:1", [] { return Faceted({{0, 0.5f}, {0.5f, -0.5f}, {0, -0.5f}}, 4); });
  add("gem", "gem:brilliant", [] { return Faceted({{0, 0.3f}, {0.3f, 0.3f}, {0.5f, 0.1f}, {0, -0.5f}}, 8); });
  add("drop", "drop", Slab(B::Drop(), 0.36f, 0.05f));
  add("mushroom", "mushroom", [] {
    return Turn({Arc({0, 0.05f}, {0.5f, 0.45f}, 0, 90),
                 {{0.5f, 0.05f}, {0.16f, -0.02f}},
                 {{0.16f, -0.02f}, {0.19f, -0.5f}},
                 {{0.19f, -0.5f}, {0, -0.5f}}});
  });
  add("arrow", "arrow", Slab(B::Arrow(), 0.28f, 0.035f));
  // 16-20
  add("gear", "gear:8", Slab(B::Gear(8, 0.12f), 0.3f, 0.03f));
  add("leaf", "leaf", Slab(B::Leaf(), 0.22f, 0.03f));
  add("hexagon tile", "prism:6:0.4", prism(6, 0.4f));
  add("flower", "flower:5", Slab(B::Flower(5, 0.35f), 0.3f, 0.04f));
  add("coin", "cylinder:0.5:0.16", [] { return B::Cylinder(0.5f, 0.16f, 36, 0.05f); });
  // 21-25
  add("snowman", "snowman", [] {
    return Combine({{Ball(0.3f), At({0, -0.2f, 0})},
                    {Ball(0.22f), At({0, 0.22f, 0})},
                    {Ball(0.15f), At({0, 0.52f, 0})}});
  });
  add("dumbbell", "dumbbell", [] {
    return Combine({{Ball(0.22f), At({-0.3f, 0, 0})},
                    {Ball(0.22f), At({0.3f, 0, 0})},
                    {Rod(0.07f, 0.6f), At({}, {0, 0, 90})}});
  });
  add("fir tree", "tree", [] {
    return Combine({{B::Cone(0.42f, 0.5f, 28), At({0, -0.05f, 0})},
                    {B::Cone(0.32f, 0.45f, 28), At({0, 0.25f, 0})},
                    {Rod(0.1f, 0.3f), At({0, -0.4f, 0})}});
  });
  add("egg", "egg", [] {
    Run r;
    for (int i = 0; i <= 16; ++i) {
      const float t = kPi * i / 16;
      r.push_back(
          {i == 0 || i == 16 ? 0.0f : 0.37f * std::sin(t) * (1 - 0.15f * std::cos(t)), 0.5f * std::cos(t)});
    }
    return Turn({r});
  });
  add("bell", "bell", [] {
    return Combine(
        {{Turn({Spline({{0, 0.42f}, {0.2f, 0.38f}, {0.25f, 0.15f}, {0.33f, -0.2f}, {0.5f, -0.42f}}),
                {{0.5f, -0.42f}, {0.46f, -0.5f}},
                {{0.46f, -0.5f}, {0, -0.5f}}}),
          At({})},
         {Ball(0.1f), At({0, 0.45f, 0})}});
  });
  // 26-30
  add("spinning top", "spinning top", [] {
    return Turn({{{0, 0.5f}, {0.07f, 0.5f}},
                 {{0.07f, 0.5f}, {0.07f, 0.22f}},
                 {{0.07f, 0.22f}, {0.5f, 0.08f}},
                 {{0.5f, 0.08f}, {0.5f, 0.02f}},
                 {{0.5f, 0.02f}, {0, -0.5f}}});
  });
  add("top hat", "top hat", [] {
    return Combine({{B::Cylinder(0.5f, 0.06f, 32, 0.02f), At({0, -0.27f, 0})},
                    {B::Cylinder(0.3f, 0.56f, 32, 0.03f), At({0, 0.02f, 0})}});
  });
  add("lollipop", "lollipop", [] {
    return Combine({{B::Cylinder(0.3f, 0.12f, 32, 0.05f), At({0, 0.2f, 0}, {90, 0, 0})},
                    {Rod(0.035f, 0.6f), At({0, -0.2f, 0})}});
  });
  add("sparkle", "star:4:0.14:0.24", star(4, 0.14f, 0.24f));
  addAs(kBox, "brick", "box:1:0.5:0.34", [] { return Box({1, 0.5f, 0.34f}, 0.08f); });
  // 31-35
  add("thin ring", "torus:0.4:0.08", [] { return B::Torus(0.4f, 0.08f, 40, 12); });
  add("tent", "prism:3:1", prism(3, 1.0f));
  add("house", "house", [] {
    return Combine(
        {{Box({0.8f, 0.55f, 0.8f}), At({0, -0.2f, 0})},
         {Faceted({{0, 0.5f}, {0.62f, -0.5f}, {0, -0.5f}}, 4), At({0, 0.3f, 0}, {0, 45, 0}, {1, 0.5f, 1})},
         {Box({0.12f, 0.25f, 0.12f}), At({0.22f, 0.32f, 0.1f})}});
  });
  add("rocket", "rocket", [] {
    MeshData m = Combine({{B::Cylinder(0.16f, 0.55f, 24, 0.02f), At({0, -0.08f, 0})},
                          {B::Cone(0.16f, 0.3f, 24), At({0, 0.345f, 0})}});
    for (int i = 0; i < 3; ++i) {
      B::Append(m, Box({0.04f, 0.26f, 0.22f}, 0.015f),
                At({0, -0.25f, 0}, {0, 120.0f * i, 0}) * At({0, 0, 0.2f}));
    }
    return m;
  });
  add("clover", "flower:3", Slab(B::Flower(3, 0.5f), 0.3f, 0.04f));
  // 36-40
  add("ringed planet", "saturn", [] {
    return Combine({{Ball(0.3f), At({})}, {B::Torus(0.44f, 0.04f, 40, 10), At({}, {20, 0, 10})}});
  });
  add("jack", "jack", [] {
    return Combine({{B::Capsule(0.08f, 1.0f), At({})},
                    {B::Capsule(0.08f, 1.0f), At({}, {90, 0, 0})},
                    {B::Capsule(0.08f, 1.0f), At({}, {0, 0, 90})}});
  });
  add("bone", "bone", [] {
    MeshData m = Combine({{B::Capsule(0.09f, 0.8f), At({}, {0, 0, 90})}});
    for (float x : {-0.37f, 0.37f})
      for (float y : {-0.1f, 0.1f}) B::Append(m, Ball(0.13f), At({x, y, 0}));
    return m;
  });
  add("key", "outline:key", Slab(Key(), 0.14f, 0.025f));
  add("fish", "outline:fish", Slab(Fish(), 0.24f, 0.04f));
  // 41-45
  add("apple", "apple", [] {
    return Combine({{Turn({Spline({{0, 0.28f},
                                   {0.2f, 0.4f},
                                   {0.42f, 0.28f},
                                   {0.44f, -0.1f},
                                   {0.25f, -0.38f},
                                   {0.1f, -0.36f},
                                   {0, -0.32f}})}),
                     At({})},
                    {Rod(0.03f, 0.22f), At({0.02f, 0.38f, 0}, {0, 0, -12})}});
  });
  add("cherries", "cherries", [] {
    return Combine({{Ball(0.2f), At({-0.22f, -0.28f, 0})},
                    {Ball(0.2f), At({0.22f, -0.28f, 0})},
                    {Rod(0.025f, 0.6f), At({-0.1f, 0.1f, 0}, {0, 0, -20})},
                    {Rod(0.025f, 0.6f), At({0.1f, 0.1f, 0}, {0, 0, 20})}});
  });
  add("T block", "outline:T",
      Slab(Grid({{1, 0}, {2, 0}, {2, 1}, {3, 1}, {3, 2}, {0, 2}, {0, 1}, {1, 1}}), 0.34f));
  add("magnet", "outline:magnet", Slab(Magnet(), 0.3f, 0.035f));
  add("crown", "outline:crown",
      Slab(Fit({{-0.5f, -0.4f},
                {0.5f, -0.4f},
                {0.5f, 0.4f},
                {0.25f, 0.0f},
                {0, 0.45f},
                {-0.25f, 0.0f},
                {-0.5f, 0.4f}}),
           0.26f, 0.03f));
  // 46-50
  add("ice cream", "ice cream", [] {
    return Combine(
        {{B::Cone(0.27f, 0.62f, 28), At({0, -0.19f, 0}, {180, 0, 0})}, {Ball(0.29f), At({0, 0.2f, 0})}});
  });
  add("pencil", "pencil", [] {
    return Combine(
        {{B::Extrude(B::RegularPolygon(6, 0.12f), 0.72f, 0.01f), At({0, -0.1f, 0}, {90, 0, 0})},
         {Faceted({{0, 0.5f}, {0.12f, -0.5f}, {0, -0.5f}}, 6), At({0, 0.38f, 0}, {0, 0, 0}, {1, 0.24f, 1})}});
  });
  add("cactus", "cactus", [] {
    return Combine({{B::Capsule(0.15f, 1.0f), At({})},
                    {B::Capsule(0.1f, 0.34f), At({-0.3f, 0.12f, 0})},
                    {B::Capsule(0.09f, 0.36f), At({-0.15f, -0.02f, 0}, {0, 0, 90})},
                    {B::Capsule(0.1f, 0.3f), At({0.3f, 0.2f, 0})},
                    {B::Capsule(0.09f, 0.36f), At({0.15f, 0.08f, 0}, {0, 0, 90})}});
  });
  add("toy car", "car", [] {
    MeshData m = Combine({{Box({1, 0.26f, 0.5f}, 0.08f), At({0, -0.05f, 0})},
                          {Box({0.5f, 0.22f, 0.44f}, 0.08f), At({-0.05f, 0.18f, 0})}});
    for (float x : {-0.3f, 0.3f})
      for (float z : {-0.25f, 0.25f})
        B::Append(m, B::Cylinder(0.14f, 0.1f, 20, 0.03f), At({x, -0.18f, z}, {90, 0, 0}));
    return m;
  });
  add("umbrella", "umbrella", [] {
    return Combine({{Turn({Arc({0, 0.1f}, {0.5f, 0.3f}, 0, 90), {{0.5f, 0.1f}, {0, 0.16f}}}), At({})},
                    {Rod(0.025f, 0.7f), At({0, -0.2f, 0})},
                    {B::Torus(0.07f, 0.022f, 20, 8), At({0.07f, -0.55f, 0}, {90, 0, 0})}});
  });

  // From level 51 on, everything: the families' other members.
  add("six-point star", "star:6:0.28:0.3", star(6, 0.28f, 0.3f));
  add("seven-point star", "star:7:0.3:0.3", star(7, 0.3f, 0.3f));
  add("eight-point star", "star:8:0.33:0.26", star(8, 0.33f, 0.26f));
  add("chunky star", "star:5:0.32:0.55", star(5, 0.32f, 0.55f));
  add("chunky sparkle", "star:4:0.26:0.5", star(4, 0.26f, 0.5f));
  // Prisms only where the proportions differ too: a heptagon next to a nonagon is not a new shape.
  add("triangle tile", "prism:3:0.3", prism(3, 0.3f));
  add("diamond tile", "prism:4:0.24", prism(4, 0.24f));
  add("thick pentagon", "prism:5:0.45", prism(5, 0.45f));
  add("heptagon wafer", "prism:7:0.18", prism(7, 0.18f));
  add("octagon tile", "prism:8:0.35", prism(8, 0.35f));
  add("diamond column", "prism:4:1.3", prism(4, 1.3f));
  add("pentagon block", "prism:5:0.9", prism(5, 0.9f));
  add("hexagon column", "prism:6:1.6", prism(6, 1.6f));
  add("octagon column", "prism:8:1.2", prism(8, 1.2f));
  add("decagon post", "prism:10:2.2", prism(10, 2.2f));
  add("fat heart", "heart:0.7", Slab(B::Heart(), 0.7f, 0.1f));
  add("thin plus", "cross:0.2", Slab(B::Cross(0.2f), 0.24f, 0.03f));
  add("thin moon", "crescent:0.22", Slab(B::Crescent(0.22f), 0.2f, 0.03f));
  add("cog", "gear:6", Slab(B::Gear(6, 0.16f), 0.36f, 0.035f));
  add("wheel gear", "gear:10", Slab(B::Gear(10, 0.1f), 0.25f, 0.03f));
  add("fine gear", "gear:12", Slab(B::Gear(12, 0.09f), 0.2f, 0.025f));
  add("saw blade", "gear:16", Slab(B::Gear(16, 0.07f), 0.14f, 0.02f));
  add("four-leaf flower", "flower:4", Slab(B::Flower(4, 0.42f), 0.32f, 0.04f));
  add("daisy", "flower:6", Slab(B::Flower(6, 0.3f), 0.26f, 0.035f));
  add("sunflower", "flower:8", Slab(B::Flower(8, 0.22f), 0.2f, 0.03f));
  add("triangular pyramid", "pyramid:3", [] { return Faceted({{0, 0.5f}, {0.55f, -0.5f}, {0, -0.5f}}, 3); });
  add("pentagonal pyramid", "pyramid:5", [] { return Faceted({{0, 0.5f}, {0.5f, -0.2f}, {0, -0.2f}}, 5); });
  add("hexagonal pyramid", "pyramid:6", [] { return Faceted({{0, 0.25f}, {0.5f, -0.25f}, {0, -0.25f}}, 6); });
  add("obelisk", "obelisk", [] {
    return Faceted({{0, 0.5f}, {0.2f, 0.36f}, {0.25f, -0.5f}, {0, -0.5f}}, 4);
  });
  add("octahedron", "gem:4", [] { return Faceted({{0, 0.5f}, {0.5f, 0}, {0, -0.5f}}, 4); });
  add("spindle gem", "gem:6", [] { return Faceted({{0, 0.5f}, {0.3f, 0.1f}, {0, -0.5f}}, 6); });
  add("crystal", "gem:crystal", [] {
    return Faceted({{0, 0.5f}, {0.2f, 0.3f}, {0.2f, -0.3f}, {0, -0.5f}}, 6);
  });
  add("fat ring", "torus:0.27:0.23", [] { return B::Torus(0.27f, 0.23f, 36, 18); });
  add("washer", "torus:flat", [] { return Scaled(B::Torus(0.34f, 0.16f, 36, 16), {1, 0.45f, 1}); });
  add("long pill", "capsule:0.12", [] { return B::Capsule(0.12f, 1.0f, 6, 20); });
  add("stubby capsule", "capsule:0.34", [] { return B::Capsule(0.34f, 1.0f, 8, 28); });
  add("tube", "cylinder:0.16:1", [] { return B::Cylinder(0.16f, 1.0f, 20, 0.04f); });
  add("drum", "cylinder:0.5:0.62", [] { return B::Cylinder(0.5f, 0.62f, 36, 0.08f); });
  add("flat cone", "cone:0.5:0.4", [] { return B::Cone(0.5f, 0.4f, 32); });
  add("spike", "cone:0.18:1", [] { return B::Cone(0.18f, 1.0f, 24); });
  addAs(kBox, "pillar", "box:0.38:1:0.38", [] { return Box({0.38f, 1, 0.38f}, 0.1f); });
  addAs(kBox, "slab", "box:1:0.18:1", [] { return Box({1, 0.18f, 1}, 0.07f); });
  addAs(kBox, "domino", "box:0.5:1:0.16", [] { return Box({0.5f, 1, 0.16f}, 0.06f); });
  addAs(kBox, "cushion", "box:1:0.5:0.8", [] { return Box({1, 0.5f, 0.8f}, 0.24f); });
  add("dome", "dome", [] { return Turn({Arc({0, 0}, {0.5f, 0.5f}, 0, 90, 10), {{0.5f, 0}, {0, 0}}}); });
  add("lemon", "lemon", [] {
    Run r;
    for (int i = 0; i <= 16; ++i) {
      const float u = 1 - 2.0f * i / 16;
      r.push_back({0.42f * std::pow(std::max(0.0f, 1 - u * u), 0.9f), 0.5f * u});
    }
    return Turn({r});
  });
  add("pebble", "pebble", [] { return Scaled(Ball(0.5f), {1, 0.42f, 0.75f}); });
  add("L block", "outline:L", Slab(Grid({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}), 0.3f));
  add("S block", "outline:S",
      Slab(Grid({{0, 0}, {2, 0}, {2, 1}, {3, 1}, {3, 2}, {1, 2}, {1, 1}, {0, 1}}), 0.5f));
  add("stairs", "outline:stairs",
      Slab(Grid({{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 2}, {1, 2}, {1, 1}, {0, 1}}), 0.4f));
  add("rainbow arch", "outline:arch", Slab(RainbowArch(), 0.24f, 0.03f));
  add("chevron", "outline:chevron",
      Slab(Fit({{0, 0.5f}, {0.5f, 0}, {0.5f, -0.3f}, {0, 0.2f}, {-0.5f, -0.3f}, {-0.5f, 0}}), 0.26f, 0.03f));
  add("bow tie", "outline:bowtie",
      Slab(Fit({{-0.5f, 0.5f}, {0.5f, 0.5f}, {0.08f, 0}, {0.5f, -0.5f}, {-0.5f, -0.5f}, {-0.08f, 0}}), 0.3f,
           0.03f));
  add("half disc", "outline:semicircle", Slab(Fit(ArcPoints({0, 0}, {0.5f, 0.5f}, 0, 180, 24)), 0.3f));
  add("fan", "outline:quarter", Slab(Join({{{0, 0}}, ArcPoints({0, 0}, {1, 1}, 0, 90, 14)}), 0.3f));
  add("kite", "outline:kite",
      Slab(Fit({{0, 0.5f}, {-0.3f, 0.15f}, {0, -0.5f}, {0.3f, 0.15f}}), 0.22f, 0.03f));
  add("trapezoid", "outline:trapezoid",
      Slab(Fit({{-0.5f, -0.3f}, {0.5f, -0.3f}, {0.25f, 0.3f}, {-0.25f, 0.3f}}), 0.36f));
  add("parallelogram", "outline:parallelogram",
      Slab(Fit({{-0.5f, -0.25f}, {0.2f, -0.25f}, {0.5f, 0.25f}, {-0.2f, 0.25f}}), 0.2f, 0.03f));
  add("oval tablet", "outline:ellipse", Slab(Fit(ArcPoints({0, 0}, {0.5f, 0.3f}, 0, 359, 47)), 0.2f, 0.05f));
  add("ghost", "outline:ghost", Slab(Ghost(), 0.3f, 0.035f));
  add("cloud", "outline:cloud", Slab(Cloud(), 0.34f, 0.05f));
  add("keyhole", "outline:keyhole", Slab(Keyhole(), 0.26f, 0.035f));
  add("speech bubble", "outline:speech", Slab(Speech(), 0.22f, 0.035f));
  add("fir outline", "outline:fir",
      Slab(Fit({{-0.08f, -0.5f},
                {0.08f, -0.5f},
                {0.08f, -0.35f},
                {0.45f, -0.35f},
                {0.18f, -0.05f},
                {0.35f, -0.05f},
                {0.12f, 0.2f},
                {0.25f, 0.2f},
                {0, 0.5f},
                {-0.25f, 0.2f},
                {-0.12f, 0.2f},
                {-0.35f, -0.05f},
                {-0.18f, -0.05f},
                {-0.45f, -0.35f},
                {-0.08f, -0.35f}}),
           0.2f, 0.025f));
  add("vase", "vase", [] {
    Run body;
    for (int i = 0; i <= 18; ++i) {
      const float y = 0.45f - 0.95f * i / 18;
      body.push_back({0.15f + 0.26f * std::exp(-std::pow((y + 0.12f) / 0.26f, 2.0f)), y});
    }
    return Turn({{{0, 0.5f}, {body.front().x + 0.05f, 0.5f}},
                 {{body.front().x + 0.05f, 0.5f}, body.front()},
                 body,
                 {body.back(), {0, -0.5f}}});
  });
  add("bottle", "bottle", [] {
    return Turn({{{0, 0.5f}, {0.1f, 0.5f}},
                 {{0.1f, 0.5f}, {0.1f, 0.25f}},
                 Spline({{0.1f, 0.25f}, {0.2f, 0.16f}, {0.27f, 0.02f}}),
                 {{0.27f, 0.02f}, {0.27f, -0.5f}},
                 {{0.27f, -0.5f}, {0, -0.5f}}});
  });
  add("bowl", "bowl", [] {
    return Turn({Arc({0, 0.2f}, {0.44f, 0.3f}, 180, 90, 10),
                 {{0.44f, 0.2f}, {0.5f, 0.2f}},
                 Arc({0, 0.2f}, {0.5f, 0.45f}, 90, 180, 12)});
  });
  add("goblet", "goblet", [] {
    return Turn({{{0, 0.5f}, {0.3f, 0.5f}},
                 Spline({{0.3f, 0.5f}, {0.28f, 0.25f}, {0.15f, 0.08f}, {0.05f, 0.02f}}),
                 {{0.05f, 0.02f}, {0.05f, -0.4f}},
                 {{0.05f, -0.4f}, {0.28f, -0.45f}},
                 {{0.28f, -0.45f}, {0.28f, -0.5f}},
                 {{0.28f, -0.5f}, {0, -0.5f}}});
  });
  add("pawn", "pawn", [] {
    const Run head = Arc({0, 0.35f}, {0.15f, 0.15f}, 0, 140);
    return Turn({head,
                 {head.back(), {0.19f, 0.18f}},
                 {{0.19f, 0.18f}, {0.19f, 0.14f}},
                 {{0.19f, 0.14f}, {0.1f, 0.12f}},
                 Spline({{0.1f, 0.12f}, {0.13f, -0.1f}, {0.24f, -0.34f}}),
                 {{0.24f, -0.34f}, {0.3f, -0.4f}},
                 {{0.3f, -0.4f}, {0.3f, -0.5f}},
                 {{0.3f, -0.5f}, {0, -0.5f}}});
  });
  add("skittle", "skittle", [] {
    return Turn(
        {Spline({{0, 0.5f}, {0.1f, 0.46f}, {0.12f, 0.32f}, {0.08f, 0.18f}, {0.22f, -0.12f}, {0.18f, -0.44f}}),
         {{0.18f, -0.44f}, {0.14f, -0.5f}},
         {{0.14f, -0.5f}, {0, -0.5f}}});
  });
  add("barrel", "barrel", [] {
    Run side;
    for (int i = 0; i <= 10; ++i)
      side.push_back({0.34f + 0.08f * std::cos(kPi * (i / 10.0f - 0.5f)), 0.5f - i / 10.0f});
    return Turn({{{0, 0.5f}, side.front()}, side, {side.back(), {0, -0.5f}}});
  });
  add("flying saucer", "ufo", [] {
    return Turn({Arc({0, 0.08f}, {0.22f, 0.22f}, 0, 90),
                 {{0.22f, 0.08f}, {0.5f, -0.04f}},
                 {{0.5f, -0.04f}, {0.5f, -0.08f}},
                 {{0.5f, -0.08f}, {0.2f, -0.2f}, {0, -0.22f}}});
  });
  add("pear", "pear", [] {
    return Combine(
        {{Turn({Spline(
              {{0, 0.4f}, {0.12f, 0.36f}, {0.16f, 0.15f}, {0.36f, -0.16f}, {0.3f, -0.42f}, {0, -0.5f}})}),
          At({})},
         {Rod(0.025f, 0.14f), At({0, 0.45f, 0})}});
  });
  add("spool", "spool", [] {
    return Turn({{{0, 0.5f}, {0.45f, 0.5f}},
                 {{0.45f, 0.5f}, {0.45f, 0.38f}},
                 {{0.45f, 0.38f}, {0.2f, 0.38f}},
                 {{0.2f, 0.38f}, {0.2f, -0.38f}},
                 {{0.2f, -0.38f}, {0.45f, -0.38f}},
                 {{0.45f, -0.38f}, {0.45f, -0.5f}},
                 {{0.45f, -0.5f}, {0, -0.5f}}});
  });
  add("flower pot", "pot", [] {
    return Turn({{{0, 0.5f}, {0.5f, 0.5f}},
                 {{0.5f, 0.5f}, {0.5f, 0.34f}},
                 {{0.5f, 0.34f}, {0.43f, 0.34f}},
                 {{0.43f, 0.34f}, {0.31f, -0.5f}},
                 {{0.31f, -0.5f}, {0, -0.5f}}});
  });
  add("cupcake", "cupcake", [] {
    return Turn({Spline({{0, 0.5f}, {0.2f, 0.42f}, {0.38f, 0.22f}, {0.47f, 0.05f}}),
                 {{0.47f, 0.05f}, {0.34f, 0.02f}},
                 {{0.34f, 0.02f}, {0.27f, -0.5f}},
                 {{0.27f, -0.5f}, {0, -0.5f}}});
  });
  add("hourglass", "hourglass", [] {
    return Turn({{{0, 0.5f}, {0.4f, 0.5f}},
                 Spline({{0.4f, 0.5f}, {0.34f, 0.28f}, {0.06f, 0}, {0.34f, -0.28f}, {0.4f, -0.5f}}),
                 {{0.4f, -0.5f}, {0, -0.5f}}});
  });
  add("acorn", "acorn", [] {
    return Turn({{{0, 0.5f}, {0.04f, 0.5f}},
                 {{0.04f, 0.5f}, {0.04f, 0.38f}},
                 Spline({{0.04f, 0.38f}, {0.3f, 0.3f}, {0.4f, 0.1f}}),
                 {{0.4f, 0.1f}, {0.32f, 0.06f}},
                 Spline({{0.32f, 0.06f}, {0.32f, -0.2f}, {0.15f, -0.42f}, {0, -0.5f}})});
  });
  add("balloon", "balloon", [] {
    return Turn({Spline({{0, 0.5f}, {0.3f, 0.4f}, {0.38f, 0.1f}, {0.2f, -0.25f}, {0.04f, -0.36f}}),
                 {{0.04f, -0.36f}, {0.09f, -0.44f}},
                 {{0.09f, -0.44f}, {0, -0.44f}}});
  });
  add("cake", "cake", [] {
    return Combine({{B::Cylinder(0.5f, 0.3f, 36, 0.04f), At({0, -0.3f, 0})},
                    {B::Cylinder(0.35f, 0.26f, 32, 0.04f), At({0, -0.02f, 0})},
                    {B::Cylinder(0.2f, 0.22f, 28, 0.04f), At({0, 0.22f, 0})}});
  });
  add("table", "table", [] {
    MeshData m = Combine({{Box({1, 0.08f, 0.7f}), At({0, 0.2f, 0})}});
    for (float x : {-0.42f, 0.42f})
      for (float z : {-0.27f, 0.27f}) B::Append(m, Box({0.08f, 0.5f, 0.08f}, 0.02f), At({x, -0.09f, z}));
    return m;
  });
  add("traffic cone", "traffic cone", [] {
    return Combine({{B::Cone(0.3f, 0.85f, 28), At({0, 0.07f, 0})},
                    {Box({0.7f, 0.07f, 0.7f}, 0.02f), At({0, -0.35f, 0})}});
  });
  add("battery", "battery", [] {
    return Combine({{B::Cylinder(0.25f, 0.85f, 28, 0.03f), At({0, -0.04f, 0})},
                    {B::Cylinder(0.09f, 0.08f, 16, 0.02f), At({0, 0.42f, 0})}});
  });
  add("wrapped sweet", "candy", [] {
    return Combine({{B::Capsule(0.2f, 0.55f), At({}, {0, 0, 90})},
                    {B::Cone(0.18f, 0.25f, 20), At({-0.38f, 0, 0}, {0, 0, -90})},
                    {B::Cone(0.18f, 0.25f, 20), At({0.38f, 0, 0}, {0, 0, 90})}});
  });
  add("hammer", "hammer", [] {
    return Combine(
        {{Box({0.55f, 0.2f, 0.2f}, 0.04f), At({0, 0.35f, 0})}, {Rod(0.05f, 0.8f), At({0, -0.1f, 0})}});
  });
  add("magnifier", "magnifier", [] {
    return Combine({{B::Torus(0.25f, 0.05f, 32, 10), At({0, 0.15f, 0}, {90, 0, 0})},
                    {B::Cylinder(0.22f, 0.03f, 32), At({0, 0.15f, 0}, {90, 0, 0})},
                    {Rod(0.045f, 0.45f), At({0.2f, -0.28f, 0}, {0, 0, 30})}});
  });
  add("atom", "atom", [] {
    return Combine({{Ball(0.14f), At({})},
                    {B::Torus(0.45f, 0.025f, 40, 8), At({}, {90, 0, 0}, {1, 1, 0.45f})},
                    {B::Torus(0.45f, 0.025f, 40, 8), At({}, {90, 0, 60}, {1, 1, 0.45f})},
                    {B::Torus(0.45f, 0.025f, 40, 8), At({}, {90, 0, -60}, {1, 1, 0.45f})}});
  });
  add("mailbox", "mailbox", [] {
    return Combine({{Box({0.4f, 0.3f, 0.8f}), At({0, 0.05f, 0})},
                    {B::Cylinder(0.2f, 0.8f, 24, 0.02f), At({0, 0.2f, 0}, {90, 0, 0})},
                    {Box({0.1f, 0.5f, 0.1f}, 0.02f), At({0, -0.35f, 0})}});
  });
  add("coil", "coil", [] {
    return Combine({{B::Torus(0.35f, 0.08f, 32, 10), At({0, -0.16f, 0})},
                    {B::Torus(0.35f, 0.08f, 32, 10), At({})},
                    {B::Torus(0.35f, 0.08f, 32, 10), At({0, 0.16f, 0})}});
  });
  add("sailboat", "sailboat", [] {
    return Combine(
        {{B::Extrude(Fit({{-0.5f, 0.1f}, {0.5f, 0.1f}, {0.32f, -0.12f}, {-0.32f, -0.12f}}), 0.3f, 0.03f),
          At({0, -0.4f, 0}, {}, {1, 0.5f, 1})},
         {B::Extrude(Fit({{0, 0}, {0.4f, 0}, {0, 0.7f}}), 0.04f, 0.01f),
          At({0.08f, 0.1f, 0}, {}, {0.7f, 0.7f, 1})},
         {Rod(0.02f, 0.8f), At({0.03f, 0.05f, 0})}});
  });
  add("ladder", "ladder", [] {
    MeshData m = Combine({{Box({0.07f, 1, 0.07f}, 0.02f), At({-0.22f, 0, 0})},
                          {Box({0.07f, 1, 0.07f}, 0.02f), At({0.22f, 0, 0})}});
    for (int i = 0; i < 4; ++i) B::Append(m, Rod(0.025f, 0.44f), At({0, -0.33f + 0.22f * i, 0}, {0, 0, 90}));
    return m;
  });
  add("windmill", "windmill", [] {
    MeshData m = Combine(
        {{Turn({{{0, 0.3f}, {0.1f, 0.3f}}, {{0.1f, 0.3f}, {0.2f, -0.5f}}, {{0.2f, -0.5f}, {0, -0.5f}}}),
          At({})}});
    // Blades overlap at the hub rather than meeting end to end, which would leave faces
    // lying on one another.
    for (int i = 0; i < 4; ++i) {
      B::Append(m, Box({0.08f, 0.36f, 0.03f}, 0.01f),
                At({0, 0.3f, 0.14f}, {0, 0, 90.0f * i + 20}) * At({0, 0.16f, 0}));
    }
    B::Append(m, B::Cylinder(0.05f, 0.08f, 16, 0.015f), At({0, 0.3f, 0.14f}, {90, 0, 0}));
    return m;
  });
  add("chair", "chair", [] {
    MeshData m = Combine(
        {{Box({0.5f, 0.07f, 0.5f}), At({0, -0.05f, 0})}, {Box({0.5f, 0.5f, 0.07f}), At({0, 0.24f, -0.22f})}});
    for (float x : {-0.21f, 0.21f})
      for (float z : {-0.21f, 0.21f}) B::Append(m, Box({0.06f, 0.42f, 0.06f}, 0.015f), At({x, -0.29f, z}));
    return m;
  });
  add("ice lolly", "popsicle", [] {
    return Combine({{Box({0.5f, 0.66f, 0.2f}, 0.1f), At({0, 0.17f, 0})},
                    {Box({0.1f, 0.4f, 0.05f}, 0.02f), At({0, -0.3f, 0})}});
  });
  add("paw print", "paw", [] {
    MeshData m = Combine(
        {{Scaled(B::Cylinder(0.25f, 0.14f, 32, 0.04f), {1.2f, 1, 1}), At({0, -0.16f, 0}, {90, 0, 0})}});
    for (int i = 0; i < 4; ++i) {
      const float a = glm::radians(-54.0f + 36.0f * i);
      B::Append(m, B::Cylinder(0.1f, 0.14f, 20, 0.04f),
                At({0.38f * std::sin(a), 0.12f + 0.22f * std::cos(a), 0}, {90, 0, 0}));
    }
    return m;
  });
  add("anchor", "outline:anchor",
      Slab(Fit({{-0.05f, 0.3f},  {-0.22f, 0.3f},  {-0.22f, 0.4f},  {-0.05f, 0.4f},   {-0.05f, 0.5f},
                {0.05f, 0.5f},   {0.05f, 0.4f},   {0.22f, 0.4f},   {0.22f, 0.3f},    {0.05f, 0.3f},
                {0.05f, -0.36f}, {0.3f, -0.2f},   {0.26f, -0.05f}, {0.45f, -0.2f},   {0.3f, -0.42f},
                {0, -0.5f},      {-0.3f, -0.42f}, {-0.45f, -0.2f}, {-0.26f, -0.05f}, {-0.3f, -0.2f},
                {-0.05f, -0.36f}}),
           0.2f, 0.02f));
  add("butterfly", "outline:butterfly",
      Slab(Fit({{0, 0.15f},
                {0.2f, 0.45f},
                {0.45f, 0.4f},
                {0.4f, 0.05f},
                {0.12f, -0.02f},
                {0.35f, -0.15f},
                {0.3f, -0.42f},
                {0.08f, -0.35f},
                {0, -0.2f},
                {-0.08f, -0.35f},
                {-0.3f, -0.42f},
                {-0.35f, -0.15f},
                {-0.12f, -0.02f},
                {-0.4f, 0.05f},
                {-0.45f, 0.4f},
                {-0.2f, 0.45f}}),
           0.18f, 0.025f));
  return e;
}

// --- Colours ----------------------------------------------------------------------------------

float ToLinear(float c) {
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
glm::vec3 ToLinear(glm::vec3 srgb) {
  return {ToLinear(srgb.r), ToLinear(srgb.g), ToLinear(srgb.b)};
}

// CIE L*a*b* (D65) of a linear colour: distances there follow what the eye tells apart.
glm::vec3 Lab(glm::vec3 lin) {
  const glm::vec3 xyz(0.4124f * lin.r + 0.3576f * lin.g + 0.1805f * lin.b,
                      0.2126f * lin.r + 0.7152f * lin.g + 0.0722f * lin.b,
                      0.0193f * lin.r + 0.1192f * lin.g + 0.9505f * lin.b);
  auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
  const float fx = f(xyz.x / 0.9505f), fy = f(xyz.y), fz = f(xyz.z / 1.089f);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

glm::vec3 Hsv(float hueDeg, float s, float v) {
  const float h = std::fmod(hueDeg, 360.0f) / 60.0f, c = v * s,
              x = c * (1 - std::fabs(std::fmod(h, 2.0f) - 1));
  const glm::vec3 rgb = h < 1   ? glm::vec3(c, x, 0)
                        : h < 2 ? glm::vec3(x, c, 0)
                        : h < 3 ? glm::vec3(0, c, x)
                        : h < 4 ? glm::vec3(0, x, c)
                        : h < 5 ? glm::vec3(x, 0, c)
                                : glm::vec3(c, 0, x);
  return rgb + glm::vec3(v - c);
}

// The first colours are picked by hand (the early levels' items: red ball, blue cube, yellow
// star, ...); the rest are chosen one by one from a bright palette, each the one farthest from
// every colour already taken, so the catalogue stays spread however long it grows.
std::vector<glm::vec3> ItemColours(std::size_t count) {
  const std::vector<glm::vec3> picked = {
      {0.90f, 0.12f, 0.14f}, {0.15f, 0.40f, 0.95f}, {1.00f, 0.84f, 0.10f}, {1.00f, 0.45f, 0.70f},
      {1.00f, 0.55f, 0.10f}, {0.20f, 0.75f, 0.25f}, {0.58f, 0.30f, 0.90f}, {0.15f, 0.85f, 0.85f},
      {0.96f, 0.96f, 0.92f}, {0.60f, 0.36f, 0.18f}, {0.70f, 0.95f, 0.20f}, {0.00f, 0.55f, 0.55f},
      {0.85f, 0.10f, 0.60f}, {0.45f, 0.75f, 1.00f}, {0.85f, 0.70f, 0.50f}, {0.55f, 0.58f, 0.62f}};
  std::vector<glm::vec3> out, taken;
  for (std::size_t i = 0; i < std::min(count, picked.size()); ++i) {
    out.push_back(ToLinear(picked[i]));
    taken.push_back(Lab(out.back()));
  }
  std::vector<glm::vec3> pool, poolLab;
  for (int h = 0; h < 360; h += 5)
    for (float s : {0.35f, 0.5f, 0.65f, 0.8f, 0.95f})
      for (float v : {0.55f, 0.7f, 0.85f, 1.0f}) {
        const glm::vec3 lin = ToLinear(Hsv(static_cast<float>(h), s, v));
        const glm::vec3 lab = Lab(lin);
        if (lab.x < 40.0f) continue;  // nothing near black: the heap is lit softly
        pool.push_back(lin);
        poolLab.push_back(lab);
      }
  std::vector<float> nearest(pool.size(), 1e9f);
  auto account = [&](glm::vec3 lab) {
    for (std::size_t c = 0; c < pool.size(); ++c)
      nearest[c] = std::min(nearest[c], glm::length(poolLab[c] - lab));
  };
  for (glm::vec3 lab : taken) account(lab);
  while (out.size() < count) {
    const std::size_t best =
        static_cast<std::size_t>(std::max_element(nearest.begin(), nearest.end()) - nearest.begin());
    out.push_back(pool[best]);
    account(poolLab[best]);
  }
  return out;
}

}  // namespace

const std::vector<ItemDef>& ItemCatalog() {
  static const std::vector<ItemDef> catalogue = [] {
    std::vector<Entry> entries = Entries();
    const std::vector<glm::vec3> colours = ItemColours(entries.size());
    std::vector<ItemDef> out;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      out.push_back({std::move(entries[i].name), std::move(entries[i].shapeId), std::move(entries[i].build),
                     colours[i], entries[i].collider});
    }
    return out;
  }();
  return catalogue;
}

MeshData BuildItemMesh(int index) {
  const auto& items = ItemCatalog();
  if (index < 0 || static_cast<std::size_t>(index) >= items.size()) return {};
  MeshData m = items[static_cast<std::size_t>(index)].build();
  MeshBuilder::FitToCube(m, 1.0f);
  return m;
}

// --- Letters ----------------------------------------------------------------------------------

const std::vector<LetterDef>& LetterCatalog() {
  static const std::vector<LetterDef> letters = [] {
    std::vector<LetterDef> out;
    for (int i = 0; i < 36; ++i) {
      const char glyph = i < 26 ? static_cast<char>('A' + i) : static_cast<char>('0' + (i - 26));
      // Golden-angle hues: neighbours in the alphabet never share a colour family. Dark hues
      // (blue, violet) lose some saturation until they are as light as the rest.
      const float hue = std::fmod(12.0f + 137.508f * i, 360.0f);
      float s = 0.6f + 0.08f * (i % 3);
      while (s > 0.2f && Lab(ToLinear(Hsv(hue, s, 0.97f))).x < 55.0f) s -= 0.04f;
      out.push_back({glyph, ToLinear(Hsv(hue, s, 0.97f))});
    }
    return out;
  }();
  return letters;
}

glm::vec3 ToSrgb(glm::vec3 linear) {
  auto encode = [](float c) {
    c = std::clamp(c, 0.0f, 1.0f);
    return c <= 0.0031308f ? 12.92f * c : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
  };
  return {encode(linear.r), encode(linear.g), encode(linear.b)};
}

MeshData BuildLetterMesh() {
  return MeshBuilder::RoundedBox(glm::vec3(1.0f), 0.18f, 6);
}
