// Toys, tools, stationery and sport, drawn from level 51 on.
#include <cmath>

#include "engine/render/MeshBuilder.h"
#include "game/content/ItemRecipes.h"
#include "game/content/ItemShapes.h"

using namespace ItemShapes;
using namespace Paints;
using wh::MeshBuilder;
using wh::MeshData;

// Appends one recipe per toy, tool or other object to the caller's list, keeping the order of the
// calls below and leaving earlier entries alone. Each recipe pairs its colours with a stored
// builder that makes the mesh when it is called. Inside a builder, parts are shaped around their
// own origin, placed with At and joined by Combine. Loops produce the repeated pieces, and some
// derive the paint slot from the loop counter, so those accent lists must be long enough. Pieces
// are usually sunk slightly into each other, which hides the joins.
void AddToyboxItems(std::vector<ItemRecipe>& e) {
  using B = ItemShapes::Lean;
  // Colours and builder arrive by value and are moved into the entry, so temporaries at the call
  // sites are not copied again. The name is taken the same way.
  auto add = [&](std::string name, glm::vec3 colour, std::vector<glm::vec3> accents,
                 std::function<MeshData()> build) {
    e.push_back({std::move(name), colour, std::move(accents), std::move(build)});
  };
  // The shaft runs from y -0.4 to 0.1, entering the handle's base at 0.08, and the flat tip
  // overlaps the shaft's lower end by 0.02.
  add("screwdriver", {0.95f, 0.85f, 0.1f}, {kMetal, kInk}, [] {
    return Combine({{Round({{0, 0.5f}, {0.08f, 0.48f}, {0.1f, 0.3f}, {0.08f, 0.1f}, {0, 0.08f}}, 12), At({})},
                    {Rod(0.025f, 0.5f), At({0, -0.15f, 0}), 1},
                    {Box({0.06f, 0.08f, 0.015f}, 0.005f), At({0, -0.42f, 0}), 1},
                    {Ring(0.09f, 0.015f), At({0, 0.28f, 0}), 2}});
  });
  // The outline is a U opening upwards, drawn one unit wide and high. At's scale then brings the
  // jaw to 0.24 by 0.2 and leaves the thickness alone, so resize it there and not in the points.
  add("spanner", {0.6f, 0.65f, 0.72f}, {kRed}, [] {
    return Combine({{Box({0.09f, 0.7f, 0.07f}, 0.02f), At({})},
                    {B::Extrude(Fit({{-0.5f, -0.5f},
                                     {0.5f, -0.5f},
                                     {0.5f, 0.5f},
                                     {0.2f, 0.5f},
                                     {0.2f, 0.0f},
                                     {-0.2f, 0.0f},
                                     {-0.2f, 0.5f},
                                     {-0.5f, 0.5f}}),
                                0.07f, 0.01f),
                     At({0, 0.42f, 0}, {}, {0.24f, 0.2f, 1})},
                    {Disc(0.1f, 0.05f), At({0, -0.42f, 0}, {90, 0, 0})},
                    {Box({0.1f, 0.3f, 0.06f}, 0.02f), At({0, -0.1f, 0}), 1}});
  });
  add("hand saw", {0.9f, 0.2f, 0.15f}, {kMetal}, [] {
    return Combine(
        {{B::Extrude({{-0.5f, 0.06f}, {0.3f, 0.22f}, {0.3f, -0.16f}, {-0.5f, -0.06f}}, 0.03f, 0.005f),
          At({0.15f, 0, 0}), 1},
         {Rod(0.02f, 0.1f), At({-0.25f, 0.03f, 0}, {90, 0, 0})},
         {B::Extrude(Fit({{0, 0}, {0.3f, 0}, {0.3f, 0.4f}, {0, 0.4f}}), 0.08f, 0.02f),
          At({-0.38f, 0.03f, 0}, {}, {0.24f, 0.28f, 1})}});
  });
  add("garden trowel", {0.3f, 0.7f, 0.3f}, {kMetal}, [] {
    return Combine(
        {{Scaled(B::Extrude(B::Drop(24), 0.03f), {0.5f, 0.6f, 1}), At({0, -0.2f, 0}, {0, 0, 180}), 1},
         {Rod(0.02f, 0.2f), At({0, 0.15f, 0}), 1},
         {Pill(0.05f, 0.3f), At({0, 0.36f, 0})}});
  });
  // Torus and disc lie flat by default, so both are tipped 90 degrees about x to face the front.
  // The glass has radius 0.2 and the rim's inner edge is at 0.22 - 0.04 = 0.18, which buries the
  // glass edge in the rim.
  add("magnifying glass", {0.15f, 0.2f, 0.4f}, {kGlass}, [] {
    return Combine({{B::Torus(0.22f, 0.04f, 24, 8), At({0, 0.18f, 0}, {90, 0, 0})},
                    {Disc(0.2f, 0.03f), At({0, 0.18f, 0}, {90, 0, 0}), 1},
                    {Pill(0.045f, 0.4f), At({0.16f, -0.28f, 0}, {0, 0, 30})}});
  });
  // Polygons are extruded along z and must be tipped to sit across the upright shaft. The nut has
  // no hole: the 0.08 radius shaft simply passes through the solid.
  add("nut and bolt", {0.7f, 0.72f, 0.78f}, {{0.5f, 0.52f, 0.58f}}, [] {
    return Combine({{B::Extrude(B::RegularPolygon(6, 0.2f), 0.12f, 0.01f), At({0, 0.36f, 0}, {90, 0, 0})},
                    {Rod(0.08f, 0.7f), At({0, 0.0f, 0}), 1},
                    {B::Extrude(B::RegularPolygon(6, 0.16f), 0.1f, 0.01f), At({0, -0.15f, 0}, {90, 0, 0})}});
  });
  add("axe", {0.7f, 0.4f, 0.2f}, {kMetal}, [] {
    return Combine(
        {{Pill(0.04f, 1.0f), At({})},
         {B::Extrude({{-0.05f, 0.1f}, {0.2f, 0.2f}, {0.25f, -0.15f}, {-0.05f, -0.05f}}, 0.05f, 0.01f),
          At({0.05f, 0.32f, 0}), 1}});
  });
  // Neighbouring parts overlap along y: the blade ends at -0.16 and the shaft starts at -0.18,
  // then the shaft ends at 0.42, just inside the grip that starts at 0.415.
  add("spade", {0.3f, 0.3f, 0.35f}, {kWood, kInk}, [] {
    return Combine({{Box({0.3f, 0.34f, 0.03f}, 0.015f), At({0, -0.33f, 0})},
                    {Rod(0.03f, 0.6f), At({0, 0.12f, 0}), 1},
                    {Box({0.2f, 0.05f, 0.05f}, 0.02f), At({0, 0.44f, 0}), 2}});
  });
  // The tape starts at x 0.05, inside the case, whose half-width at that height is about 0.13. Its
  // hook is centred on the tape's far end, 0.3 + 0.25 = 0.55.
  add("tape measure", {0.95f, 0.8f, 0.05f}, {kInk, kMetal}, [] {
    return Combine({{Disc(0.3f, 0.18f), At({}, {90, 0, 0})},
                    {Disc(0.15f, 0.19f), At({}, {90, 0, 0}), 1},
                    {Box({0.5f, 0.06f, 0.01f}, 0.0f), At({0.3f, -0.27f, 0.0f}), 0},
                    {Box({0.02f, 0.07f, 0.08f}, 0.005f), At({0.55f, -0.25f, 0}), 2}});
  });
  // The vial is centred on the front face at z 0.04, so half of it stands out of the body.
  add("spirit level", {0.2f, 0.85f, 0.7f}, {{0.85f, 1.0f, 0.4f}, kInk}, [] {
    return Combine({{Box({1.0f, 0.14f, 0.08f}, 0.02f), At({})},
                    {Scaled(Pill(0.035f, 0.16f), {1, 1, 1}), At({0, 0, 0.04f}, {0, 0, 90}), 1},
                    {Box({0.08f, 0.145f, 0.085f}, 0.01f), At({-0.46f, 0, 0}), 2},
                    {Box({0.08f, 0.145f, 0.085f}, 0.01f), At({0.46f, 0, 0}), 2}});
  });
  add("wooden mallet", {0.85f, 0.7f, 0.45f}, {{0.55f, 0.35f, 0.2f}}, [] {
    return Combine(
        {{Disc(0.16f, 0.46f), At({0, 0.32f, 0}, {0, 0, 90})}, {Rod(0.04f, 0.7f), At({0, -0.15f, 0}), 1}});
  });
  add("ladder", {0.9f, 0.55f, 0.15f}, {kMetal}, [] {
    std::vector<Part> p = {{Box({0.07f, 1, 0.07f}, 0.02f), At({-0.3f, 0, 0})},
                           {Box({0.07f, 1, 0.07f}, 0.02f), At({0.3f, 0, 0})}};
    // Rungs are 0.6 long, reaching from one rail's centre line to the other's, so their ends are
    // hidden inside the rails. The heights run evenly from -0.38 to 0.38.
    for (int i = 0; i < 5; ++i)
      p.push_back({Rod(0.025f, 0.6f), At({0, -0.38f + 0.19f * i, 0}, {0, 0, 90}), 1});
    return Combine(p);
  });
  // The tip's lower edge is at -0.05 + 0.3 = 0.25 with radius 0.09, exactly the top edge of the
  // wax body. Changing the body's height or radius means changing the tip too.
  add("crayon", {0.25f, 0.4f, 0.95f}, {kWhite}, [] {
    return Combine({{Disc(0.09f, 0.7f), At({0, -0.1f, 0})},
                    {Disc(0.095f, 0.5f), At({0, -0.12f, 0}), 1},
                    {Turn({{{0, 0.1f}, {0.05f, 0.08f}},
                           {{0.05f, 0.08f}, {0.09f, -0.05f}},
                           {{0.09f, -0.05f}, {0, -0.05f}}},
                          16),
                     At({0, 0.3f, 0})}});
  });
  add("school ruler", {0.95f, 0.9f, 0.4f}, {kInk}, [] {
    std::vector<Part> p = {{Box({1.0f, 0.18f, 0.07f}, 0.01f), At({})}};
    // Nine marks run from x -0.4 to 0.4, with even ones long and odd ones short. They are 0.075
    // deep against the ruler's 0.07, so each shows on both faces.
    for (int i = 0; i < 9; ++i)
      p.push_back({Box({0.012f, i % 2 ? 0.04f : 0.07f, 0.075f}, 0.0f), At({-0.4f + 0.1f * i, 0.06f, 0}), 1});
    return Combine(p);
  });
  // The half turn about x points the spike down. Its wide end comes to y 0.05, which is the
  // underside of the disc.
  add("push pin", {0.9f, 0.1f, 0.5f}, {kMetal}, [] {
    return Combine({{Disc(0.3f, 0.1f), At({0, 0.1f, 0})},
                    {Round({{0, 0.4f}, {0.12f, 0.38f}, {0.1f, 0.3f}, {0.14f, 0.16f}, {0, 0.14f}}), At({})},
                    {Spike(0.03f, 0.5f), At({0, -0.2f, 0}, {180, 0, 0}), 1}});
  });
  add("felt-tip pen", {0.1f, 0.75f, 0.45f}, {kWhite}, [] {
    return Combine({{Disc(0.08f, 0.6f), At({0, -0.15f, 0}), 1},
                    {Pill(0.085f, 0.4f), At({0, 0.28f, 0})},
                    {Box({0.03f, 0.26f, 0.04f}, 0.01f), At({0.09f, 0.28f, 0})},
                    {Spike(0.05f, 0.1f), At({0, -0.51f, 0}, {180, 0, 0})}});
  });
  // Flap and seal are layered forwards. The box front is at z 0.02, the flap reaches 0.035 and the
  // seal 0.05, so each part sinks into the one behind and still shows.
  add("envelope", {0.98f, 0.9f, 0.75f}, {kRed}, [] {
    return Combine({{Box({1.0f, 0.64f, 0.04f}, 0.01f), At({})},
                    {B::Extrude({{-0.5f, 0.3f}, {0.5f, 0.3f}, {0, -0.05f}}, 0.02f), At({0, 0.01f, 0.025f})},
                    {Disc(0.07f, 0.02f), At({0, -0.02f, 0.04f}, {90, 0, 0}), 1}});
  });
  // Arm and base are kept 0.08 apart so the jaws look open. The hinge disc, with radius 0.06,
  // reaches into both of them at the left end and joins them.
  add("stapler", {0.85f, 0.15f, 0.25f}, {kInk, kMetal}, [] {
    return Combine({{Box({1.0f, 0.12f, 0.26f}, 0.05f), At({0, 0.09f, 0})},
                    {Box({1.0f, 0.06f, 0.3f}, 0.03f), At({0.0f, -0.08f, 0}), 1},
                    {Disc(0.06f, 0.28f), At({-0.44f, 0.0f, 0}, {90, 0, 0}), 2}});
  });
  // The hoop's inner edge is 0.36 - 0.02 = 0.34, which leaves 0.02 between it and the ball. The
  // post runs from the ball's lowest point at y -0.2 down into the base.
  add("globe", {0.2f, 0.55f, 0.9f}, {kLeaf, kGold, kWood}, [] {
    std::vector<Part> p = {
        {Ball(0.32f), At({0, 0.12f, 0})},
        {Scaled(B::Torus(0.36f, 0.02f, 24, 6), {1, 1, 1}), At({0, 0.12f, 0}, {90, 0, 20}), 2},
        {Rod(0.03f, 0.2f), At({0, -0.3f, 0}), 2},
        {Disc(0.22f, 0.06f), At({0, -0.42f, 0}), 3}};
    for (int i = 0; i < 4; ++i)
      p.push_back({Scaled(Bead(0.12f), {1, 0.7f, 0.5f}),
                   At({0, 0.12f, 0}, {0, 90.0f * i + 20, 25.0f * (i % 2)}) * At({0, 0.05f, 0.25f}), 1});
    return Combine(p);
  });
  // The arc covers 20 to 340 degrees, and joining its ends with a straight edge cuts a flat side
  // into the oval.
  add("paint palette", {0.85f, 0.68f, 0.45f}, {kRed, {0.2f, 0.5f, 1.0f}, {1.0f, 0.85f, 0.1f}, kLeaf}, [] {
    std::vector<Part> p = {
        {B::Extrude(Fit(ArcPoints({0, 0}, {0.5f, 0.38f}, 20, 340, 24)), 0.05f, 0.015f), At({}, {90, 0, 0})}};
    // Slot 1 + i gives each blob its own accent, so the loop count and the four accents must
    // change together.
    for (int i = 0; i < 4; ++i)
      p.push_back({Scaled(Bead(0.07f), {1, 0.4f, 1}),
                   At({-0.15f + 0.12f * std::cos(i * 1.4f), 0.03f, 0.12f * std::sin(i * 1.4f) - 0.05f}),
                   1 + i});
    return Combine(p);
  });
  // The ink's profile is a smaller copy nested in the glass one, for example 0.29 against 0.32
  // near the base. Keep it smaller at each height or the ink will break through the glass.
  add("ink pot", {0.2f, 0.15f, 0.45f}, {kGlass, kInk}, [] {
    return Combine(
        {{Round({{0, 0.1f}, {0.14f, 0.08f}, {0.3f, -0.05f}, {0.32f, -0.3f}, {0, -0.32f}}), At({}), 1},
         {Round({{0, 0.0f}, {0.26f, -0.06f}, {0.29f, -0.29f}, {0, -0.3f}}), At({})},
         {Disc(0.12f, 0.1f), At({0, 0.1f, 0}), 2},
         {Scaled(B::Extrude(B::Leaf(16), 0.02f), {0.2f, 0.7f, 1}), At({0.05f, 0.3f, 0}, {0, 0, -15}), 1}});
  });
  add("kettlebell", {0.25f, 0.3f, 0.25f}, {kWhite}, [] {
    return Combine({{Scaled(Ball(0.34f), {1, 0.9f, 1}), At({0, -0.15f, 0})},
                    {Scaled(B::Torus(0.2f, 0.06f, 20, 8), {1, 1.2f, 1}), At({0, 0.22f, 0}, {90, 0, 0})},
                    {Disc(0.1f, 0.02f), At({0, -0.1f, 0.33f}, {90, 0, 0}), 1}});
  });
  // The star reaches 0.045 forwards against the disc's 0.03, so it stands on the face; its unit
  // radius is scaled to 0.14. One ribbon sits 0.01 further back so their faces do not share a
  // plane where they meet at the top.
  add("gold medal", {1.0f, 0.8f, 0.05f}, {{0.2f, 0.35f, 0.9f}, kRed}, [] {
    return Combine(
        {{Disc(0.25f, 0.06f), At({0, -0.22f, 0}, {90, 0, 0})},
         {B::Extrude(B::Star(5, 0.4f, 1.0f), 0.02f), At({0, -0.22f, 0.035f}, {}, {0.14f, 0.14f, 1}), 2},
         {Box({0.12f, 0.6f, 0.02f}, 0.005f), At({-0.1f, 0.22f, 0}, {0, 0, -18}), 1},
         {Box({0.12f, 0.6f, 0.02f}, 0.005f), At({0.1f, 0.22f, -0.01f}, {0, 0, 18}), 1}});
  });
  // In the cork, the arc from 90 to 180 degrees is the lower quarter, running from radius 0.12 at
  // y -0.22 to the axis at -0.36.
  add("shuttlecock", {0.97f, 0.97f, 0.95f}, {kRed}, [] {
    return Combine(
        {{Turn({{{0, 0.5f}, {0.28f, 0.5f}}, {{0.28f, 0.5f}, {0.1f, -0.2f}}, {{0.1f, -0.2f}, {0, -0.2f}}}, 16),
          At({})},
         {Turn({Arc({0, -0.22f}, {0.12f, 0.14f}, 90, 180, 6),
                {{0, -0.36f}, {0, -0.22f}},
                {{0, -0.22f}, {0.12f, -0.22f}}},
               16),
          At({}), 1},
         {Ring(0.2f, 0.015f), At({0, 0.25f, 0}), 1}});
  });
  // The ball's lowest point is 0.28 - 0.2 = 0.08 and the tee's top is at 0.1, so the ball rests
  // 0.02 into it. The last run narrows to the axis, which makes the point.
  add("golf ball on a tee", {0.98f, 0.98f, 1.0f}, {{0.95f, 0.3f, 0.6f}}, [] {
    return Combine({{Ball(0.2f), At({0, 0.28f, 0})},
                    {Turn({{{0, 0.1f}, {0.1f, 0.1f}},
                           {{0.1f, 0.1f}, {0.04f, 0.0f}},
                           {{0.04f, 0.0f}, {0.03f, -0.35f}},
                           {{0.03f, -0.35f}, {0, -0.5f}}},
                          12),
                     At({}), 1}});
  });
  add("baseball bat", {0.85f, 0.6f, 0.3f}, {kInk}, [] {
    return Combine(
        {{Round({{0, 0.5f}, {0.1f, 0.48f}, {0.11f, 0.2f}, {0.05f, -0.2f}, {0.035f, -0.42f}, {0, -0.43f}}, 14),
          At({})},
         {Disc(0.06f, 0.06f), At({0, -0.45f, 0}), 1},
         {Disc(0.04f, 0.2f), At({0, -0.3f, 0}), 1}});
  });
  // The pill is flattened to a half-thickness of 0.14 * 0.2 = 0.028 to make a thin deck with
  // rounded ends.
  add("skateboard", {0.55f, 0.2f, 0.85f}, {{1.0f, 0.9f, 0.3f}, kMetal}, [] {
    std::vector<Part> p = {{Scaled(Pill(0.14f, 1.0f), {1, 1, 0.2f}), At({0, 0.05f, 0}, {90, 0, 90})}};
    // Two axle positions with two wheels each make four wheels. The axle reaches z 0.12 and a
    // wheel starts at 0.105, so they overlap by 0.015.
    for (float x : {-0.32f, 0.32f}) {
      p.push_back({Box({0.06f, 0.06f, 0.24f}, 0.01f), At({x, -0.02f, 0}), 2});
      for (float z : {-0.13f, 0.13f}) p.push_back({Disc(0.05f, 0.05f), At({x, -0.06f, z}, {90, 0, 0}), 1});
    }
    return Combine(p);
  });
  add("referee whistle", {0.95f, 0.3f, 0.05f}, {kInk}, [] {
    return Combine({{Disc(0.24f, 0.28f), At({-0.1f, 0, 0}, {90, 0, 0})},
                    {Box({0.5f, 0.2f, 0.28f}, 0.04f), At({0.2f, 0.12f, 0})},
                    {Ring(0.08f, 0.02f), At({-0.26f, 0.22f, 0}, {90, 0, 0}), 1}});
  });
  add("dart", {0.9f, 0.1f, 0.1f}, {kMetal, kInk}, [] {
    std::vector<Part> p = {
        {Spike(0.015f, 0.3f), At({0, -0.38f, 0}, {180, 0, 0}), 1},
        {Round({{0, -0.05f}, {0.05f, -0.08f}, {0.06f, -0.2f}, {0, -0.24f}}, 12), At({}), 2},
        {Rod(0.015f, 0.3f), At({0, 0.1f, 0}), 2}};
    // Each flight's inner edge lies on the axis, so turning it about y keeps it attached, with
    // that edge hidden in the shaft. Three turns of 120 degrees space them evenly.
    for (int i = 0; i < 3; ++i)
      p.push_back({B::Extrude({{0, 0}, {0.15f, 0.05f}, {0.12f, 0.25f}, {0, 0.25f}}, 0.01f),
                   At({0, 0.2f, 0}, {0, 120.0f * i, 0})});
    return Combine(p);
  });
  add("rugby ball", {0.6f, 0.3f, 0.15f}, {kWhite}, [] {
    Run r;
    // u goes from 1 to -1 over eleven points, so the radius is 0 at both ends and 0.3 in the
    // middle. At i = 2, u is 0.6 and the radius about 0.23. The power of 0.6 gives more pointed
    // ends than the 0.5 of an ellipse. The max keeps rounding from passing pow a negative base,
    // which would yield NaN.
    for (int i = 0; i <= 10; ++i) {
      const float u = 1 - 2.0f * i / 10;
      r.push_back({0.3f * std::pow(std::max(0.0f, 1 - u * u), 0.6f), 0.5f * u});
    }
    return Combine(
        {{Turn({r}, 20), At({}, {0, 0, 90})}, {Box({0.2f, 0.02f, 0.04f}, 0.005f), At({0, 0.3f, 0}), 1}});
  });
  // The rubber is one disc, narrower but 0.02 thicker than the wood, so it shows on both faces and
  // leaves a wooden edge around it.
  add("table tennis bat", {0.85f, 0.1f, 0.15f}, {kWood, kInk}, [] {
    return Combine({{Disc(0.32f, 0.04f), At({0, 0.16f, 0}, {90, 0, 0})},
                    {Disc(0.3f, 0.06f), At({0, 0.16f, 0}, {90, 0, 0}), 2},
                    {Box({0.09f, 0.36f, 0.07f}, 0.03f), At({0, -0.3f, 0}), 1},
                    {Bead(0.06f), At({0.25f, -0.3f, 0.06f}), 0}});
  });
  // The last run climbs from the lip at y -0.08 to -0.02 at the centre, which hollows the
  // underside.
  add("flying disc", {0.1f, 0.85f, 0.95f}, {kWhite}, [] {
    return Combine({{Turn({Arc({0, -0.02f}, {0.5f, 0.1f}, 0, 90, 6),
                           {{0.5f, -0.02f}, {0.46f, -0.08f}},
                           {{0.46f, -0.08f}, {0, -0.02f}}},
                          28),
                     At({})},
                    {Ring(0.3f, 0.015f), At({0, 0.06f, 0}), 1}});
  });
  // The boiler starts at x -0.1 and the cab ends at -0.12, so they overlap by 0.02 and show no
  // gap.
  add("toy train", {0.15f, 0.6f, 0.2f}, {kRed, kInk, kGold}, [] {
    std::vector<Part> p = {{Disc(0.18f, 0.5f), At({0.15f, 0.0f, 0}, {0, 0, 90})},
                           {Box({0.36f, 0.44f, 0.36f}, 0.04f), At({-0.3f, 0.08f, 0})},
                           {Box({0.44f, 0.06f, 0.42f}, 0.02f), At({-0.3f, 0.32f, 0}), 1},
                           {Disc(0.06f, 0.2f), At({0.3f, 0.25f, 0}), 2},
                           {Box({1.0f, 0.08f, 0.34f}, 0.02f), At({0, -0.18f, 0}), 1}};
    // Three positions along x and two sides give six wheels. Their inner faces are at z 0.155,
    // just inside the chassis edge at 0.17.
    for (float x : {-0.32f, 0.0f, 0.3f})
      for (float z : {-0.18f, 0.18f}) p.push_back({Disc(0.1f, 0.05f), At({x, -0.24f, z}, {90, 0, 0}), 3});
    return Combine(p);
  });
  add("xylophone", {0.3f, 0.3f, 0.7f},
      {kRed, {1.0f, 0.6f, 0.1f}, {1.0f, 0.9f, 0.2f}, kLeaf, {0.2f, 0.7f, 1.0f}}, [] {
        std::vector<Part> p = {{Box({1.0f, 0.08f, 0.06f}, 0.02f), At({0, 0, 0.2f})},
                               {Box({1.0f, 0.08f, 0.06f}, 0.02f), At({0, 0, -0.16f})}};
        // Bars shorten from 0.52 to 0.32 and take slots 1 to 5, one for each accent. They are
        // centred at z 0.02, midway between the rails. The shortest reaches 0.18 against a rail
        // edge at 0.17, so one more step of shortening would leave a bar unsupported.
        for (int i = 0; i < 5; ++i)
          p.push_back(
              {Box({0.16f, 0.06f, 0.52f - 0.05f * i}, 0.02f), At({-0.38f + 0.19f * i, 0.07f, 0.02f}), 1 + i});
        return Combine(p);
      });
  add("pinwheel", {0.95f, 0.2f, 0.5f}, {kWood, {0.2f, 0.7f, 1.0f}, {1.0f, 0.85f, 0.1f}}, [] {
    std::vector<Part> p = {{Rod(0.02f, 0.6f), At({0, -0.2f, 0}), 1}, {Bead(0.04f), At({0, 0.2f, 0.04f}), 3}};
    // The blades share the corner at the hub and turn about it by 90 degrees each. Moving each one
    // 0.004 forwards keeps their faces out of a common plane where they meet.
    for (int i = 0; i < 4; ++i)
      p.push_back({B::Extrude({{0, 0}, {0.3f, 0}, {0.3f, 0.3f}}, 0.02f),
                   At({0, 0.2f, 0.01f + 0.004f * i}, {0, 0, 90.0f * i}), i % 2 ? 2 : 0});
    return Combine(p);
  });
  // The profile narrows to 0.13 at y 0.1 between the head and the body, and that pinch forms the
  // neck.
  add("nesting doll", {0.9f, 0.2f, 0.2f}, {{1.0f, 0.85f, 0.7f}, kInk, {1.0f, 0.85f, 0.2f}}, [] {
    return Combine({{Round({{0, 0.5f},
                            {0.16f, 0.44f},
                            {0.17f, 0.2f},
                            {0.13f, 0.1f},
                            {0.26f, -0.2f},
                            {0.24f, -0.48f},
                            {0, -0.5f}}),
                     At({})},
                    {Scaled(Disc(0.1f, 0.05f), {1, 1, 1.2f}), At({0, 0.3f, 0.13f}, {80, 0, 0}), 1},
                    {Bead(0.015f), At({-0.04f, 0.32f, 0.17f}), 2},
                    {Bead(0.015f), At({0.04f, 0.32f, 0.17f}), 2},
                    {Scaled(Bead(0.08f), {1, 1, 0.4f}), At({0, -0.2f, 0.23f}), 3}});
  });
  add("chess rook", {0.2f, 0.2f, 0.25f}, {kWhite}, [] {
    std::vector<Part> p = {{Turn({{{0, 0.3f}, {0.2f, 0.3f}},
                                  {{0.2f, 0.3f}, {0.2f, 0.2f}},
                                  {{0.2f, 0.2f}, {0.13f, 0.15f}},
                                  {{0.13f, 0.15f}, {0.16f, -0.3f}},
                                  {{0.16f, -0.3f}, {0.26f, -0.4f}},
                                  {{0.26f, -0.4f}, {0.26f, -0.5f}},
                                  {{0.26f, -0.5f}, {0, -0.5f}}},
                                 20),
                            At({})},
                           {Ring(0.2f, 0.02f), At({0, -0.38f, 0}), 1}};
    // The battlements start at y 0.28, sunk 0.02 into the top at 0.3. Their outer faces reach 0.14
    // + 0.05 = 0.19, inside the tower's 0.2 radius.
    for (int i = 0; i < 4; ++i)
      p.push_back({Box({0.1f, 0.12f, 0.1f}, 0.02f), At({}, {0, 90.0f * i, 0}) * At({0.14f, 0.34f, 0})});
    return Combine(p);
  });
  add("baby rattle", {0.5f, 0.8f, 1.0f}, {kWhite, {1.0f, 0.6f, 0.8f}}, [] {
    return Combine({{Ball(0.24f), At({0, 0.22f, 0})},
                    {Ring(0.24f, 0.03f), At({0, 0.22f, 0}, {90, 0, 0}), 2},
                    {Pill(0.05f, 0.5f), At({0, -0.2f, 0}), 1},
                    {Bead(0.08f), At({0, -0.44f, 0}), 2}});
  });
  // One box passes through the fuselage to form both wings, so the two sides match whatever its
  // size.
  add("toy aeroplane", {0.95f, 0.6f, 0.1f}, {kWhite, kGlass}, [] {
    return Combine({{Pill(0.1f, 1.0f), At({}, {0, 0, 90})},
                    {Box({0.22f, 0.04f, 0.9f}, 0.02f), At({0.05f, 0, 0}), 1},
                    {Box({0.12f, 0.03f, 0.34f}, 0.01f), At({-0.42f, 0.02f, 0}), 1},
                    {Box({0.12f, 0.2f, 0.03f}, 0.01f), At({-0.42f, 0.1f, 0}), 0},
                    {Scaled(Bead(0.07f), {1.4f, 1, 1}), At({0.25f, 0.08f, 0}), 2}});
  });
  // The spline's first and last points repeat the ends of the straight runs beside it, which keeps
  // the flare joined to them. Turning 90 degrees about z sends the top of the profile to negative
  // x, so the bell faces left and the mouthpiece disc sits at x 0.38.
  add("trumpet", {0.95f, 0.75f, 0.25f}, {kMetal}, [] {
    return Combine({{Turn({{{0, 0.5f}, {0.22f, 0.5f}},
                           Spline({{0.22f, 0.5f}, {0.1f, 0.35f}, {0.05f, 0.15f}, {0.04f, -0.4f}}),
                           {{0.04f, -0.4f}, {0, -0.4f}}},
                          20),
                     At({}, {0, 0, 90})},
                    {Scaled(B::Torus(0.12f, 0.03f, 18, 6), {1, 1, 1}), At({-0.05f, -0.12f, 0}, {90, 0, 0})},
                    {Rod(0.025f, 0.14f), At({-0.05f, 0.06f, 0}), 1},
                    {Rod(0.025f, 0.14f), At({-0.15f, 0.06f, 0}), 1},
                    {Disc(0.06f, 0.05f), At({0.38f, 0, 0}, {0, 0, 90}), 1}});
  });
  // Depths grow from body to sound hole to bridge, with fronts at 0.05, 0.055 and 0.065, so each
  // shows above the last. The hole sits where the two body discs overlap.
  add("guitar", {0.85f, 0.45f, 0.1f}, {kInk, kWhite}, [] {
    return Combine({{Disc(0.22f, 0.1f), At({0, -0.28f, 0}, {90, 0, 0})},
                    {Disc(0.17f, 0.1f), At({0, -0.02f, 0}, {90, 0, 0})},
                    {Disc(0.06f, 0.11f), At({0, -0.12f, 0}, {90, 0, 0}), 1},
                    {Box({0.07f, 0.45f, 0.04f}, 0.01f), At({0, 0.3f, 0}), 1},
                    {Box({0.1f, 0.12f, 0.05f}, 0.02f), At({0, 0.5f, 0}), 1},
                    {Box({0.1f, 0.02f, 0.02f}, 0.0f), At({0, -0.36f, 0.055f}), 2}});
  });
  add("maracas", {0.3f, 0.9f, 0.5f}, {kRed, {1.0f, 0.85f, 0.1f}}, [] {
    return Combine({{Scaled(Ball(0.2f), {1, 1.2f, 1}), At({-0.2f, 0.22f, 0})},
                    {Rod(0.035f, 0.4f), At({-0.2f, -0.15f, 0}), 1},
                    {Scaled(Ball(0.2f), {1, 1.2f, 1}), At({0.22f, 0.12f, 0.1f}, {0, 0, -30}), 2},
                    {Rod(0.035f, 0.4f), At({0.35f, -0.2f, 0.1f}, {0, 0, -30}), 1}});
  });
  add("magic wand", {0.6f, 0.2f, 0.9f}, {{1.0f, 0.85f, 0.2f}, kWhite}, [] {
    return Combine(
        {{Rod(0.03f, 0.75f), At({0, -0.2f, 0})},
         {Ring(0.032f, 0.008f), At({0, -0.4f, 0}), 2},
         {B::Extrude(B::Star(5, 0.2f, 0.5f), 0.08f, 0.02f), At({0, 0.32f, 0}, {}, {0.42f, 0.42f, 1}), 1}});
  });
  add("king's crown", {1.0f, 0.75f, 0.2f}, {kRed, {0.2f, 0.5f, 0.95f}}, [] {
    std::vector<Part> p = {{Disc(0.4f, 0.25f), At({0, -0.1f, 0})},
                           {Disc(0.37f, 0.27f), At({0, -0.1f, 0}), 1}};
    // Replaces the second part's placement, so the lining must stay at index 1. Scaled to a height
    // of 0.27 * 0.9 = 0.243, its top reaches about 0.07 and shows above the band, which ends at
    // 0.025.
    p[1].where = At({0, -0.05f, 0}, {}, {1, 0.9f, 1});
    // A spike and its jewel share the same turn and distance so that they stay lined up. The tip
    // is at 0.15 + 0.14 = 0.29 and the jewel is centred at 0.3, while 1 + i % 2 alternates the two
    // accents.
    for (int i = 0; i < 6; ++i) {
      p.push_back({Spike(0.1f, 0.28f), At({}, {0, 60.0f * i, 0}) * At({0.36f, 0.15f, 0})});
      p.push_back({Bead(0.04f), At({}, {0, 60.0f * i, 0}) * At({0.36f, 0.3f, 0}), 1 + i % 2});
    }
    return Combine(p);
  });
  // The arms are 0.6 long and centred at z -0.3, so they run straight back from the lens plane.
  // The 0.1 wide bridge covers the 0.03 gap between the frames.
  add("sunglasses", {0.1f, 0.1f, 0.12f}, {{0.95f, 0.3f, 0.55f}}, [] {
    return Combine({{Disc(0.2f, 0.05f), At({-0.24f, 0, 0}, {90, 0, 0})},
                    {Disc(0.2f, 0.05f), At({0.24f, 0, 0}, {90, 0, 0})},
                    {B::Torus(0.2f, 0.025f, 20, 6), At({-0.24f, 0, 0}, {90, 0, 0}), 1},
                    {B::Torus(0.2f, 0.025f, 20, 6), At({0.24f, 0, 0}, {90, 0, 0}), 1},
                    {Box({0.1f, 0.03f, 0.03f}, 0.01f), At({0, 0.08f, 0}), 1},
                    {Box({0.03f, 0.03f, 0.6f}, 0.01f), At({-0.45f, 0.06f, -0.3f}), 1},
                    {Box({0.03f, 0.03f, 0.6f}, 0.01f), At({0.45f, 0.06f, -0.3f}), 1}});
  });
  add("swim ring", {0.98f, 0.98f, 0.98f}, {kRed}, [] {
    std::vector<Part> p;
    // Each ball is stretched to 0.16 * 1.5 = 0.24 along the ring, while centres are about 0.25
    // apart, so neighbours overlap well. An even count is needed for the colours to alternate
    // where the ring closes.
    for (int i = 0; i < 8; ++i)
      p.push_back({Scaled(Ball(0.16f), {1, 1, 1.5f}), At({}, {0, 45.0f * i, 0}) * At({0.33f, 0, 0}), i % 2});
    return Combine(p);
  });
  // The keep's base is at -0.2 + 0.05 = -0.15, exactly the top of the block, and the flagpole
  // starts just inside the keep's top at 0.25.
  add("sandcastle", {0.95f, 0.85f, 0.55f}, {kRed, kWood}, [] {
    std::vector<Part> p = {
        {Box({0.7f, 0.3f, 0.5f}, 0.03f), At({0, -0.3f, 0})},
        {Turn({{{0, 0.2f}, {0.15f, 0.2f}}, {{0.15f, 0.2f}, {0.2f, -0.2f}}, {{0.2f, -0.2f}, {0, -0.2f}}}, 16),
         At({0, 0.05f, 0})},
        {Rod(0.012f, 0.25f), At({0, 0.37f, 0}), 2},
        {B::Extrude({{0, 0}, {0.14f, 0.05f}, {0, 0.1f}}, 0.01f), At({0, 0.38f, 0}), 1}};
    // The two side towers mirror each other in x. Their bases at y -0.16 sink 0.01 into the block,
    // so no gap shows beneath them.
    for (float x : {-0.3f, 0.3f})
      p.push_back({Turn({{{0, 0.12f}, {0.1f, 0.12f}},
                         {{0.1f, 0.12f}, {0.13f, -0.12f}},
                         {{0.13f, -0.12f}, {0, -0.12f}}},
                        14),
                   At({x, -0.04f, 0.1f})});
    return Combine(p);
  });
}
