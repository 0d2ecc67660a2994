// The items of levels 1-50, in template order. Levels 1-5 draw the first six, so those are
// the plainest to tell apart: round, long, odd, ringed, pointed and tall.
#include <cmath>

#include "engine/render/MeshBuilder.h"
#include "game/content/ItemRecipes.h"
#include "game/content/ItemShapes.h"

using namespace ItemShapes;
using namespace Paints;
using wh::MeshBuilder;
using wh::MeshData;

// Appends fifty-one recipes to the list, pairing a wished colour and accent paints with a function
// that builds the mesh later. Nothing is modelled here: BuildItemMeshes runs each function three
// times, at different levels of detail, so a recipe has to give the same parts in the same paints
// every time. Parts are a shape, a placement and a paint number, and Combine joins them into one
// mesh. The position in the list is the template index, and ItemColours hands out colours in that
// order, so inserting or moving an entry shifts the indices and can recolour the items after it.
void AddFirstItems(std::vector<ItemRecipe>& e) {
  using B = ItemShapes::Lean;
  // Holds the output list by reference, which works because it is called only while AddFirstItems
  // runs. The build functions live on in the catalogue, so they capture nothing. The collider
  // falls back to the convex hull, and the story book is the one entry here that passes another.
  auto add = [&](std::string name, glm::vec3 colour, std::vector<glm::vec3> accents,
                 std::function<MeshData()> build,
                 ItemRecipe::Collider collider = ItemRecipe::Collider::ConvexHull) {
    // The braces fill ItemRecipe by position, so their order has to follow the struct's members:
    // name, colour, accents, build, collider.
    e.push_back({std::move(name), colour, std::move(accents), std::move(build), collider});
  };

  // A part's third value is its paint number. Left out or 0, it means the item's own colour, and
  // from 1 on it counts through the accents: here 1 is kStem and 2 is kLeaf. Accents are drawn as
  // written, while the own colour is only a wish that ItemColours may replace.
  add("apple", {0.90f, 0.12f, 0.14f}, {kStem, kLeaf}, [] {
    // A Round profile lists radius and height pairs from the top down, and it begins and ends at
    // radius 0 so that the body is closed at both poles. The leaf's placement scales x and y to
    // 0.22 but leaves z at 1, which shrinks the outline without thinning the 0.03 slab.
    return Combine(
        {{Round({{0, 0.3f}, {0.22f, 0.4f}, {0.44f, 0.26f}, {0.45f, -0.12f}, {0.26f, -0.4f}, {0, -0.36f}}),
          At({})},
         {Rod(0.03f, 0.24f), At({0.02f, 0.42f, 0}, {0, 0, -12}), 1},
         {B::Extrude(B::Leaf(16), 0.03f), At({0.16f, 0.46f, 0}, {0, 0, -60}, {0.22f, 0.22f, 1}), 2}});
  });
  add("toy car", {0.15f, 0.40f, 0.95f}, {kInk, kGlass, kMetal}, [] {
    // The side glass is 0.48 deep against the cabin's 0.46, so it stands 0.01 proud on either side
    // instead of sharing a plane with it. It is also shorter in x, 0.42 against 0.52, so the
    // cabin's paint frames the windows.
    std::vector<Part> p = {{Box({1, 0.26f, 0.5f}, 0.08f), At({0, -0.02f, 0})},
                           {Box({0.52f, 0.24f, 0.46f}, 0.08f), At({-0.06f, 0.2f, 0})},
                           {Box({0.42f, 0.16f, 0.48f}, 0.04f), At({-0.06f, 0.22f, 0}), 2},
                           {Box({0.05f, 0.15f, 0.4f}, 0.02f), At({0.21f, 0.2f, 0}, {0, 0, -20}), 2}};
    for (float x : {-0.3f, 0.3f})
      for (float z : {-0.25f, 0.25f}) {
        p.push_back({Disc(0.14f, 0.1f), At({x, -0.16f, z}, {90, 0, 0}), 1});
        // The wheel is 0.1 thick and centred at z 0.25, so its outer face is at 0.30. The factor
        // 1.22 puts the hub at 0.305, and the sign of z carries over, so hubs sit on the outer
        // side of both wheel pairs.
        p.push_back({Bead(0.06f), At({x, -0.16f, z * 1.22f}, {}, {1, 1, 0.4f}), 3});
      }
    return Combine(p);
  });
  add("rubber duck", {1.00f, 0.84f, 0.10f}, {{1.0f, 0.5f, 0.1f}, kInk}, [] {
    // Scaled stretches a shape in its own axes before the placement turns it. The beak's pill is
    // widened 1.5 times along z, and the quarter turn about z then lays it forward without
    // disturbing that width.
    return Combine({{Scaled(Ball(0.34f), {1.25f, 0.85f, 1}), At({0, -0.15f, 0})},
                    {Ball(0.22f), At({0.2f, 0.22f, 0})},
                    {Spike(0.06f, 0.12f), At({-0.46f, -0.02f, 0}, {0, 0, 70}), 0},
                    {Scaled(Pill(0.07f, 0.22f), {1, 1, 1.5f}), At({0.45f, 0.18f, 0}, {0, 0, 90}), 1},
                    {Bead(0.035f), At({0.3f, 0.3f, 0.15f}), 2},
                    {Bead(0.035f), At({0.3f, 0.3f, -0.15f}), 2}});
  });
  add("doughnut", {1.00f, 0.45f, 0.70f}, {kCrust, kWhite, {0.3f, 0.75f, 0.95f}}, [] {
    // The icing is a flattened copy of the dough's ring, raised by 0.07. At that height the dough
    // reaches a radius of about 0.455 and the icing about 0.474, so it laps over the outer flank.
    std::vector<Part> p = {{B::Torus(0.3f, 0.17f, 23, 9), At({}), 1},
                           {Scaled(B::Torus(0.3f, 0.165f, 23, 9), {1.02f, 0.6f, 1.02f}), At({0, 0.07f, 0})}};
    for (int i = 0; i < 8; ++i) {
      // The step 0.785 is an eighth of a turn in radians. Even sprinkles go on the outer circle in
      // paint 2 and odd ones on the inner circle in paint 3, since both the radius and the paint
      // depend on i % 2.
      const float a = i * 0.785f + 0.3f, r = i % 2 ? 0.24f : 0.36f;
      p.push_back({Box({0.03f, 0.09f, 0.03f}, 0.0f),
                   At({r * std::cos(a), 0.17f, r * std::sin(a)}, {0, i * 50.0f, 90}), 2 + i % 2});
    }
    return Combine(p);
  });
  add("carrot", {1.00f, 0.55f, 0.10f}, {kLeaf}, [] {
    std::vector<Part> p = {
        {Round({{0, 0.3f}, {0.2f, 0.28f}, {0.22f, 0.1f}, {0.14f, -0.25f}, {0.05f, -0.5f}, {0, -0.57f}}),
         At({})}};
    // The right-hand placement acts first: it lifts the leaf 0.06 along its own axis, and the left
    // one then tilts it and carries it to the carrot's top. The tilts are -30, 0 and 30 degrees,
    // so the tuft fans out from one point.
    for (int i = 0; i < 3; ++i)
      p.push_back({Scaled(Pill(0.07f, 0.42f), {1, 1, 0.5f}),
                   At({0, 0.42f, 0}, {0, 60.0f * i, -30.0f + 30.0f * i}) * At({0, 0.06f, 0}), 1});
    return Combine(p);
  });
  add("cactus in a pot", {0.20f, 0.75f, 0.25f},
      {{0.8f, 0.4f, 0.22f}, {0.4f, 0.25f, 0.15f}, {1.0f, 0.5f, 0.7f}}, [] {
        // Each arm is an upright pill with a level one joining it to the trunk. The trunk runs
        // from 0.46, where the flower sits, down to -0.16, below the rim of the pot at -0.12. The
        // soil disc is centred on that rim and rises 0.015 above it, so the two tops do not
        // coincide.
        return Combine(
            {{Pill(0.13f, 0.62f), At({0, 0.15f, 0})},
             {Pill(0.07f, 0.26f), At({-0.2f, 0.22f, 0})},
             {Pill(0.06f, 0.2f), At({-0.11f, 0.12f, 0}, {0, 0, 90})},
             {Pill(0.07f, 0.22f), At({0.19f, 0.3f, 0})},
             {Pill(0.06f, 0.2f), At({0.1f, 0.2f, 0}, {0, 0, 90})},
             {Bead(0.06f), At({0, 0.46f, 0}), 3},
             {Round({{0, -0.12f}, {0.22f, -0.12f}, {0.2f, -0.3f}, {0.15f, -0.45f}, {0, -0.45f}}), At({}), 1},
             {Disc(0.2f, 0.03f), At({0, -0.12f, 0}), 2}});
      });
  add("mug", {0.25f, 0.6f, 0.9f}, {{0.35f, 0.2f, 0.1f}, kWhite}, [] {
    // The mug is a solid disc whose top is at 0.31, so the drink is a thin disc reaching 0.32,
    // just above it. The handle is a whole ring centred on the wall, with its inner half hidden in
    // the body.
    return Combine({{Disc(0.3f, 0.62f), At({})},
                    {Scaled(B::Torus(0.16f, 0.05f, 20, 8), {1, 1.2f, 1}), At({0.3f, 0.02f, 0}, {90, 0, 0})},
                    {Disc(0.27f, 0.04f), At({0, 0.3f, 0}), 1},
                    {Ring(0.3f, 0.03f), At({0, -0.22f, 0}), 2}});
  });
  add("ice cream cone", {0.55f, 0.95f, 0.75f}, {{0.85f, 0.62f, 0.35f}, kRed, {0.45f, 0.25f, 0.12f}}, [] {
    // Turned by 180 degrees, the cone points down and its wide end lies at -0.2 + 0.3 = 0.1. The
    // ring has the same radius and height, so it covers the edge where the scoop meets the cone.
    return Combine({{Spike(0.24f, 0.6f), At({0, -0.2f, 0}, {180, 0, 0}), 1},
                    {Ring(0.24f, 0.04f), At({0, 0.1f, 0}), 1},
                    {Ball(0.26f), At({0, 0.25f, 0})},
                    {Scaled(Ball(0.2f), {1, 0.35f, 1}), At({0, 0.38f, 0}), 3},
                    {Bead(0.07f), At({0, 0.52f, 0}), 2}});
  });
  add("pencil", {1.00f, 0.75f, 0.15f}, {{0.92f, 0.74f, 0.52f}, kInk, {1.0f, 0.55f, 0.6f}, kMetal}, [] {
    // The tip is turned with six sides to match the hexagonal shaft, and its 30 degree turn is
    // half of one side's 60. Its rim point is listed twice, with (0, 1) for the flat lid and (1,
    // 0) for the slope, which keeps that edge sharp. The lid at -0.32 lies 0.01 inside the shaft,
    // which ends at -0.33.
    return Combine(
        {{B::Extrude(B::RegularPolygon(6, 0.09f), 0.66f), At({0, 0.0f, 0}, {90, 0, 0})},
         {B::Lathe({{0, 0.1f, {0, 1}}, {0.09f, 0.1f, {0, 1}}, {0.09f, 0.1f, {1, 0}}, {0.0f, -0.12f, {1, 0}}},
                   6, true),
          At({0, -0.42f, 0}, {0, 30, 0}, {1, 1, 1}), 1},
         {Spike(0.035f, 0.08f), At({0, -0.53f, 0}, {180, 0, 0}), 2},
         {Disc(0.085f, 0.1f), At({0, 0.38f, 0}), 4},
         {Pill(0.082f, 0.16f), At({0, 0.46f, 0}), 3}});
  });
  add("toadstool", {0.95f, 0.2f, 0.25f}, {kWhite}, [] {
    // Turn takes the profile as separate runs. The second run starts at 0.48, 0.02, the rim of the
    // arc's ellipse, so the cap's underside joins its dome without a gap.
    std::vector<Part> p = {
        {Turn({Arc({0, 0.02f}, {0.48f, 0.42f}, 0, 90), {{0.48f, 0.02f}, {0.12f, -0.04f}, {0, -0.04f}}}, 24),
         At({0, 0.08f, 0})},
        {Round({{0, 0.08f}, {0.13f, 0.06f}, {0.15f, -0.2f}, {0.18f, -0.44f}, {0, -0.46f}}), At({}), 1}};
    for (int i = 0; i < 6; ++i) {
      const float a = i * 1.047f;
      p.push_back({Scaled(Bead(0.07f), {1, 0.5f, 1}),
                   At({0.3f * std::cos(a), 0.35f, 0.3f * std::sin(a)},
                      {-30.0f * std::sin(a), 0, 30.0f * std::cos(a)}),
                   1});
    }
    // The cap peaks at 0.02 + 0.42 + 0.08 = 0.52, and the flattened bead reaches 0.535, so the
    // crown spot shows by 0.015.
    p.push_back({Scaled(Bead(0.07f), {1, 0.5f, 1}), At({0, 0.5f, 0}), 1});
    return Combine(p);
  });
  add("cupcake", {0.75f, 0.5f, 0.95f}, {{0.95f, 0.9f, 0.75f}, kRed}, [] {
    // The case is made of three runs, lid, slope and base, each starting where the last one ended.
    // The icing goes down to -0.08, below the case's lid at -0.05, and bulges to 0.42 against the
    // rim's 0.36, so it hides the join.
    return Combine(
        {{Turn({{{0, -0.05f}, {0.36f, -0.05f}},
                {{0.36f, -0.05f}, {0.26f, -0.5f}},
                {{0.26f, -0.5f}, {0, -0.5f}}},
               20),
          At({}), 1},
         {Round({{0, 0.36f}, {0.16f, 0.3f}, {0.3f, 0.14f}, {0.42f, -0.02f}, {0.3f, -0.08f}, {0, -0.08f}}),
          At({})},
         {Scaled(Ring(0.2f, 0.06f), {1, 0.8f, 1}), At({0, 0.2f, 0})},
         {Bead(0.08f), At({0, 0.42f, 0}), 2}});
  });
  add("hammer", {0.95f, 0.35f, 0.15f}, {kMetal, kInk}, [] {
    return Combine({{Box({0.5f, 0.16f, 0.16f}, 0.03f), At({0.05f, 0.4f, 0}), 1},
                    {Spike(0.07f, 0.16f), At({0.35f, 0.4f, 0}, {0, 0, -90}), 1},
                    {Rod(0.05f, 0.5f), At({0, 0.1f, 0}), 1},
                    {Pill(0.065f, 0.42f), At({0, -0.28f, 0})},
                    {Ring(0.06f, 0.02f), At({0, -0.08f, 0}), 2}});
  });
  add("traffic cone", {1.0f, 0.4f, 0.05f}, {kWhite, kInk}, [] {
    return Combine({{Spike(0.26f, 0.85f), At({0, 0.05f, 0})},
                    {Ring(0.165f, 0.03f), At({0, 0.05f, 0}), 1},
                    {Ring(0.105f, 0.025f), At({0, 0.25f, 0}), 1},
                    {Box({0.66f, 0.07f, 0.66f}, 0.02f), At({0, -0.38f, 0}), 2}});
  });
  add("lollipop", {0.9f, 0.25f, 0.85f}, {kWhite, {1.0f, 0.85f, 0.3f}}, [] {
    std::vector<Part> p = {{Disc(0.27f, 0.1f), At({0, 0.2f, 0}, {90, 0, 0})},
                           {Rod(0.03f, 0.62f), At({0, -0.22f, 0}), 1}};
    // The radii are 0.07, 0.145 and 0.22, and the paints go 2, 1, 2. At z 0.05 the rings are
    // centred on the front face of the 0.1 thick disc, so half of each tube shows.
    for (int i = 0; i < 3; ++i)
      p.push_back({Ring(0.07f + 0.075f * i, 0.022f), At({0, 0.2f, 0.05f}, {90, 0, 0}), 2 - i % 2});
    return Combine(p);
  });
  add("teapot", {0.35f, 0.8f, 0.8f}, {kWhite, kGold}, [] {
    return Combine(
        {{Scaled(Ball(0.3f), {1.1f, 0.85f, 1.1f}), At({0, -0.08f, 0})},
         {Turn({Arc({0, 0.0f}, {0.16f, 0.1f}, 0, 90), {{0.16f, 0}, {0, 0}}}, 20), At({0, 0.16f, 0}), 1},
         {Bead(0.05f), At({0, 0.28f, 0}), 2},
         {Scaled(B::Torus(0.12f, 0.035f, 18, 8), {1, 1.3f, 1}), At({-0.34f, -0.03f, 0}, {90, 0, 0})},
         {MeshBuilder::Cylinder(0.045f, 0.32f, 10, 0.01f), At({0.38f, 0.02f, 0}, {0, 0, -50})},
         {Ring(0.3f, 0.025f), At({0, -0.08f, 0}), 1}});
  });
  add("watermelon slice", {0.95f, 0.3f, 0.35f}, {{0.15f, 0.55f, 0.2f}, kInk, {0.85f, 0.95f, 0.7f}}, [] {
    // Rind, pale layer and flesh are half discs with one centre. The radii shrink from 0.5 to 0.44
    // and 0.4 while the thickness grows from 0.18 to 0.2 and 0.22, so every inner layer stands
    // 0.01 in front of the one around it and the colours read as bands from both sides.
    std::vector<Part> p = {
        {B::Extrude(ArcPoints({0, 0}, {0.5f, 0.5f}, 180, 360, 20), 0.18f, 0.02f), At({0, 0.2f, 0}), 1},
        {B::Extrude(ArcPoints({0, 0}, {0.44f, 0.44f}, 180, 360, 20), 0.2f, 0.02f), At({0, 0.2f, 0}), 3},
        {B::Extrude(ArcPoints({0, 0}, {0.4f, 0.4f}, 180, 360, 20), 0.22f, 0.02f), At({0, 0.2f, 0})}};
    for (int i = 0; i < 5; ++i) {
      // The seeds run from 200 to 340 degrees, the lower half that the slice fills, and they are
      // centred at z 0.11, the front face of the flesh.
      const float a = glm::radians(200.0f + 35.0f * i);
      p.push_back({Scaled(Bead(0.03f), {0.7f, 1, 0.5f}),
                   At({0.24f * std::cos(a), 0.2f + 0.24f * std::sin(a), 0.11f}), 2});
    }
    return Combine(p);
  });
  add("banana", {0.95f, 0.92f, 0.3f}, {{0.4f, 0.28f, 0.12f}}, [] {
    std::vector<glm::vec3> pts;
    for (int i = 0; i <= 6; ++i) {
      // Seven points from -130 to -50 degrees lie on a circle of radius 0.55 around y 0.3. The
      // middle one, at -90, is the lowest, at y -0.25, which bends the fruit like a smile.
      const float a = glm::radians(-130.0f + 80.0f * i / 6);
      pts.push_back({0.55f * std::cos(a), 0.55f * std::sin(a) + 0.3f, 0});
    }
    std::vector<Part> p = Chain(pts, 0.1f);
    // The stem and the dark tip are placed from the end points of the curve, so they follow when
    // the bend is changed.
    p.push_back({Pill(0.035f, 0.14f), Between(pts.back(), pts.back() + glm::vec3(0.04f, 0.1f, 0)), 1});
    p.push_back({Bead(0.045f), At(pts.front()), 1});
    return Combine(p);
  });
  add("strawberry", {0.85f, 0.1f, 0.3f}, {kLeaf, {1.0f, 0.9f, 0.5f}}, [] {
    std::vector<Part> p = {
        {Round({{0, 0.3f}, {0.2f, 0.3f}, {0.36f, 0.15f}, {0.3f, -0.15f}, {0.12f, -0.42f}, {0, -0.48f}}),
         At({})},
        {B::Extrude(B::Star(6, 0.1f, 0.3f), 0.04f, 0.01f), At({0, 0.31f, 0}, {90, 0, 0}), 1},
        {Rod(0.03f, 0.14f), At({0, 0.38f, 0}), 1}};
    for (int i = 0; i < 10; ++i) {
      const float a = i * 2.4f, y = 0.15f - 0.05f * i;
      const float r = 0.33f - 0.022f * i;
      p.push_back({Bead(0.022f), At({r * std::cos(a), y, r * std::sin(a)}), 2});
    }
    return Combine(p);
  });
  // With a lightness of about 38, this wish is below the 40 that ItemColours asks for, so the
  // cherries get the nearest colour that is light enough and far enough from those already taken.
  add("cherries", {0.7f, 0.05f, 0.2f}, {kLeaf, kStem}, [] {
    // Both stalks end at the same upper point, so they meet there. Their lower ends are 0.16 from
    // the cherries' centres, inside the radius of 0.19, which leaves no gap.
    return Combine(
        {{Ball(0.19f), At({-0.2f, -0.28f, 0})},
         {Ball(0.19f), At({0.2f, -0.3f, 0.03f})},
         {Rod(0.022f, 0.62f), Between({-0.2f, -0.12f, 0}, {0.03f, 0.42f, 0}), 2},
         {Rod(0.022f, 0.62f), Between({0.2f, -0.14f, 0.03f}, {0.03f, 0.42f, 0}), 2},
         {B::Extrude(B::Leaf(16), 0.03f), At({0.17f, 0.4f, 0}, {0, 0, -70}, {0.28f, 0.28f, 1}), 1}});
  });
  add("pear", {0.7f, 0.85f, 0.2f}, {kStem, kLeaf}, [] {
    return Combine(
        {{Round({{0, 0.36f}, {0.1f, 0.34f}, {0.15f, 0.12f}, {0.34f, -0.18f}, {0.26f, -0.42f}, {0, -0.47f}}),
          At({})},
         {Rod(0.025f, 0.16f), At({0.01f, 0.42f, 0}, {0, 0, -10}), 1},
         {B::Extrude(B::Leaf(16), 0.03f), At({0.1f, 0.44f, 0}, {0, 0, -70}, {0.2f, 0.2f, 1}), 2}});
  });
  add("lemon", {1.0f, 0.95f, 0.45f}, {kLeaf}, [] {
    Run r;
    for (int i = 0; i <= 10; ++i) {
      const float u = 1 - 2.0f * i / 10;
      // The exponent 0.8 draws the ends in more than an ellipse, which would have 0.5: at u = 0.6
      // the radius is about 0.224 instead of 0.256. The clamp keeps rounding from handing pow a
      // negative base, which would give a NaN.
      r.push_back({0.32f * std::pow(std::max(0.0f, 1 - u * u), 0.8f), 0.5f * u});
    }
    return Combine(
        {{Turn({r}, 20), At({}, {0, 0, 90})},
         {Spike(0.05f, 0.08f), At({0.5f, 0, 0}, {0, 0, -90})},
         {B::Extrude(B::Leaf(16), 0.03f), At({0.4f, 0.2f, 0}, {0, 0, -20}, {0.24f, 0.24f, 1}), 1}});
  });
  add("orange", {1.0f, 0.62f, 0.2f}, {kLeaf, kStem}, [] {
    return Combine(
        {{Ball(0.42f), At({})},
         {Disc(0.04f, 0.05f), At({0, 0.42f, 0}), 2},
         {B::Extrude(B::Leaf(16), 0.03f), At({0.13f, 0.46f, 0}, {0, 0, -75}, {0.3f, 0.3f, 1}), 1}});
  });
  add("bunch of grapes", {0.55f, 0.3f, 0.75f}, {kStem, kLeaf}, [] {
    std::vector<Part> p;
    // Grapes per row, from the top down. Subtracting half of the row's width centres it: four
    // grapes land at -0.285, -0.095, 0.095 and 0.285. The spacing of 0.19 is less than a grape's
    // width of 0.2, so neighbours touch. The two rows of three share their x positions, and the
    // 0.06 shift of odd rows in z sets them apart.
    const int rows[] = {4, 3, 3, 2, 1};
    for (int r = 0; r < 5; ++r)
      for (int i = 0; i < rows[r]; ++i)
        p.push_back({Scaled(Bead(0.1f), {1, 1.1f, 1}),
                     At({(i - (rows[r] - 1) * 0.5f) * 0.19f, 0.3f - 0.17f * r, (r % 2) * 0.06f})});
    p.push_back({Rod(0.025f, 0.2f), At({0, 0.45f, 0}), 1});
    p.push_back({B::Extrude(B::Leaf(16), 0.03f), At({0.18f, 0.48f, 0}, {0, 0, -80}, {0.3f, 0.3f, 1}), 2});
    return Combine(p);
  });
  add("fried egg", {0.97f, 0.96f, 0.9f}, {{1.0f, 0.72f, 0.05f}}, [] {
    // The yolk's flat base is at y 0.02, inside the white, whose upper face is at 0.035, so no
    // edge of the base shows.
    return Combine({{B::Extrude(Cloud(), 0.07f, 0.02f), At({}, {90, 0, 0})},
                    {Turn({Arc({0, 0}, {0.17f, 0.12f}, 0, 90, 6), {{0.17f, 0}, {0, 0}}}, 20),
                     At({0.05f, 0.02f, 0.04f}), 1}});
  });
  add("pizza slice", {1.0f, 0.8f, 0.35f}, {kCrust, {0.8f, 0.15f, 0.1f}, kLeaf}, [] {
    return Combine(
        {{B::Extrude({{0, -0.5f}, {0.3f, 0.35f}, {-0.3f, 0.35f}}, 0.06f, 0.01f), At({}, {90, 0, 0})},
         {Pill(0.07f, 0.66f), At({0, 0, -0.37f}, {0, 0, 90}), 1},
         {Disc(0.07f, 0.03f), At({0.05f, 0.045f, -0.15f}), 2},
         {Disc(0.06f, 0.03f), At({-0.08f, 0.045f, 0.05f}), 2},
         {Disc(0.05f, 0.03f), At({0.02f, 0.045f, 0.25f}), 2},
         {Scaled(Bead(0.03f), {1, 0.5f, 1}), At({0.12f, 0.045f, -0.22f}), 3}});
  });
  add("burger", {0.88f, 0.62f, 0.3f}, {{0.45f, 0.25f, 0.12f}, {1.0f, 0.8f, 0.15f}, kLeaf, kWhite}, [] {
    std::vector<Part> p = {
        {Turn({Arc({0, 0}, {0.44f, 0.28f}, 0, 90, 8), {{0.44f, 0}, {0, 0}}}, 24), At({0, 0.1f, 0})},
        {Disc(0.44f, 0.1f), At({0, -0.3f, 0})},
        {Disc(0.46f, 0.12f), At({0, -0.16f, 0}), 1},
        {Box({0.78f, 0.03f, 0.78f}, 0.01f), At({0, -0.08f, 0}, {0, 45, 0}), 2},
        {Scaled(Ring(0.4f, 0.05f), {1, 0.5f, 1}), At({0, -0.04f, 0}), 3}};
    for (int i = 0; i < 5; ++i) {
      const float a = i * 1.3f;
      p.push_back(
          {Scaled(Bead(0.03f), {1, 0.5f, 1.5f}), At({0.2f * std::cos(a), 0.36f, 0.2f * std::sin(a)}), 4});
    }
    return Combine(p);
  });
  add("birthday cake", {1.0f, 0.7f, 0.8f}, {kWhite, {0.4f, 0.7f, 1.0f}, {1.0f, 0.75f, 0.1f}}, [] {
    std::vector<Part> p = {{Disc(0.48f, 0.42f), At({0, -0.22f, 0})},
                           {Scaled(Ring(0.46f, 0.05f), {1, 0.7f, 1}), At({0, 0.0f, 0}), 1},
                           {Scaled(Ring(0.46f, 0.05f), {1, 0.7f, 1}), At({0, -0.42f, 0}), 1}};
    for (int i = 0; i < 3; ++i) {
      // The step 2.09 is a third of a turn in radians. Candle and flame use the same angle and
      // radius, and the flame's lower end, 0.28 - 0.056 = 0.224, dips into the candle's top at
      // 0.24.
      const float a = i * 2.09f;
      p.push_back({Rod(0.03f, 0.24f), At({0.25f * std::cos(a), 0.12f, 0.25f * std::sin(a)}), 2});
      p.push_back(
          {Scaled(Bead(0.035f), {1, 1.6f, 1}), At({0.25f * std::cos(a), 0.28f, 0.25f * std::sin(a)}), 3});
    }
    return Combine(p);
  });
  add("candy cane", {0.95f, 0.15f, 0.2f}, {kWhite}, [] {
    std::vector<glm::vec3> pts = {{0.12f, -0.5f, 0}, {0.12f, -0.3f, 0}, {0.12f, -0.1f, 0}, {0.12f, 0.1f, 0}};
    // The loop starts at 1 because angle 0 would give 0.12, 0.1 again, the last point of the
    // straight part, and so a link of no length. At i = 5 the hook has come round to -0.28, 0.1,
    // and the point after the loop extends it downwards.
    for (int i = 1; i <= 5; ++i) {
      const float a = glm::radians(180.0f * i / 5);
      pts.push_back({-0.08f + 0.2f * std::cos(a), 0.1f + 0.2f * std::sin(a), 0});
    }
    pts.push_back({-0.28f, 0.0f, 0});
    return Combine(Chain(pts, 0.07f, {0, 1}));
  });
  add("toy rocket", {0.95f, 0.95f, 0.98f}, {{0.95f, 0.2f, 0.2f}, kGlass, {1.0f, 0.6f, 0.1f}}, [] {
    std::vector<Part> p = {
        {Round({{0, 0.5f}, {0.1f, 0.38f}, {0.16f, 0.15f}, {0.16f, -0.2f}, {0.12f, -0.32f}, {0, -0.33f}}),
         At({})},
        {Spike(0.1f, 0.12f), At({0, 0.44f, 0}), 1},
        {Disc(0.06f, 0.04f), At({0, 0.08f, 0.15f}, {90, 0, 0}), 2},
        {Spike(0.08f, 0.18f), At({0, -0.4f, 0}, {180, 0, 0}), 3}};
    // The right-hand placement pushes the fin 0.18 out along z, and the left one then turns it
    // about the body's axis to 0, 120 or 240 degrees. In the other order all three would end up on
    // the same side. The fin's inner edge, at 0.08, is buried in the hull.
    for (int i = 0; i < 3; ++i)
      p.push_back(
          {Box({0.04f, 0.24f, 0.2f}, 0.015f), At({0, -0.22f, 0}, {0, 120.0f * i, 0}) * At({0, 0, 0.18f}), 1});
    return Combine(p);
  });
  add("sailing boat", {0.25f, 0.45f, 0.75f}, {kWhite, kWood, kRed}, [] {
    return Combine(
        {{B::Extrude(Fit({{-0.5f, 0.1f}, {0.5f, 0.1f}, {0.32f, -0.12f}, {-0.32f, -0.12f}}), 0.3f, 0.03f),
          At({0, -0.38f, 0}, {}, {1, 0.45f, 1})},
         {B::Extrude(Fit({{0, 0}, {0.4f, 0}, {0, 0.7f}}), 0.03f, 0.01f),
          At({0.1f, 0.08f, 0}, {}, {0.6f, 0.65f, 1}), 1},
         {B::Extrude(Fit({{0, 0}, {-0.25f, 0}, {0, 0.6f}}), 0.03f, 0.01f),
          At({-0.06f, 0.02f, 0}, {}, {0.4f, 0.5f, 1}), 1},
         {Rod(0.02f, 0.8f), At({0.02f, 0.05f, 0}), 2},
         {B::Extrude({{0, 0}, {0.12f, 0.04f}, {0, 0.08f}}, 0.01f), At({0.02f, 0.44f, 0}), 3}});
  });
  add("spinning top", {0.3f, 0.8f, 0.5f}, {{1.0f, 0.85f, 0.2f}, kRed}, [] {
    return Combine({{Turn({{{0, 0.12f}, {0.46f, 0.02f}},
                           {{0.46f, 0.02f}, {0.46f, -0.02f}},
                           {{0.46f, -0.02f}, {0, -0.5f}}},
                          24),
                     At({})},
                    {Ring(0.4f, 0.035f), At({0, 0.03f, 0}), 1},
                    {Rod(0.05f, 0.36f), At({0, 0.28f, 0}), 2},
                    {Bead(0.07f), At({0, 0.47f, 0}), 2}});
  });
  add("yo-yo", {0.2f, 0.3f, 0.85f}, {kWhite, kInk}, [] {
    // The halves span 0.05 to 0.23 on either side, leaving a groove 0.1 wide. The axle is 0.12
    // thick, so it enters each half by 0.01.
    return Combine({{Disc(0.45f, 0.18f), At({0, 0, 0.14f}, {90, 0, 0})},
                    {Disc(0.45f, 0.18f), At({0, 0, -0.14f}, {90, 0, 0})},
                    {Disc(0.12f, 0.12f), At({}, {90, 0, 0}), 2},
                    {Ring(0.3f, 0.03f), At({0, 0, 0.23f}, {90, 0, 0}), 1},
                    {Rod(0.012f, 0.55f), At({0.1f, 0.28f, 0}), 1}});
  });
  add("toy drum", {0.95f, 0.25f, 0.1f}, {kWhite, kGold, kWood}, [] {
    std::vector<Part> p = {{Disc(0.4f, 0.44f), At({0, -0.1f, 0})},
                           {Disc(0.39f, 0.46f), At({0, -0.1f, 0}), 1},
                           {Ring(0.4f, 0.04f), At({0, 0.12f, 0}), 2},
                           {Ring(0.4f, 0.04f), At({0, -0.32f, 0}), 2},
                           {Rod(0.025f, 0.6f), At({-0.1f, 0.28f, 0}, {0, 0, 60}), 3},
                           {Rod(0.025f, 0.6f), At({0.1f, 0.28f, 0}, {0, 0, -60}), 3}};
    // Replaces the placement given in the list: the second disc is squashed to 0.05 of its height
    // and becomes the drum skin, 0.023 thick, within the upper rim. The index 1 depends on the
    // order of the list, so a part inserted before it would be flattened instead.
    p[1].where = At({0, 0.14f, 0}, {}, {1, 0.05f, 1});
    return Combine(p);
  });
  add("toy robot", {0.55f, 0.6f, 0.7f}, {kRed, {0.3f, 0.9f, 1.0f}, {1.0f, 0.8f, 0.2f}}, [] {
    return Combine({{Box({0.42f, 0.4f, 0.3f}, 0.05f), At({0, -0.08f, 0})},
                    {Box({0.32f, 0.24f, 0.26f}, 0.06f), At({0, 0.27f, 0})},
                    {Bead(0.04f), At({-0.07f, 0.29f, 0.13f}), 2},
                    {Bead(0.04f), At({0.07f, 0.29f, 0.13f}), 2},
                    {Rod(0.015f, 0.1f), At({0, 0.44f, 0}), 0},
                    {Bead(0.045f), At({0, 0.5f, 0}), 1},
                    {Pill(0.05f, 0.32f), At({-0.27f, -0.08f, 0}), 1},
                    {Pill(0.05f, 0.32f), At({0.27f, -0.08f, 0}), 1},
                    {Box({0.1f, 0.18f, 0.14f}, 0.03f), At({-0.1f, -0.36f, 0}), 1},
                    {Box({0.1f, 0.18f, 0.14f}, 0.03f), At({0.1f, -0.36f, 0}), 1},
                    {Disc(0.07f, 0.03f), At({0, -0.02f, 0.15f}, {90, 0, 0}), 3}});
  });
  add("snowman", {0.92f, 0.97f, 1.0f}, {kInk, {1.0f, 0.5f, 0.1f}, kRed}, [] {
    // Eyes and nose are set by the head's radius of 0.18. The eyes are about 0.178 from its
    // centre, so half of each bead shows, and the nose starts at z 0.15, with its base sunk in the
    // head.
    return Combine({{Ball(0.25f), At({0, -0.24f, 0})},
                    {Ball(0.18f), At({0, 0.1f, 0})},
                    {Disc(0.17f, 0.03f), At({0, 0.22f, 0}), 1},
                    {Disc(0.11f, 0.16f), At({0, 0.3f, 0}), 1},
                    {Spike(0.03f, 0.14f), At({0, 0.1f, 0.22f}, {90, 0, 0}), 2},
                    {Bead(0.025f), At({-0.06f, 0.15f, 0.16f}), 1},
                    {Bead(0.025f), At({0.06f, 0.15f, 0.16f}), 1},
                    {Scaled(Ring(0.14f, 0.04f), {1, 0.8f, 1}), At({0, -0.03f, 0}), 3}});
  });
  add("teddy bear", {0.7f, 0.45f, 0.25f}, {{0.95f, 0.8f, 0.6f}, kInk}, [] {
    return Combine({{Scaled(Ball(0.24f), {1, 1.1f, 0.9f}), At({0, -0.2f, 0})},
                    {Ball(0.19f), At({0, 0.2f, 0})},
                    {Bead(0.08f), At({-0.15f, 0.36f, 0})},
                    {Bead(0.08f), At({0.15f, 0.36f, 0})},
                    {Scaled(Bead(0.08f), {1, 0.8f, 0.8f}), At({0, 0.16f, 0.16f}), 1},
                    {Bead(0.03f), At({0, 0.19f, 0.22f}), 2},
                    {Bead(0.022f), At({-0.07f, 0.26f, 0.16f}), 2},
                    {Bead(0.022f), At({0.07f, 0.26f, 0.16f}), 2},
                    {Pill(0.08f, 0.26f), At({-0.25f, -0.12f, 0.05f}, {0, 0, 40})},
                    {Pill(0.08f, 0.26f), At({0.25f, -0.12f, 0.05f}, {0, 0, -40})},
                    {Pill(0.09f, 0.24f), At({-0.14f, -0.42f, 0.08f}, {80, 0, 0})},
                    {Pill(0.09f, 0.24f), At({0.14f, -0.42f, 0.08f}, {80, 0, 0})}});
  });
  add("kite", {0.95f, 0.8f, 0.1f}, {kWood, kRed, {0.2f, 0.6f, 1.0f}}, [] {
    // The coloured panel repeats the kite's upper left quarter but is 0.06 thick against 0.05, so
    // it covers the sail on both faces instead of sharing a plane with it.
    std::vector<Part> p = {
        {B::Extrude({{0, 0.5f}, {-0.3f, 0.15f}, {0, -0.3f}, {0.3f, 0.15f}}, 0.05f, 0.01f), At({})},
        {Rod(0.018f, 0.78f), At({0, 0.1f, 0.03f}), 1},
        {Rod(0.018f, 0.58f), At({0, 0.15f, 0.03f}, {0, 0, 90}), 1},
        {B::Extrude({{0, 0.5f}, {-0.3f, 0.15f}, {0, 0.15f}}, 0.06f, 0.01f), At({}), 3}};
    for (int i = 0; i < 3; ++i)
      p.push_back(
          {B::Extrude(B::Star(2, 0.02f, 0.08f), 0.02f), At({0.04f * (i % 2), -0.36f - 0.1f * i, 0}), 2});
    return Combine(p);
  });
  add("balloon", {0.1f, 0.7f, 0.95f}, {kWhite}, [] {
    return Combine(
        {{Round({{0, 0.5f}, {0.28f, 0.42f}, {0.36f, 0.15f}, {0.2f, -0.18f}, {0.05f, -0.26f}, {0, -0.27f}}),
          At({})},
         {Spike(0.05f, 0.06f), At({0, -0.28f, 0})},
         {Rod(0.008f, 0.24f), At({0.02f, -0.4f, 0}, {0, 0, 10}), 1}});
  });
  add("bowling pin", {0.97f, 0.97f, 0.97f}, {kRed}, [] {
    return Combine({{Round({{0, 0.5f},
                            {0.09f, 0.46f},
                            {0.11f, 0.32f},
                            {0.07f, 0.18f},
                            {0.2f, -0.12f},
                            {0.15f, -0.44f},
                            {0, -0.5f}}),
                     At({})},
                    {Ring(0.075f, 0.018f), At({0, 0.22f, 0}), 1},
                    {Ring(0.085f, 0.018f), At({0, 0.17f, 0}), 1}});
  });
  // This wish is too dark to be granted: its lightness comes to about 33, and ItemColours accepts
  // nothing below 40. The plates are therefore drawn in the nearest lighter colour that is still
  // free.
  add("dumbbell", {0.3f, 0.3f, 0.35f}, {kMetal}, [] {
    return Combine({{Disc(0.24f, 0.14f), At({-0.33f, 0, 0}, {0, 0, 90})},
                    {Disc(0.24f, 0.14f), At({0.33f, 0, 0}, {0, 0, 90})},
                    {Disc(0.18f, 0.1f), At({-0.2f, 0, 0}, {0, 0, 90})},
                    {Disc(0.18f, 0.1f), At({0.2f, 0, 0}, {0, 0, 90})},
                    {Rod(0.04f, 1.0f), At({}, {0, 0, 90}), 1}});
  });
  add("trophy", {0.96f, 0.72f, 0.1f}, {{0.45f, 0.28f, 0.15f}, kWhite}, [] {
    return Combine({{Round({{0, 0.46f}, {0.28f, 0.46f}, {0.26f, 0.2f}, {0.1f, 0.02f}, {0, 0.0f}}), At({})},
                    {Rod(0.04f, 0.2f), At({0, -0.08f, 0})},
                    {Disc(0.12f, 0.05f), At({0, -0.18f, 0})},
                    {Scaled(B::Torus(0.1f, 0.025f, 16, 6), {1, 1.3f, 1}), At({-0.3f, 0.3f, 0}, {90, 0, 0})},
                    {Scaled(B::Torus(0.1f, 0.025f, 16, 6), {1, 1.3f, 1}), At({0.3f, 0.3f, 0}, {90, 0, 0})},
                    {Box({0.34f, 0.24f, 0.34f}, 0.03f), At({0, -0.33f, 0}), 1},
                    {Box({0.2f, 0.08f, 0.02f}, 0.01f), At({0, -0.33f, 0.17f}), 2}});
  });
  add("tennis racket", {0.2f, 0.85f, 0.3f}, {kWhite, kInk, {0.8f, 1.0f, 0.2f}}, [] {
    return Combine({{Scaled(B::Torus(0.22f, 0.03f, 24, 8), {1, 1.3f, 1}), At({0, 0.2f, 0}, {90, 0, 0})},
                    {Scaled(Disc(0.21f, 0.01f), {1, 1, 1.3f}), At({0, 0.2f, 0}, {90, 0, 0}), 1},
                    {Rod(0.025f, 0.3f), At({0, -0.2f, 0})},
                    {Pill(0.04f, 0.24f), At({0, -0.4f, 0}), 2},
                    {Bead(0.1f), At({0.3f, -0.3f, 0.1f}), 3}});
  });
  add("basketball", {0.95f, 0.5f, 0.15f}, {kInk}, [] {
    return Combine({{Ball(0.5f), At({})},
                    {Ring(0.5f, 0.015f), At({}), 1},
                    {Ring(0.5f, 0.015f), At({}, {90, 0, 0}), 1},
                    {Ring(0.5f, 0.015f), At({}, {90, 0, 90}), 1}});
  });
  add("door key", {0.85f, 0.7f, 0.2f}, {kRed}, [] {
    // The bow is layered by thickness: the key is 0.08, the red disc 0.1 and the middle disc 0.12,
    // so each shows 0.01 in front of the last on both faces. The middle disc names paint 0 to
    // return to the key's own colour.
    return Combine({{B::Extrude(Key(), 0.08f, 0.015f), At({}, {0, 0, 0}, {1, 1, 1})},
                    {Disc(0.12f, 0.1f), At({-0.28f, 0, 0}, {90, 0, 0}), 1},
                    {Disc(0.05f, 0.12f), At({-0.28f, 0, 0}, {90, 0, 0}), 0}});
  });
  add("padlock", {0.95f, 0.8f, 0.3f}, {kMetal, kInk}, [] {
    // The shackle is a complete ring. The body's top is at 0.05 and the ring's centre at 0.12, so
    // its lowest part disappears into the box and only the arch is seen.
    return Combine({{Box({0.56f, 0.5f, 0.22f}, 0.06f), At({0, -0.2f, 0})},
                    {B::Torus(0.18f, 0.05f, 24, 8), At({0, 0.12f, 0}, {90, 0, 0}), 1},
                    {Disc(0.05f, 0.04f), At({0, -0.16f, 0.11f}, {90, 0, 0}), 2},
                    {Box({0.03f, 0.1f, 0.04f}, 0.01f), At({0, -0.24f, 0.11f}), 2}});
  });
  add("light bulb", {1.0f, 0.95f, 0.6f}, {kMetal, {0.6f, 0.62f, 0.66f}}, [] {
    return Combine(
        {{Round({{0, 0.5f}, {0.22f, 0.45f}, {0.3f, 0.25f}, {0.22f, 0.0f}, {0.13f, -0.12f}, {0, -0.14f}}),
          At({})},
         {Disc(0.13f, 0.2f), At({0, -0.2f, 0}), 1},
         {Ring(0.13f, 0.02f), At({0, -0.155f, 0}), 2},
         {Ring(0.13f, 0.02f), At({0, -0.22f, 0}), 2},
         {Spike(0.1f, 0.1f), At({0, -0.34f, 0}, {180, 0, 0}), 2}});
  });
  add("umbrella", {0.6f, 0.2f, 0.75f}, {kInk, kWhite}, [] {
    // The canopy's second run climbs from the rim at 0.05 back to 0.12 on the axis, which hollows
    // the underside. Its 8 steps give eight sides, and the loop for the rib tips has to keep the
    // same count.
    std::vector<Part> p = {
        {Turn({Arc({0, 0.05f}, {0.5f, 0.32f}, 0, 90, 8), {{0.5f, 0.05f}, {0, 0.12f}}}, 8), At({0, 0.1f, 0})},
        {Rod(0.02f, 0.72f), At({0, -0.15f, 0}), 1},
        {Bead(0.035f), At({0, 0.47f, 0}), 1}};
    // The hook begins at y -0.5, just inside the stick's lower end at -0.51. Its paint list holds
    // only 1, so it matches the stick.
    std::vector<Part> hook =
        Chain({{0, -0.5f, 0}, {0.02f, -0.56f, 0}, {0.08f, -0.58f, 0}, {0.13f, -0.53f, 0}}, 0.025f, {1});
    p.insert(p.end(), hook.begin(), hook.end());
    // The tips of the ribs, one at each point of the canopy's rim.
    for (int i = 0; i < 8; ++i) {
      // The tips use the canopy's own rim: radius 0.5, and height 0.05 plus the placement's 0.1,
      // which is 0.15. A change to the canopy's size or place has to be repeated here.
      const float a = glm::radians(45.0f * i);
      p.push_back({Bead(0.025f), At({0.5f * std::cos(a), 0.15f, 0.5f * std::sin(a)}), 2});
    }
    return Combine(p);
  });
  add(
      "story book", {0.15f, 0.55f, 0.45f}, {kWhite, kGold},
      [] {
        // The spine is 0.25 deep, exactly the distance between the outer faces of the covers at
        // -0.125 and 0.125. The pages are 0.17 deep and so reach 0.01 into each cover, while
        // staying short of the covers' edges.
        return Combine(
            {{Box({0.72f, 1.0f, 0.05f}, 0.015f), At({0, 0, 0.1f})},
             {Box({0.72f, 1.0f, 0.05f}, 0.015f), At({0, 0, -0.1f})},
             {Box({0.06f, 1.0f, 0.25f}, 0.02f), At({-0.34f, 0, 0})},
             {Box({0.66f, 0.96f, 0.17f}, 0.01f), At({0.02f, 0, 0}), 1},
             {B::Extrude(B::Star(5, 0.2f, 0.5f), 0.02f), At({0.03f, 0.12f, 0.13f}, {}, {0.3f, 0.3f, 1}), 2}});
      },
      ItemRecipe::Collider::Box);
  add("alarm clock", {0.9f, 0.3f, 0.4f}, {kWhite, kInk, kGold}, [] {
    // The dial is a disc right through the case, moved forward by 0.005, so it stands 0.015 proud
    // in front and only 0.005 behind. The hands cross at slightly different depths, 0.13 and
    // 0.136, which keeps their front faces out of one plane.
    return Combine({{Disc(0.34f, 0.22f), At({0, -0.02f, 0}, {90, 0, 0})},
                    {Disc(0.28f, 0.24f), At({0, -0.02f, 0.005f}, {90, 0, 0}), 1},
                    {Box({0.03f, 0.18f, 0.02f}, 0.005f), At({0, 0.06f, 0.13f}), 2},
                    {Box({0.14f, 0.03f, 0.02f}, 0.005f), At({0.06f, -0.02f, 0.136f}), 2},
                    {Turn({Arc({0, 0}, {0.12f, 0.1f}, 0, 90, 5), {{0.12f, 0}, {0, 0}}}, 16),
                     At({-0.2f, 0.3f, 0}, {0, 0, 30}), 3},
                    {Turn({Arc({0, 0}, {0.12f, 0.1f}, 0, 90, 5), {{0.12f, 0}, {0, 0}}}, 16),
                     At({0.2f, 0.3f, 0}, {0, 0, -30}), 3},
                    {Pill(0.03f, 0.16f), At({-0.2f, -0.38f, 0}, {0, 0, -30}), 2},
                    {Pill(0.03f, 0.16f), At({0.2f, -0.38f, 0}, {0, 0, 30}), 2}});
  });
  add("potted flower", {0.95f, 0.35f, 0.6f}, {{0.75f, 0.4f, 0.25f}, kLeaf, {1.0f, 0.85f, 0.1f}}, [] {
    std::vector<Part> p = {
        {Turn({{{0, -0.12f}, {0.2f, -0.12f}}, {{0.2f, -0.12f}, {0.15f, -0.5f}}, {{0.15f, -0.5f}, {0, -0.5f}}},
              18),
         At({}), 1},
        {Rod(0.025f, 0.5f), At({0, 0.1f, 0}), 2},
        {B::Extrude(B::Leaf(16), 0.03f), At({0.1f, 0.0f, 0}, {0, 0, -60}, {0.22f, 0.22f, 1}), 2},
        {Disc(0.07f, 0.08f), At({0, 0.36f, 0.0f}, {90, 0, 0}), 3}};
    for (int i = 0; i < 6; ++i) {
      const float a = i * 1.047f;
      // No paint number is given, so the petals, not the pot, carry the item's own colour. They
      // reach in to 0.12 - 0.08 = 0.04, beneath the heart's radius of 0.07, so no gap shows around
      // it.
      p.push_back(
          {Scaled(Bead(0.08f), {1, 1, 0.5f}), At({0.12f * std::cos(a), 0.36f + 0.12f * std::sin(a), 0})});
    }
    return Combine(p);
  });
  add("paint brush", {0.2f, 0.45f, 0.95f}, {kMetal, {0.35f, 0.25f, 0.2f}, kRed}, [] {
    // The parts overlap along the handle's axis: the ferrule spans -0.25 to -0.09, covering the
    // handle's end at -0.12 and the top of the bristles. The red tip equals the bristles' radius
    // of 0.06 at -0.42 and is 0.005 wider at -0.5, so it coats them.
    return Combine(
        {{Round({{0, 0.5f}, {0.05f, 0.46f}, {0.06f, 0.1f}, {0.05f, -0.1f}, {0, -0.12f}}, 12), At({})},
         {Disc(0.065f, 0.16f), At({0, -0.17f, 0}), 1},
         {Round({{0, -0.24f}, {0.07f, -0.25f}, {0.075f, -0.38f}, {0.03f, -0.5f}, {0, -0.52f}}, 12), At({}),
          2},
         {Round({{0, -0.42f}, {0.06f, -0.42f}, {0.035f, -0.5f}, {0, -0.53f}}, 12), At({0, 0.0f, 0}), 3}});
  });
}
