// Food, drawn from level 51 on.
#include <cmath>

#include "engine/render/MeshBuilder.h"
#include "game/content/ItemRecipes.h"
#include "game/content/ItemShapes.h"

using namespace ItemShapes;
using namespace Paints;
using wh::MeshBuilder;
using wh::MeshData;

// Appends one recipe per food to the caller's list: a name, a main colour, accent colours and a
// function that builds the mesh. No mesh is made here, because the builders are stored and run
// later by whoever holds the list. Each builder shapes primitives, places them with At and joins
// them through Combine or Vessel. The number ending a part is its paint slot, where 1 matches the
// first accent, so reordering accents recolours parts. Entries are added in source order after
// whatever the list already holds, with no check for duplicate names.
void AddKitchenItems(std::vector<ItemRecipe>& e) {
  using B = ItemShapes::Lean;
  // Captures the list by reference, which works because this helper is used only during the call.
  // The builders passed in capture nothing, so they stay valid after the function returns.
  auto add = [&](std::string name, glm::vec3 colour, std::vector<glm::vec3> accents,
                 std::function<MeshData()> build) {
    e.push_back({std::move(name), colour, std::move(accents), std::move(build)});
  };
  // Pills stand along y, so the 90 degree turn about z lays them along x. The buns are squashed to
  // a half-depth of 0.16 * 0.75 = 0.12 and sit 0.11 either side of centre, so they just meet under
  // the sausage.
  add("hot dog", {0.85f, 0.3f, 0.15f}, {kCrust, {1.0f, 0.85f, 0.1f}}, [] {
    return Combine({{Pill(0.1f, 1.0f), At({0, 0.06f, 0}, {0, 0, 90})},
                    {Scaled(Pill(0.16f, 0.86f), {1, 1, 0.75f}), At({0, 0, 0.11f}, {0, 0, 90}), 1},
                    {Scaled(Pill(0.16f, 0.86f), {1, 1, 0.75f}), At({0, 0, -0.11f}, {0, 0, 90}), 1},
                    {Scaled(Pill(0.025f, 0.7f), {1, 1, 1}), At({0, 0.16f, 0}, {0, 0, 90}), 2}});
  });
  add("cheese wedge", {1.0f, 0.85f, 0.3f}, {{1.0f, 0.95f, 0.6f}}, [] {
    std::vector<Part> p = {
        {B::Extrude({{-0.5f, -0.2f}, {0.5f, -0.2f}, {-0.5f, 0.25f}}, 0.6f, 0.02f), At({})}};
    // The holes sit on the front face, at half the 0.6 depth. They step down as x grows to stay
    // under the sloping edge: the last, at x 0.1, spans y -0.19 to -0.07 while the edge there is
    // at about -0.02.
    for (int i = 0; i < 3; ++i)
      p.push_back({Scaled(Bead(0.06f), {1, 1, 0.3f}), At({-0.3f + 0.2f * i, -0.05f - 0.04f * i, 0.3f}), 1});
    return Combine(p);
  });
  // Scaled works in the mesh's own axes before At turns it, so the 0.8 on y shortens the loaf's
  // length and leaves its 0.3 radius alone.
  add("loaf of bread", {0.8f, 0.5f, 0.2f}, {{0.98f, 0.9f, 0.7f}}, [] {
    std::vector<Part> p = {{Scaled(Pill(0.3f, 1.0f), {1, 0.8f, 1}), At({}, {0, 0, 90})}};
    for (int i = 0; i < 4; ++i)
      p.push_back(
          {Scaled(Pill(0.03f, 0.3f), {1, 1, 0.5f}), At({-0.3f + 0.2f * i, 0.24f, 0}, {90, 30, 0}), 1});
    return Combine(p);
  });
  add("chocolate chip cookie", {0.85f, 0.6f, 0.3f}, {{0.3f, 0.15f, 0.08f}}, [] {
    std::vector<Part> p = {{Disc(0.5f, 0.12f), At({})}};
    // Steps of 2.5 radians scatter the chips without a visible pattern, and odd ones use half the
    // radius to fill the middle. Chip 1 lands at about x -0.12, z 0.09. The height of 0.06 is half
    // the disc's thickness, so chips are half sunk into the top.
    for (int i = 0; i < 7; ++i)
      p.push_back({Scaled(Bead(0.05f), {1, 0.6f, 1}),
                   At({0.3f * std::cos(i * 2.5f) * (i % 2 ? 0.5f : 1.0f), 0.06f,
                       0.3f * std::sin(i * 2.5f) * (i % 2 ? 0.5f : 1.0f)}),
                   1});
    return Combine(p);
  });
  // The coloured cap is 0.01 larger than the body in width and depth, so it covers the body
  // instead of sharing its faces. The stick ends at y -0.1, 0.04 inside the body's bottom edge at
  // -0.14.
  add("ice lolly", {0.45f, 0.85f, 0.95f}, {kWood, {1.0f, 0.4f, 0.6f}}, [] {
    return Combine({{Box({0.42f, 0.6f, 0.18f}, 0.09f), At({0, 0.16f, 0})},
                    {Box({0.43f, 0.2f, 0.19f}, 0.09f), At({0, 0.38f, 0}), 2},
                    {Box({0.09f, 0.4f, 0.04f}, 0.02f), At({0, -0.3f, 0}), 1}});
  });
  // Layers stack along z with small gaps. The front bread covers 0.09 to 0.19, the leaf 0.04 to
  // 0.08 and the next filling -0.025 to 0.025, so changing a thickness means checking its
  // neighbours' offsets.
  add("sandwich", {0.98f, 0.92f, 0.75f}, {kLeaf, {0.95f, 0.45f, 0.45f}, {1.0f, 0.8f, 0.2f}}, [] {
    const wh::Outline t = {{-0.5f, -0.4f}, {0.5f, -0.4f}, {0, 0.45f}};
    return Combine(
        {{B::Extrude(t, 0.1f, 0.02f), At({0, 0, 0.14f})},
         {B::Extrude(t, 0.1f, 0.02f), At({0, 0, -0.14f})},
         {B::Extrude(Fit({{-0.53f, -0.43f}, {0.53f, -0.43f}, {0, 0.48f}}), 0.04f), At({0, 0, 0.06f}), 1},
         {B::Extrude(t, 0.05f), At({0, 0, 0.0f}), 2},
         {B::Extrude(t, 0.04f), At({0, 0, -0.06f}), 3}});
  });
  // As the radii shrink the heights grow, from 0.36 to 0.385, so each inner disc shows at both
  // ends. Equal heights would put the end faces in one plane and make them flicker.
  add("sushi roll", {0.2f, 0.25f, 0.2f}, {kWhite, {1.0f, 0.5f, 0.3f}, kLeaf}, [] {
    return Combine({{Disc(0.4f, 0.36f), At({})},
                    {Disc(0.36f, 0.37f), At({}), 1},
                    {Disc(0.14f, 0.38f), At({}), 2},
                    {Disc(0.06f, 0.385f), At({0.08f, 0, 0.06f}), 3}});
  });
  add("chocolate bar", {0.45f, 0.25f, 0.15f}, {{0.9f, 0.2f, 0.3f}, kMetal}, [] {
    std::vector<Part> p = {{Box({0.5f, 1.0f, 0.08f}, 0.02f), At({0, 0, 0})},
                           {Box({0.52f, 0.5f, 0.12f}, 0.02f), At({0, -0.24f, 0}), 1},
                           {Box({0.5f, 0.03f, 0.125f}, 0.005f), At({0, 0.0f, 0}), 2}};
    // Four squares fill the unwrapped half. The lowest edge is 0.14 - 0.1 = 0.04, just above the
    // foil strip, and each square stands 0.035 proud of the bar's front face.
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 2; ++x)
        p.push_back({Box({0.2f, 0.2f, 0.05f}, 0.02f), At({-0.11f + 0.22f * x, 0.14f + 0.23f * y, 0.05f})});
    return Combine(p);
  });
  add("jam jar", {0.75f, 0.1f, 0.35f}, {kGlass, {0.95f, 0.9f, 0.8f}, kRed}, [] {
    return Combine({{Disc(0.3f, 0.6f), At({0, -0.15f, 0}), 1},
                    {Disc(0.28f, 0.58f), At({0, -0.16f, 0})},
                    {Disc(0.32f, 0.12f), At({0, 0.2f, 0}), 3},
                    {Disc(0.22f, 0.22f), At({0, -0.12f, 0.18f}, {90, 0, 0}, {1, 1, 0.2f}), 2}});
  });
  // The gable is extruded along z, so it is turned 90 degrees about y to run its ridge along x, in
  // line with the 0.4 long seal on top. Its base at y 0.15 meets the top of the lower box.
  add("milk carton", {0.3f, 0.55f, 0.95f}, {kWhite, kRed}, [] {
    return Combine(
        {{Box({0.4f, 0.6f, 0.4f}, 0.02f), At({0, -0.15f, 0}), 1},
         {B::Extrude({{-0.2f, 0}, {0.2f, 0}, {0, 0.22f}}, 0.4f, 0.01f), At({0, 0.15f, 0}, {0, 90, 0})},
         {Box({0.41f, 0.3f, 0.41f}, 0.02f), At({0, -0.25f, 0})},
         {Box({0.4f, 0.06f, 0.04f}, 0.01f), At({0, 0.38f, 0}), 2}});
  });
  // One disc 0.27 deep passes through a box 0.26 deep, so the same part shows on both the front
  // and the back.
  add("juice box", {0.6f, 0.9f, 0.2f}, {kWhite, {1.0f, 0.6f, 0.1f}}, [] {
    return Combine({{Box({0.42f, 0.6f, 0.26f}, 0.03f), At({0, -0.15f, 0})},
                    {Disc(0.12f, 0.27f), At({0, -0.15f, 0.0f}, {90, 0, 0}), 2},
                    {Rod(0.02f, 0.4f), At({0.1f, 0.28f, 0}, {0, 0, -15}), 1}});
  });
  // The narrower metal disc is 0.08 taller than the coloured one, which leaves a 0.04 metal rim at
  // each end.
  add("soda can", {0.8f, 0.05f, 0.1f}, {kMetal, kWhite}, [] {
    return Combine({{Disc(0.24f, 0.76f), At({})},
                    {Disc(0.21f, 0.84f), At({}), 1},
                    {Ring(0.24f, 0.02f), At({0, 0.05f, 0}), 2}});
  });
  // The profile runs from the axis at the top to the axis at the bottom, which closes both ends.
  // The label's radius of 0.205 just clears the 0.2 wall and has to stay on its straight stretch.
  add("water bottle", {0.5f, 0.8f, 1.0f}, {{0.2f, 0.4f, 0.9f}, kWhite}, [] {
    return Vessel({{0, 0.36f}, {0.1f, 0.34f}, {0.2f, 0.2f}, {0.2f, -0.4f}, {0, -0.45f}},
                  {{Disc(0.08f, 0.12f), At({0, 0.4f, 0}), 1}, {Disc(0.205f, 0.2f), At({0, -0.1f, 0}), 2}});
  });
  add("egg in an egg cup", {0.95f, 0.85f, 0.6f}, {kRed}, [] {
    return Combine(
        {{Round({{0, 0.5f}, {0.15f, 0.45f}, {0.22f, 0.2f}, {0.18f, -0.05f}, {0, -0.1f}}), At({})},
         {Round({{0, 0.05f}, {0.24f, 0.06f}, {0.2f, -0.1f}, {0.08f, -0.25f}, {0.2f, -0.48f}, {0, -0.5f}}),
          At({}), 1}});
  });
  // Turn takes separate runs, and each starts on the point where the previous one ended, so moving
  // a corner means editing both copies or the surface opens. The count of 8 gives the mould its
  // flat sides.
  add("jelly", {0.95f, 0.2f, 0.45f}, {kWhite, kRed}, [] {
    return Combine(
        {{Turn(
              {{{0, 0.25f}, {0.3f, 0.25f}}, {{0.3f, 0.25f}, {0.42f, -0.35f}}, {{0.42f, -0.35f}, {0, -0.35f}}},
              8),
          At({})},
         {Scaled(Ball(0.18f), {1, 0.6f, 1}), At({0, 0.28f, 0}), 1},
         {Bead(0.07f), At({0, 0.38f, 0}), 2},
         {Disc(0.48f, 0.04f), At({0, -0.37f, 0}), 1}});
  });
  // Each shell has a half-height of 0.4 * 0.32 = 0.128 and is offset by 0.12, so the two touch in
  // the middle. The filling shows only near the rim, where the shells curve away from it.
  add("macaron", {0.7f, 0.95f, 0.6f}, {{0.98f, 0.95f, 0.85f}}, [] {
    return Combine({{Scaled(Ball(0.4f), {1, 0.32f, 1}), At({0, 0.12f, 0})},
                    {Scaled(Ball(0.4f), {1, 0.32f, 1}), At({0, -0.12f, 0})},
                    {Disc(0.38f, 0.1f), At({}), 1}});
  });
  // Four segments make the tub square, with the radii measured to its corners; the 45 degree turn
  // brings flat sides to the front. The top side is 0.3 * 1.414, about 0.424, so the 0.43 deep
  // stripe just stands out. Points are doubled with different directions to keep the edges hard.
  add("popcorn box", {0.95f, 0.2f, 0.2f}, {kWhite, {1.0f, 0.9f, 0.55f}}, [] {
    std::vector<Part> p = {{B::Lathe({{0, 0.1f, {0, 1}},
                                      {0.3f, 0.1f, {0, 1}},
                                      {0.3f, 0.1f, {1, 0}},
                                      {0.22f, -0.5f, {1, 0}},
                                      {0.22f, -0.5f, {0, -1}},
                                      {0, -0.5f, {0, -1}}},
                                     4, true),
                            At({}, {0, 45, 0})},
                           {Box({0.06f, 0.6f, 0.43f}, 0.01f), At({0.0f, -0.2f, 0}, {0, 0, 0}), 1}};
    // Pieces circle at 2.2 radian steps while i % 3 cycles their height through 0.14, 0.20 and
    // 0.26, which breaks up the heap's outline.
    for (int i = 0; i < 9; ++i)
      p.push_back({Bead(0.1f),
                   At({0.18f * std::cos(i * 2.2f), 0.14f + 0.06f * (i % 3), 0.18f * std::sin(i * 2.2f)}), 2});
    return Combine(p);
  });
  add("chicken drumstick", {0.75f, 0.45f, 0.15f}, {kWhite}, [] {
    return Combine({{Scaled(Ball(0.28f), {1.3f, 1, 1}), At({-0.15f, 0, 0})},
                    {Rod(0.05f, 0.35f), At({0.25f, 0, 0}, {0, 0, 90}), 1},
                    {Bead(0.06f), At({0.42f, 0.04f, 0}), 1},
                    {Bead(0.06f), At({0.42f, -0.04f, 0}), 1}});
  });
  add("pancake stack", {0.95f, 0.75f, 0.4f}, {{0.6f, 0.3f, 0.05f}, {1.0f, 0.97f, 0.8f}}, [] {
    std::vector<Part> p;
    // Each pancake is 0.01 smaller and shifted 0.01 sideways, so the pile looks uneven. Spacing of
    // 0.1 against a thickness of 0.09 leaves a thin gap between them, and the top one ends at y
    // 0.145, where the syrup sits.
    for (int i = 0; i < 4; ++i)
      p.push_back({Disc(0.45f - 0.01f * i, 0.09f), At({0.01f * i, -0.2f + 0.1f * i, 0})});
    p.push_back({Scaled(Ball(0.35f), {1, 0.08f, 1}), At({0, 0.15f, 0}), 1});
    p.push_back({Box({0.14f, 0.08f, 0.14f}, 0.02f), At({0, 0.2f, 0}), 2});
    return Combine(p);
  });
  add("honey pot", {1.0f, 0.7f, 0.1f}, {{0.65f, 0.45f, 0.25f}, kWood}, [] {
    return Vessel({{0, 0.2f}, {0.22f, 0.2f}, {0.4f, 0.0f}, {0.36f, -0.3f}, {0, -0.4f}},
                  {{Disc(0.24f, 0.08f), At({0, 0.22f, 0}), 1},
                   {Rod(0.03f, 0.5f), At({0.08f, 0.35f, 0}, {0, 0, -20}), 2},
                   {Scaled(Ring(0.3f, 0.05f), {1, 0.6f, 1}), At({0, 0.08f, 0}), 0}});
  });
  add("cherry pie", {0.92f, 0.7f, 0.4f}, {kRed, kMetal}, [] {
    std::vector<Part> p = {
        {Turn({{{0, 0.12f}, {0.44f, 0.12f}}, {{0.44f, 0.12f}, {0.38f, -0.1f}}, {{0.38f, -0.1f}, {0, -0.1f}}},
              24),
         At({}), 2},
        {Scaled(Ring(0.42f, 0.05f), {1, 0.8f, 1}), At({0, 0.13f, 0})},
        {Disc(0.4f, 0.03f), At({0, 0.12f, 0}), 1}};
    // Counting from -1 to 1 centres the lattice, giving strips at -0.2, 0 and 0.2 in both
    // directions. Their 0.8 length matches the filling's diameter, so the ends finish inside the
    // crust ring.
    for (int i = -1; i <= 1; ++i) {
      p.push_back({Box({0.8f, 0.03f, 0.06f}, 0.01f), At({0, 0.15f, 0.2f * i})});
      p.push_back({Box({0.06f, 0.03f, 0.8f}, 0.01f), At({0.2f * i, 0.15f, 0})});
    }
    return Combine(p);
  });
  // Spikes point up by default. The left one is turned -90 and the right one 90 so that both tips
  // point inwards and the wide ends fan out like twisted paper.
  add("wrapped sweet", {0.95f, 0.4f, 0.85f}, {kWhite}, [] {
    return Combine({{Scaled(Pill(0.18f, 0.5f), {1, 1, 1}), At({}, {0, 0, 90})},
                    {Spike(0.16f, 0.22f), At({-0.36f, 0, 0}, {0, 0, -90})},
                    {Spike(0.16f, 0.22f), At({0.36f, 0, 0}, {0, 0, 90})},
                    {Ring(0.18f, 0.02f), At({-0.1f, 0, 0}, {0, 0, 90}), 1},
                    {Ring(0.18f, 0.02f), At({0.1f, 0, 0}, {0, 0, 90}), 1}});
  });
  add("corn cob", {1.0f, 0.88f, 0.25f}, {kLeaf}, [] {
    std::vector<Part> p = {{Scaled(Pill(0.17f, 0.9f), {1, 1, 1}), At({})}};
    // The right-hand At applies first: the leaf is scaled, tilted and moved out 0.13, then the
    // left-hand At swings it round the cob. Swapping the two would give every leaf the same
    // outward offset instead of spacing them round.
    for (int i = 0; i < 3; ++i)
      p.push_back({B::Extrude(B::Leaf(16), 0.03f),
                   At({0, -0.2f, 0}, {0, 120.0f * i, 0}) * At({0, 0, 0.13f}, {-10, 0, 0}, {0.3f, 0.65f, 1}),
                   1});
    return Combine(p);
  });
  add("aubergine", {0.4f, 0.15f, 0.45f}, {kLeaf}, [] {
    return Combine(
        {{Round({{0, 0.3f}, {0.1f, 0.3f}, {0.14f, 0.1f}, {0.26f, -0.2f}, {0.2f, -0.45f}, {0, -0.5f}}),
          At({})},
         {B::Extrude(B::Star(5, 0.06f, 0.16f), 0.05f, 0.01f), At({0, 0.29f, 0}, {90, 0, 0}), 1},
         {Rod(0.035f, 0.2f), At({0, 0.4f, 0}), 1}});
  });
  add("pumpkin", {0.95f, 0.5f, 0.05f}, {kStem, kLeaf}, [] {
    std::vector<Part> p;
    for (int i = 0; i < 6; ++i) p.push_back({Scaled(B::Sphere(0.24f, 7, 14), {1, 1, 0.7f}), At({}), 0});
    // Replaces the placements given above, relying on the lobes being the first six entries, so
    // other parts must be added after this loop. The 0.7 squash is applied in the mesh and again
    // here, giving 0.49 in total.
    for (int i = 0; i < 6; ++i)
      p[static_cast<std::size_t>(i)].where =
          At({}, {0, 60.0f * i, 0}) * At({0.22f, 0, 0}, {0, 90, 0}, {1, 1, 0.7f});
    p.push_back({Rod(0.05f, 0.2f), At({0, 0.28f, 0}, {0, 0, -10}), 1});
    p.push_back(LeafAt({0.12f, 0.3f, 0}, 0.2f, -60, 2));
    return Combine(p);
  });
  add("tomato", {0.95f, 0.25f, 0.1f}, {kLeaf}, [] {
    return Combine({{Scaled(Ball(0.45f), {1, 0.78f, 1}), At({})},
                    {B::Extrude(B::Star(5, 0.07f, 0.2f), 0.04f, 0.01f), At({0, 0.35f, 0}, {90, 0, 0}), 1},
                    {Rod(0.03f, 0.1f), At({0, 0.41f, 0}), 1}});
  });
  add("bell pepper", {0.3f, 0.8f, 0.1f}, {{0.2f, 0.5f, 0.1f}}, [] {
    std::vector<Part> p;
    // Lobes of radius 0.2 are only 0.1 from the axis, so the three overlap at the centre and leave
    // no hole.
    for (int i = 0; i < 3; ++i)
      p.push_back({Scaled(Pill(0.2f, 0.6f), {1, 1, 1}), At({}, {0, 120.0f * i, 0}) * At({0.1f, -0.05f, 0})});
    p.push_back({Rod(0.04f, 0.2f), At({0, 0.32f, 0}), 1});
    return Combine(p);
  });
  add("broccoli", {0.15f, 0.55f, 0.25f}, {{0.6f, 0.8f, 0.4f}}, [] {
    std::vector<Part> p = {
        {Turn({{{0, 0.0f}, {0.12f, 0.0f}}, {{0.12f, 0.0f}, {0.09f, -0.5f}}, {{0.09f, -0.5f}, {0, -0.5f}}},
              14),
         At({}), 1}};
    // A step of 1.05 radians is about 60 degrees, so six florets close the circle. The ball added
    // afterwards fills the middle of the ring.
    for (int i = 0; i < 6; ++i)
      p.push_back({Bead(0.17f),
                   At({0.2f * std::cos(i * 1.05f), 0.12f + 0.04f * (i % 2), 0.2f * std::sin(i * 1.05f)})});
    p.push_back({Ball(0.2f), At({0, 0.24f, 0})});
    return Combine(p);
  });
  add("pineapple", {0.9f, 0.7f, 0.2f}, {kLeaf, {0.55f, 0.35f, 0.1f}}, [] {
    std::vector<Part> p = {{Scaled(Ball(0.26f), {1, 1.35f, 1}), At({0, -0.15f, 0})}};
    // The inner At lifts each spike along its own tilted axis, so the five leaves fan out from a
    // shared base, 72 degrees apart.
    for (int i = 0; i < 5; ++i)
      p.push_back({Scaled(Spike(0.06f, 0.36f), {1, 1, 0.4f}),
                   At({0, 0.3f, 0}, {0, 72.0f * i, 15}) * At({0, 0.12f, 0}), 1});
    for (int i = 0; i < 3; ++i)
      p.push_back({Ring(0.24f - 0.02f * std::abs(i - 1), 0.012f), At({0, -0.25f + 0.12f * i, 0}), 2});
    return Combine(p);
  });
  add("peach", {1.0f, 0.65f, 0.5f}, {kLeaf, kStem}, [] {
    return Combine({{Scaled(Ball(0.42f), {1, 0.95f, 0.95f}), At({})},
                    {Rod(0.03f, 0.1f), At({0, 0.42f, 0}), 2},
                    LeafAt({-0.14f, 0.44f, 0}, 0.3f, 70, 1),
                    LeafAt({0.12f, 0.44f, 0}, 0.26f, -70, 1)});
  });
  // At the widest point the skin reaches 0.32 * 0.5 - 0.04 = 0.12 forwards and the flesh 0.28 *
  // 0.45 = 0.126. The flesh therefore shows at the front while the skin covers the back, and small
  // changes to either depth can hide it.
  add("avocado half", {0.5f, 0.7f, 0.15f}, {{0.85f, 0.95f, 0.5f}, {0.5f, 0.3f, 0.15f}}, [] {
    return Combine(
        {{Scaled(
              Round(
                  {{0, 0.42f}, {0.14f, 0.38f}, {0.2f, 0.15f}, {0.32f, -0.15f}, {0.26f, -0.4f}, {0, -0.46f}}),
              {1, 1, 0.5f}),
          At({0, 0, -0.04f})},
         {Scaled(
              Round(
                  {{0, 0.4f}, {0.12f, 0.36f}, {0.17f, 0.15f}, {0.28f, -0.15f}, {0.23f, -0.38f}, {0, -0.43f}}),
              {1, 1, 0.45f}),
          At({0, 0, 0.0f}), 1},
         {Scaled(Ball(0.13f), {1, 1, 0.8f}), At({0, -0.12f, 0.08f}), 2}});
  });
  // The pod's half-depth is 0.14 * 0.5 = 0.07, less than the pea radius of 0.09, so the peas bulge
  // out of both sides.
  add("pea pod", {0.45f, 0.8f, 0.35f}, {{0.7f, 0.95f, 0.35f}}, [] {
    std::vector<Part> p = {{Scaled(Pill(0.14f, 1.0f), {1, 1, 0.5f}), At({}, {0, 0, 90})}};
    for (int i = 0; i < 4; ++i) p.push_back({Bead(0.09f), At({-0.3f + 0.2f * i, 0.06f, 0}), 1});
    return Combine(p);
  });
  add("radish", {0.9f, 0.2f, 0.45f}, {kWhite, kLeaf}, [] {
    return Combine(
        {{Round({{0, 0.2f}, {0.22f, 0.15f}, {0.26f, -0.05f}, {0.12f, -0.25f}, {0, -0.3f}}), At({})},
         {Spike(0.03f, 0.22f), At({0, -0.36f, 0}, {180, 0, 0}), 1},
         LeafAt({-0.1f, 0.36f, 0}, 0.36f, 25, 2),
         LeafAt({0.1f, 0.36f, 0}, 0.36f, -25, 2)});
  });
  add("coconut", {0.5f, 0.32f, 0.18f}, {kWhite, {0.3f, 0.2f, 0.1f}}, [] {
    return Combine({{Scaled(Ball(0.45f), {1, 0.9f, 1}), At({0, 0, -0.02f})},
                    {Disc(0.4f, 0.04f), At({0, 0.0f, 0.0f}, {90, 0, 0}, {1, 1, 1}), 1},
                    {Bead(0.04f), At({-0.1f, 0.3f, 0.28f}), 2},
                    {Bead(0.04f), At({0.1f, 0.3f, 0.28f}), 2}});
  });
  // Arc angles count from the top, so 0 to 90 runs from the crown out to the rim at radius 0.36,
  // where the next run takes over. That overhangs the 0.3 wide nut by 0.06.
  add("acorn", {0.7f, 0.5f, 0.25f}, {{0.45f, 0.3f, 0.15f}}, [] {
    return Combine({{Round({{0, 0.08f}, {0.3f, 0.06f}, {0.3f, -0.2f}, {0.15f, -0.42f}, {0, -0.5f}}), At({})},
                    {Turn({Arc({0, 0.02f}, {0.36f, 0.26f}, 0, 90, 6), {{0.36f, 0.02f}, {0, 0.02f}}}, 20),
                     At({0, 0.05f, 0}), 1},
                    {Rod(0.03f, 0.14f), At({0, 0.38f, 0}), 1}});
  });
  add("croissant", {0.9f, 0.6f, 0.2f}, {{0.98f, 0.85f, 0.5f}}, [] {
    std::vector<glm::vec3> pts;
    // Seven points at 20 degree steps trace the lower arc of a circle. Multiplying by the float
    // 120.0f first keeps the division by 6 from truncating.
    for (int i = 0; i <= 6; ++i) {
      const float a = glm::radians(-150.0f + 120.0f * i / 6);
      pts.push_back({0.42f * std::cos(a), 0.42f * std::sin(a) + 0.2f, 0});
    }
    std::vector<Part> p;
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
      // The sine fattens the middle: the end segments get a radius of about 0.12 and the two
      // central ones about 0.18. Adding 0.5 samples each segment's centre, which keeps both halves
      // equal.
      const float r = 0.1f + 0.08f * std::sin(3.14159f * (static_cast<float>(i) + 0.5f) / 6);
      // Adding r to the length makes neighbours overlap at the bends. The first segment spans
      // about 0.146 but is built about 0.267 long.
      p.push_back({B::Capsule(r, glm::length(pts[i + 1] - pts[i]) + r, 4, 14), Between(pts[i], pts[i + 1]),
                   static_cast<int>(i % 2)});
    }
    return Combine(p);
  });
  // The empty braces in At mean no rotation, so that the third argument can scale the body.
  // Buttons and eyes sit at z 0.06, half the 0.12 thickness, and so are half sunk into the front.
  add("gingerbread man", {0.75f, 0.45f, 0.2f}, {kWhite, kRed}, [] {
    return Combine({{B::Extrude(Fit({{-0.1f, 0.3f},
                                     {-0.45f, 0.2f},
                                     {-0.45f, 0.05f},
                                     {-0.15f, 0.05f},
                                     {-0.35f, -0.5f},
                                     {-0.15f, -0.5f},
                                     {0, -0.2f},
                                     {0.15f, -0.5f},
                                     {0.35f, -0.5f},
                                     {0.15f, 0.05f},
                                     {0.45f, 0.05f},
                                     {0.45f, 0.2f},
                                     {0.1f, 0.3f}}),
                                0.12f, 0.03f),
                     At({0, -0.12f, 0}, {}, {0.85f, 0.8f, 1})},
                    {Disc(0.17f, 0.12f), At({0, 0.33f, 0}, {90, 0, 0})},
                    {Bead(0.03f), At({0, 0.0f, 0.06f}), 2},
                    {Bead(0.03f), At({0, -0.12f, 0.06f}), 2},
                    {Bead(0.02f), At({-0.06f, 0.36f, 0.06f}), 1},
                    {Bead(0.02f), At({0.06f, 0.36f, 0.06f}), 1}});
  });
}
