// Household things, drawn from level 51 on.
#include <cmath>

#include "engine/render/MeshBuilder.h"
#include "game/content/ItemRecipes.h"
#include "game/content/ItemShapes.h"

using namespace ItemShapes;
using namespace Paints;
using wh::MeshBuilder;
using wh::MeshData;

// Appends household recipes to the caller's list, each with a name, a main colour, accent colours
// and a callback that builds the mesh. No geometry is made here: a shape is computed when its
// stored callback runs. Inside a callback, parts are placed around the origin with y up and merged
// by Combine or Vessel. A part's trailing number is its paint: left out or 0 means the main
// colour, and n means accent n, so the highest number in a recipe must not exceed its accent
// count.
void AddHouseholdItems(std::vector<ItemRecipe>& e) {
  using B = ItemShapes::Lean;
  // Takes its arguments by value so they can be moved into the list. The build callbacks capture
  // nothing, which lets them be called long after this function has returned.
  auto add = [&](std::string name, glm::vec3 colour, std::vector<glm::vec3> accents,
                 std::function<MeshData()> build) {
    // The braces fill ItemRecipe by position, so this order has to follow its fields. Entries keep
    // the order of the calls below, and a repeated name is not detected.
    e.push_back({std::move(name), colour, std::move(accents), std::move(build)});
  };
  add("cup and saucer", {0.95f, 0.95f, 0.85f}, {{0.4f, 0.7f, 0.9f}, {0.4f, 0.22f, 0.1f}}, [] {
    // Profile points are radius and height, running from the top down. Starting and ending at
    // radius 0 closes the solid on its axis.
    return Combine({{Round({{0, 0.2f}, {0.28f, 0.2f}, {0.26f, 0.0f}, {0.16f, -0.16f}, {0, -0.18f}}), At({})},
                    Handle({0.28f, 0.05f, 0}, 0.09f, 0),
                    {Disc(0.25f, 0.02f), At({0, 0.19f, 0}), 2},
                    {Disc(0.46f, 0.05f), At({0, -0.2f, 0}), 1}});
  });
  add("kettle", {0.85f, 0.85f, 0.9f}, {kInk, {0.9f, 0.3f, 0.2f}}, [] {
    // The torus lies flat until the 90 degree turn about x stands it up as a grip. Scaled works on
    // the mesh before that turn, so 0.8 on y thins the band front to back and leaves the arch
    // height alone.
    return Combine({{Round({{0, 0.25f}, {0.22f, 0.24f}, {0.34f, 0.0f}, {0.36f, -0.3f}, {0, -0.32f}}), At({})},
                    {Bead(0.06f), At({0, 0.28f, 0}), 1},
                    {Scaled(B::Torus(0.2f, 0.04f, 18, 6), {1, 0.8f, 1}), At({0, 0.3f, 0}, {90, 0, 0}), 2},
                    {MeshBuilder::Cylinder(0.05f, 0.3f, 10, 0.01f), At({0.38f, 0.0f, 0}, {0, 0, -55})}});
  });
  add("candle", {0.95f, 0.3f, 0.3f}, {{1.0f, 0.85f, 0.2f}, kInk, kGold}, [] {
    return Combine({{Disc(0.15f, 0.6f), At({0, -0.08f, 0})},
                    {Rod(0.012f, 0.08f), At({0, 0.25f, 0}), 2},
                    {Round({{0, 0.5f}, {0.05f, 0.42f}, {0.07f, 0.34f}, {0, 0.28f}}, 12), At({}), 1},
                    {Disc(0.3f, 0.06f), At({0, -0.4f, 0}), 3},
                    Handle({0.3f, -0.38f, 0}, 0.07f, 3)});
  });
  add("table lamp", {0.95f, 0.85f, 0.55f}, {kWood, kGold}, [] {
    // Turn takes separate runs of points, so each corner is written twice, ending one run and
    // starting the next. The stem is centred at -0.15 and 0.4 long, reaching from -0.35 inside the
    // base up to 0.05, the underside of the shade.
    return Combine(
        {{Turn({{{0, 0.45f}, {0.2f, 0.45f}}, {{0.2f, 0.45f}, {0.36f, 0.05f}}, {{0.36f, 0.05f}, {0, 0.05f}}},
               20),
          At({})},
         {Rod(0.03f, 0.4f), At({0, -0.15f, 0}), 2},
         {Round({{0, -0.2f}, {0.14f, -0.25f}, {0.24f, -0.45f}, {0, -0.5f}}), At({}), 1}});
  });
  add("battery", {0.2f, 0.2f, 0.22f}, {{0.95f, 0.7f, 0.1f}, kMetal}, [] {
    // Heights are centred on the position, and neighbours overlap by 0.01 to leave no gap: the
    // dark part ends at 0.06, the coloured one covers 0.05 to 0.39, and the tip starts at 0.38.
    return Combine({{Disc(0.16f, 0.52f), At({0, -0.2f, 0})},
                    {Disc(0.16f, 0.34f), At({0, 0.22f, 0}), 1},
                    {Disc(0.06f, 0.1f), At({0, 0.43f, 0}), 2}});
  });
  add("toothbrush", {0.2f, 0.75f, 0.9f}, {kWhite, {0.95f, 0.4f, 0.5f}}, [] {
    std::vector<Part> p = {{Scaled(Pill(0.05f, 1.0f), {1, 1, 0.6f}), At({})}};
    // Tufts sit at y 0.42, 0.36, 0.30 and 0.24 with paints 1, 2, 1, 2. Their backs start at z
    // 0.02, inside the handle, whose flattened half depth is 0.03.
    for (int i = 0; i < 4; ++i)
      p.push_back({Box({0.08f, 0.04f, 0.1f}, 0.01f), At({0, 0.42f - 0.06f * i, 0.07f}), 1 + i % 2});
    return Combine(p);
  });
  add("wooden spoon", {0.85f, 0.65f, 0.4f}, {{0.6f, 0.4f, 0.2f}}, [] {
    return Combine({{Scaled(Ball(0.16f), {1, 1.35f, 0.4f}), At({0, 0.3f, 0})},
                    {Scaled(Pill(0.04f, 0.7f), {1, 1, 0.6f}), At({0, -0.15f, 0})},
                    {Ring(0.04f, 0.01f), At({0, -0.38f, 0}), 1}});
  });
  add("frying pan", {0.25f, 0.25f, 0.3f}, {{0.75f, 0.1f, 0.1f}, kMetal}, [] {
    // The metal disc is lifted by 0.001 so its top, at 0.041, lies just above the pan's own top at
    // 0.04. Level surfaces would flicker against each other.
    return Combine(
        {{Turn(
              {{{0, 0.04f}, {0.3f, 0.04f}}, {{0.3f, 0.04f}, {0.26f, -0.04f}}, {{0.26f, -0.04f}, {0, -0.04f}}},
              24),
          At({0.2f, 0, 0})},
         {Disc(0.26f, 0.08f), At({0.2f, 0.001f, 0}), 2},
         {Scaled(Pill(0.04f, 0.45f), {1, 1, 0.6f}), At({-0.3f, 0.02f, 0}, {0, 0, 85}), 1}});
  });
  add("saucepan", {0.85f, 0.4f, 0.25f}, {kInk, kMetal}, [] {
    // The lid is 0.01 wider than the pot and straddles its top edge at 0.15. The knob, centred at
    // 0.19 with radius 0.04, just touches that height.
    return Combine({{Disc(0.3f, 0.3f), At({0.2f, 0, 0})},
                    {Disc(0.31f, 0.03f), At({0.2f, 0.15f, 0}), 2},
                    {Bead(0.04f), At({0.2f, 0.19f, 0}), 1},
                    {Scaled(Pill(0.04f, 0.4f), {1, 1, 0.7f}), At({-0.28f, 0.08f, 0}, {0, 0, 75}), 1}});
  });
  add("salad bowl", {0.95f, 0.6f, 0.75f}, {kLeaf, {0.95f, 0.25f, 0.15f}}, [] {
    std::vector<Part> p = {{Turn({Arc({0, 0.0f}, {0.46f, 0.32f}, 90, 180, 8),
                                  {{0, -0.32f}, {0, 0.0f}},
                                  {{0, 0.0f}, {0.46f, 0.0f}}},
                                 24),
                            At({0, 0.1f, 0})}};
    // The flat top runs out to the rim at radius 0.46, where the arc takes over at 90 degrees and
    // curves down to the axis at 180, reaching y -0.24.
    p.front().mesh = Turn({{{0, 0.1f}, {0.46f, 0.1f}}, Arc({0, 0.1f}, {0.46f, 0.34f}, 90, 180, 8)}, 24);
    p.front().where = At({});
    // Five steps of 1.25 radians nearly fill a circle (a fifth is about 1.257), so a different
    // leaf count needs a different step. Each leaf spans y 0.07 to 0.19 and so pokes through the
    // flat top at 0.1.
    for (int i = 0; i < 5; ++i)
      p.push_back({Scaled(Bead(0.12f), {1, 0.5f, 1}),
                   At({0.22f * std::cos(i * 1.25f), 0.13f, 0.22f * std::sin(i * 1.25f)}), 1});
    p.push_back({Scaled(Bead(0.08f), {1, 0.7f, 1}), At({0.05f, 0.16f, 0.05f}), 2});
    return Combine(p);
  });
  add("vase of tulips", {0.3f, 0.35f, 0.8f}, {kLeaf, {1.0f, 0.3f, 0.35f}, {1.0f, 0.85f, 0.2f}}, [] {
    std::vector<Part> p = {
        {Round({{0, -0.0f}, {0.08f, -0.02f}, {0.08f, -0.12f}, {0.18f, -0.3f}, {0.12f, -0.5f}, {0, -0.5f}}),
         At({})}};
    // Stems fan out from one point in the neck to x -0.12, 0 and 0.12. Each flower reaches down to
    // about 0.27, hiding the stem's end at 0.3; paints go 2, 3, 2.
    for (int i = 0; i < 3; ++i) {
      const float x = -0.12f + 0.12f * i;
      p.push_back({Rod(0.015f, 0.4f), Between({0, -0.05f, 0}, {x, 0.3f, 0}), 1});
      p.push_back({Scaled(Ball(0.07f), {1, 1.3f, 1}), At({x, 0.36f, 0}), 2 + i % 2});
    }
    return Combine(p);
  });
  add("kitchen chair", {0.7f, 0.45f, 0.2f}, {{0.9f, 0.3f, 0.3f}}, [] {
    std::vector<Part> p = {{Box({0.5f, 0.07f, 0.5f}), At({0, -0.05f, 0})},
                           {Box({0.46f, 0.08f, 0.46f}, 0.03f), At({0, 0.0f, 0}), 1},
                           {Box({0.5f, 0.16f, 0.05f}), At({0, 0.4f, -0.22f})}};
    // Each side gets two legs and one back post. Legs top out at -0.08, just inside the seat's
    // underside at -0.085, and posts run from -0.025 in the seat to 0.425 behind the backrest.
    for (float x : {-0.21f, 0.21f}) {
      for (float z : {-0.21f, 0.21f}) p.push_back({Box({0.06f, 0.42f, 0.06f}, 0.015f), At({x, -0.29f, z})});
      p.push_back({Box({0.06f, 0.45f, 0.05f}, 0.015f), At({x, 0.2f, -0.22f})});
    }
    return Combine(p);
  });
  add("garden table", {0.35f, 0.7f, 0.35f}, {kWhite}, [] {
    std::vector<Part> p = {{Disc(0.5f, 0.06f), At({0, 0.2f, 0})}, {Rod(0.05f, 0.5f), At({0, -0.06f, 0}), 1}};
    // The right-hand matrix acts first: the leg is leaned and moved outward, then swung about the
    // table's centre by 0, 120 or 240 degrees. In the opposite order the legs would spin about
    // their own axis and all land in one place.
    for (int i = 0; i < 3; ++i)
      p.push_back({Pill(0.03f, 0.36f), At({}, {0, 120.0f * i, 0}) * At({0.12f, -0.3f, 0}, {0, 0, 70}), 1});
    return Combine(p);
  });
  add("bucket", {0.2f, 0.65f, 0.95f}, {kMetal}, [] {
    return Combine(
        {{Turn({{{0, 0.2f}, {0.32f, 0.2f}}, {{0.32f, 0.2f}, {0.24f, -0.3f}}, {{0.24f, -0.3f}, {0, -0.3f}}},
               24),
          At({})},
         {Ring(0.32f, 0.025f), At({0, 0.2f, 0}), 1},
         {Scaled(B::Torus(0.32f, 0.015f, 24, 6), {1, 1.1f, 1}), At({0, 0.2f, 0}, {90, 0, 0}), 1}});
  });
  add("watering can", {0.4f, 0.75f, 0.6f}, {kMetal}, [] {
    return Combine({{Disc(0.24f, 0.46f), At({-0.1f, -0.15f, 0})},
                    {Rod(0.035f, 0.55f), Between({0.1f, -0.25f, 0}, {0.45f, 0.15f, 0})},
                    {Disc(0.07f, 0.06f), At({0.46f, 0.17f, 0}, {0, 0, -40}), 1},
                    Handle({-0.1f, 0.15f, 0}, 0.16f, 0),
                    {Disc(0.15f, 0.04f), At({-0.1f, 0.09f, 0}), 1}});
  });
  add("broom", {0.95f, 0.8f, 0.4f}, {kRed, {0.6f, 0.3f, 0.2f}}, [] {
    // The head is turned round and then squashed to half depth by the placement's scale. The band
    // is squashed less, to 0.6, so it stays proud of the bristles.
    return Combine(
        {{Turn({{{0, -0.15f}, {0.1f, -0.15f}}, {{0.1f, -0.15f}, {0.2f, -0.5f}}, {{0.2f, -0.5f}, {0, -0.5f}}},
               16),
          At({}, {}, {1, 1, 0.5f})},
         {Ring(0.1f, 0.02f), At({0, -0.18f, 0}, {}, {1, 1, 0.6f}), 1},
         {Rod(0.025f, 0.75f), At({0, 0.2f, 0}), 2}});
  });
  add("sink plunger", {0.85f, 0.15f, 0.2f}, {kWood}, [] {
    // The arc from 0 to 90 degrees goes from the dome's top at y -0.1 out to radius 0.24 at y
    // -0.3, where the second run closes the underside.
    return Combine(
        {{Turn({Arc({0, -0.3f}, {0.24f, 0.2f}, 0, 90, 6), {{0.24f, -0.3f}, {0, -0.3f}}}, 20), At({})},
         {Rod(0.035f, 0.7f), At({0, 0.15f, 0}), 1}});
  });
  add("soap dispenser", {0.95f, 0.75f, 0.85f}, {kWhite}, [] {
    return Combine({{Round({{0, 0.12f}, {0.2f, 0.1f}, {0.24f, -0.1f}, {0.24f, -0.4f}, {0, -0.42f}}), At({})},
                    {Rod(0.04f, 0.2f), At({0, 0.2f, 0}), 1},
                    {Box({0.22f, 0.06f, 0.08f}, 0.02f), At({0.06f, 0.32f, 0}), 1},
                    {Spike(0.02f, 0.08f), At({0.18f, 0.28f, 0}, {180, 0, 0}), 1}});
  });
  add("hair comb", {0.3f, 0.25f, 0.6f}, {kGold}, [] {
    std::vector<Part> p = {{Box({1.0f, 0.14f, 0.06f}, 0.03f), At({0, 0.1f, 0})},
                           {Box({0.9f, 0.03f, 0.065f}, 0.01f), At({0, 0.12f, 0}), 1}};
    // Ten teeth run from x -0.43 to 0.425, leaving gaps of 0.055. Their tops at 0.07 reach into
    // the back, which starts at 0.03.
    for (int i = 0; i < 10; ++i)
      p.push_back({Box({0.04f, 0.24f, 0.04f}, 0.012f), At({-0.43f + 0.095f * i, -0.05f, 0})});
    return Combine(p);
  });
  add("hand mirror", {0.8f, 0.55f, 0.9f}, {kGlass}, [] {
    // The stretch along z happens before the turn about x, so it makes the head taller, not
    // thicker. The glass is 0.02 thicker than the frame and shows on both faces.
    return Combine({{Scaled(Disc(0.26f, 0.08f), {1, 1, 1.2f}), At({0, 0.2f, 0}, {90, 0, 0})},
                    {Scaled(Disc(0.22f, 0.1f), {1, 1, 1.2f}), At({0, 0.2f, 0.0f}, {90, 0, 0}), 1},
                    {Pill(0.045f, 0.38f), At({0, -0.28f, 0})}});
  });
  add("toilet roll", {0.98f, 0.98f, 0.98f}, {{0.75f, 0.6f, 0.4f}}, [] {
    return Combine({{B::Torus(0.25f, 0.16f, 24, 10), At({}, {}, {1, 1.7f, 1})},
                    {Disc(0.1f, 0.5f), At({}), 1},
                    {Box({0.3f, 0.4f, 0.02f}, 0.005f), At({0.2f, -0.18f, 0.4f}, {0, 0, 0}, {1, 1, 1})}});
  });
  add("clothes iron", {0.55f, 0.85f, 0.95f}, {kMetal, kInk}, [] {
    // Body and sole repeat the same outline, so a change to one must be made to the other.
    return Combine({{B::Extrude({{-0.5f, 0}, {0.25f, 0}, {0.5f, 0.12f}, {-0.3f, 0.16f}}, 0.4f, 0.02f),
                     At({0, -0.2f, 0}, {90, 0, 0})},
                    {B::Extrude({{-0.5f, 0}, {0.25f, 0}, {0.5f, 0.12f}, {-0.3f, 0.16f}}, 0.38f, 0.01f),
                     At({0, -0.26f, 0}, {90, 0, 0}, {1, 1, 0.3f}), 1},
                    Handle({-0.08f, -0.02f, 0}, 0.22f, 2)});
  });
  add("sofa", {0.6f, 0.35f, 0.75f}, {{0.95f, 0.8f, 0.4f}}, [] {
    return Combine({{Box({1.0f, 0.2f, 0.4f}, 0.06f), At({0, -0.15f, 0})},
                    {Box({1.0f, 0.3f, 0.12f}, 0.06f), At({0, 0.08f, -0.16f})},
                    {Box({0.14f, 0.3f, 0.42f}, 0.06f), At({-0.45f, -0.05f, 0})},
                    {Box({0.14f, 0.3f, 0.42f}, 0.06f), At({0.45f, -0.05f, 0})},
                    {Box({0.35f, 0.08f, 0.3f}, 0.04f), At({-0.18f, -0.02f, 0.04f}), 1},
                    {Box({0.35f, 0.08f, 0.3f}, 0.04f), At({0.18f, -0.02f, 0.04f}), 1}});
  });
  add("bathtub", {0.95f, 0.95f, 1.0f}, {kGold, {0.55f, 0.8f, 1.0f}}, [] {
    // The water is a slightly smaller pill raised by 0.1. Being only 0.02 less in radius, it rises
    // about 0.08 above the tub while staying inside its sides.
    std::vector<Part> p = {
        {Scaled(Pill(0.22f, 1.0f), {1, 1, 1.3f}), At({0, 0, 0}, {0, 0, 90}, {1, 0.9f, 1})},
        {Scaled(Pill(0.2f, 0.92f), {1, 1, 1.2f}), At({0, 0.1f, 0}, {0, 0, 90}, {1, 0.9f, 1}), 2}};
    for (float x : {-0.35f, 0.35f}) p.push_back({Bead(0.05f), At({x, -0.22f, 0.12f}), 1});
    return Combine(p);
  });
  add("picture frame", {0.8f, 0.6f, 0.15f}, {{0.55f, 0.85f, 1.0f}, kLeaf}, [] {
    // Each layer's front lies 0.01 ahead of the one behind: frame at z 0.02, picture at 0.03,
    // triangle at 0.04. Keep these steps when changing a depth.
    return Combine(
        {{Box({0.8f, 1.0f, 0.08f}, 0.03f), At({0, 0, -0.02f})},
         {Box({0.62f, 0.82f, 0.1f}, 0.01f), At({0, 0, -0.02f}), 1},
         {B::Extrude({{-0.28f, -0.37f}, {0.28f, -0.37f}, {0.04f, 0.1f}}, 0.11f), At({0, 0, -0.015f}), 2}});
  });
  add("salt shaker", {0.9f, 0.95f, 1.0f}, {kMetal}, [] {
    return Combine(
        {{Round({{0, 0.2f}, {0.16f, 0.18f}, {0.2f, -0.1f}, {0.22f, -0.45f}, {0, -0.46f}}), At({})},
         {Turn({Arc({0, 0.15f}, {0.17f, 0.2f}, 0, 90, 6), {{0.17f, 0.15f}, {0, 0.15f}}}, 16), At({}), 1}});
  });
  add("pepper mill", {0.4f, 0.25f, 0.15f}, {kMetal}, [] {
    // The ring's radius follows the body: halfway between 0.14 at y 0.1 and 0.1 at y -0.1 would be
    // 0.12, and at y 0.05 it is 0.13.
    return Vessel({{0, 0.42f}, {0.12f, 0.38f}, {0.14f, 0.1f}, {0.1f, -0.1f}, {0.16f, -0.45f}, {0, -0.5f}},
                  {{Bead(0.06f), At({0, 0.47f, 0}), 1}, {Ring(0.13f, 0.02f), At({0, 0.05f, 0}), 1}});
  });
  add("rolling pin", {0.92f, 0.78f, 0.55f}, {kRed}, [] {
    return Combine({{Disc(0.12f, 0.62f), At({}, {0, 0, 90})},
                    {Rod(0.03f, 1.0f), At({}, {0, 0, 90})},
                    {Pill(0.05f, 0.18f), At({-0.42f, 0, 0}, {0, 0, 90}), 1},
                    {Pill(0.05f, 0.18f), At({0.42f, 0, 0}, {0, 0, 90}), 1}});
  });
  add("soup ladle", {0.7f, 0.75f, 0.8f}, {kInk}, [] {
    // Leaning by -10 degrees puts the shaft's upper end near (0.19, 0.44), where the hook is
    // placed, and its lower end in the bowl. Changing the lean or length means moving the hook.
    return Combine(
        {{Turn({{{0, 0}, {0.16f, 0}}, Arc({0, 0}, {0.16f, 0.14f}, 90, 180, 6)}, 18), At({0.0f, -0.35f, 0})},
         {Scaled(Pill(0.025f, 0.8f), {1, 1, 0.6f}), At({0.12f, 0.05f, 0}, {0, 0, -10})},
         Handle({0.19f, 0.45f, 0}, 0.05f, 1)});
  });
  add("spatula", {0.95f, 0.55f, 0.2f}, {kInk}, [] {
    std::vector<Part> p = {{Box({0.3f, 0.34f, 0.04f}, 0.02f), At({0, 0.3f, 0})},
                           {Scaled(Pill(0.035f, 0.62f), {1, 1, 0.6f}), At({0, -0.16f, 0}), 1}};
    // The slots are not cut out: they are dark boxes 0.07 deep in a blade 0.04 deep, showing 0.015
    // on either face.
    for (int i = 0; i < 3; ++i)
      p.push_back({Box({0.03f, 0.2f, 0.07f}, 0.01f), At({-0.08f + 0.08f * i, 0.32f, 0}), 1});
    return Combine(p);
  });
  add("mailbox", {0.2f, 0.35f, 0.8f}, {kWood, kRed}, [] {
    // The lying cylinder forms the rounded roof: its radius of 0.18 is half the box's width, its
    // length matches, and its centre sits at about the box's top, 0.175.
    return Combine({{Box({0.36f, 0.25f, 0.8f}), At({0, 0.05f, 0})},
                    {Disc(0.18f, 0.8f), At({0, 0.18f, 0}, {90, 0, 0})},
                    {Box({0.1f, 0.5f, 0.1f}, 0.02f), At({0, -0.35f, 0}), 1},
                    {Box({0.03f, 0.2f, 0.06f}, 0.01f), At({0.2f, 0.3f, 0.2f}), 2}});
  });
  add("birdhouse", {0.95f, 0.65f, 0.2f}, {kRed, kInk, kWood}, [] {
    return Combine({{Box({0.46f, 0.5f, 0.4f}, 0.03f), At({0, -0.1f, 0})},
                    {B::Extrude({{-0.32f, 0}, {0.32f, 0}, {0, 0.26f}}, 0.48f, 0.02f), At({0, 0.15f, 0}), 1},
                    {Disc(0.08f, 0.02f), At({0, -0.02f, 0.2f}, {90, 0, 0}), 2},
                    {Rod(0.015f, 0.12f), At({0, -0.18f, 0.24f}, {90, 0, 0}), 3},
                    {Box({0.08f, 0.2f, 0.08f}, 0.02f), At({0, -0.45f, 0}), 3}});
  });
  add("hourglass", {0.95f, 0.9f, 0.55f}, {kWood, kGlass}, [] {
    // The sand's profile stays narrower than the glass around it, 0.22 against 0.26 at the widest,
    // and ends at -0.37, above the glass bottom at -0.4.
    return Combine(
        {{Turn({Spline({{0, 0.4f}, {0.26f, 0.35f}, {0.05f, 0}, {0.26f, -0.35f}, {0, -0.4f}}, 4)}, 18), At({}),
          2},
         {Turn({Spline({{0, 0.0f}, {0.04f, -0.02f}, {0.22f, -0.3f}, {0, -0.37f}}, 4)}, 18), At({})},
         {Disc(0.3f, 0.07f), At({0, 0.43f, 0}), 1},
         {Disc(0.3f, 0.07f), At({0, -0.43f, 0}), 1},
         {Rod(0.02f, 0.8f), At({0.25f, 0, 0}), 1},
         {Rod(0.02f, 0.8f), At({-0.25f, 0, 0}), 1}});
  });
}
