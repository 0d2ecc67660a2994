// Procedural meshes: valid indices, unit outward normals, closed surfaces with the right volume,
// the letter block's UV layout and ear clipping on concave outlines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <ostream>
#include <string>

#include "engine/render/GpuMesh.h"
#include "engine/render/MeshBuilder.h"
#include "support/MeshChecks.h"

namespace wh {
namespace {

// Builds meshes through MeshBuilder and measures them against closed-form volumes, known extents
// and expected normals and UVs. Solids run as parameterised cases through two tests: one examines
// the mesh as built, the other welds it with GpuMesh::WeldPositions and compares the result. Flat
// outlines share a second case type that feeds both the triangulation tests and the extrusion
// tests. Single tests then cover shading, letter-block UVs, degenerate or oversized input,
// appending and fitting. Cases share no mutable state, so the tests can run in any order.
constexpr float kPi = 3.14159265358979f;

struct SolidCase {
  std::string name;
  // Called afresh inside each test, so the case table holds recipes rather than meshes and no test
  // sees a mesh another one touched.
  std::function<MeshData()> build;
  float volume;     // expected enclosed volume
  float tolerance;  // relative; tessellation cuts round surfaces a little short
  glm::vec3 size;   // expected extents of the bounds
};

// Sums the inner box, six slabs of thickness r on its faces, twelve quarter cylinders along its
// edges (three whole ones) and eight ball octants at its corners (one whole ball). For a unit cube
// with r = 0.15 the inner side is 0.7, giving 0.343 + 0.441 + 0.148 + 0.014 = 0.947. It needs 2r
// no larger than the smallest side, or an inner extent turns negative.
float RoundedBoxVolume(glm::vec3 s, float r) {
  const glm::vec3 in = s - glm::vec3(2 * r);
  return in.x * in.y * in.z + 2 * r * (in.x * in.y + in.y * in.z + in.x * in.z) +
         kPi * r * r * (in.x + in.y + in.z) + 4.0f / 3.0f * kPi * r * r * r;
}

// Pappus: the core cylinder, the straight band of the rim and its two rounded quarters.
float BevelledCylinderVolume(float r, float h, float b) {
  // With r = 0.5, h = 0.4, b = 0.1: core 0.201, band 0.057, rounded quarters 0.044, so 0.301
  // against 0.314 for the plain cylinder. The term 4b / (3 pi) is how far a quarter disc's
  // centroid lies outside the radius r - b. It needs 2b no larger than h, or the band's height
  // turns negative.
  return kPi * (r - b) * (r - b) * h + 2 * kPi * b * (h - 2 * b) * (r - b / 2) +
         kPi * kPi * b * b * (r - b + 4 * b / (3 * kPi));
}

class SolidTest : public ::testing::TestWithParam<SolidCase> {};

TEST_P(SolidTest, IsAValidClosedSolidOfTheExpectedSizeAndVolume) {
  const SolidCase& c = GetParam();
  const MeshData mesh = c.build();
  // Stops at once on an empty mesh, where the checks that follow would have no triangles to look
  // at.
  ASSERT_GT(mesh.indices.size(), 0u);
  ExpectValidMesh(mesh);
  ExpectClosed(mesh);
  const glm::vec3 size = mesh.boundsMax - mesh.boundsMin;
  // Two percent of the extent leaves room for facets that miss the true extreme of a curve; the
  // small absolute part covers rounding.
  for (int a = 0; a < 3; ++a) EXPECT_NEAR(size[a], c.size[a], 0.02f * c.size[a] + 1e-4f) << "axis " << a;
  // The sum of the two corners is twice the centre, so the centre may be off by at most 0.01.
  EXPECT_NEAR(glm::length(mesh.boundsMin + mesh.boundsMax), 0.0f, 0.02f) << "not centred";
  // The volume is signed and the expected value positive, so a solid wound inside out fails here
  // even when its shape is right.
  EXPECT_NEAR(SignedVolume(mesh), c.volume, c.tolerance * c.volume);
}

// The depth pass draws each solid over its distinct positions: it must still be the same closed
// surface, facing the same way, with no vertex left twice.
TEST_P(SolidTest, WeldedToItsPositionsItIsTheSameClosedSolid) {
  const MeshData mesh = GetParam().build();
  std::vector<glm::vec3> positions;
  std::vector<std::uint32_t> indices;
  GpuMesh::WeldPositions(mesh, positions, indices);
  MeshData welded;
  // Normals and UVs are filled with zeros, so this mesh serves for checks on positions and
  // indices, not for ones on shading.
  for (const glm::vec3& p : positions) welded.vertices.push_back({p, glm::vec3(0.0f), glm::vec2(0.0f)});
  welded.indices = indices;
  ExpectClosed(welded);
  // Compared with the unwelded mesh rather than the formula, so tessellation error cancels out and
  // the margin can be as tight as 1e-4 of the volume.
  EXPECT_NEAR(SignedVolume(welded), SignedVolume(mesh), 1e-4f * std::abs(SignedVolume(mesh)));
  EXPECT_LE(positions.size(), mesh.vertices.size());
  // Compares each pair once, which is quadratic in the number of positions; keep the tessellation
  // of the cases modest.
  for (std::size_t i = 0; i < positions.size(); ++i) {
    for (std::size_t j = i + 1; j < positions.size(); ++j)
      ASSERT_GT(glm::length(positions[i] - positions[j]), 1e-5f) << "position " << i << " twice";
  }
}

TEST(MeshWeld, AHardEdgedBoxHasEightCornersAndDropsCollapsedTriangles) {
  MeshData box = MeshBuilder::RoundedBox({1, 1, 1}, 0.0f, 1);
  ASSERT_EQ(box.vertices.size(), 24u);  // four per face, for the face normals
  const std::size_t triangles = box.indices.size() / 3;
  // A sliver whose two corners differ only by the builder's rounding collapses to a line.
  const auto n = static_cast<std::uint32_t>(box.vertices.size());
  // The new vertex gets index n = 24 and sits 1e-6 from vertex 0, well within what welding must
  // merge.
  box.vertices.push_back({box.vertices[0].position + glm::vec3(1e-6f, 0, 0), glm::vec3(0, 0, 1), {}});
  // Once 0 and 24 share a position, this triangle names the same corner twice. Welding has to drop
  // it, so the index count below equals the one taken before it was added, and the 25 vertices
  // come down to 8 positions.
  box.indices.insert(box.indices.end(), {0, n, 5});
  std::vector<glm::vec3> positions;
  std::vector<std::uint32_t> indices;
  GpuMesh::WeldPositions(box, positions, indices);
  EXPECT_EQ(positions.size(), 8u);
  EXPECT_EQ(indices.size(), triangles * 3);
}

// Circumradius 0.5 puts corners at the top and bottom: height 1, width sqrt(3) / 2 = 0.866. The
// area is about 0.650, so the prism of depth 0.4 encloses about 0.260.
const Outline kHexagon = MeshBuilder::RegularPolygon(6, 0.5f);

// Every case here runs through both SolidTest tests. The last argument turns the case name into
// part of the test name, so names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Solids, SolidTest,
    ::testing::Values(
        SolidCase{"RoundedCube",
                  [] {
                    return MeshBuilder::RoundedBox({1, 1, 1}, 0.15f, 4);
                  },
                  RoundedBoxVolume({1, 1, 1}, 0.15f),
                  0.01f,
                  {1, 1, 1}},
        SolidCase{"FlatRoundedSlab",
                  [] {
                    // Twice the radius equals the 0.3 height, so the inner box has no thickness in
                    // y and the upright sides are round all the way. The formula still holds: 0 +
                    // 0.063 + 0.071 + 0.014 = 0.148.
                    return MeshBuilder::RoundedBox({1, 0.3f, 0.6f}, 0.15f, 6);
                  },
                  RoundedBoxVolume({1, 0.3f, 0.6f}, 0.15f),
                  0.01f,
                  {1, 0.3f, 0.6f}},
        SolidCase{"SharpBox",
                  [] {
                    // With no radius there is nothing curved to approximate, which allows a
                    // tolerance of 1e-4 instead of a percent or more.
                    return MeshBuilder::RoundedBox({0.8f, 0.5f, 0.3f}, 0.0f, 4);
                  },
                  0.8f * 0.5f * 0.3f,
                  1e-4f,
                  {0.8f, 0.5f, 0.3f}},
        SolidCase{"RoundedBoxAllRound",
                  [] {
                    // The radius is half the side, so the inner box shrinks to a point and the
                    // expected volume is that of a ball, 0.524.
                    return MeshBuilder::RoundedBox({1, 1, 1}, 0.5f, 8);
                  },
                  4.0f / 3.0f * kPi * 0.125f,
                  0.03f,
                  {1, 1, 1}},
        SolidCase{"Sphere",
                  [] { return MeshBuilder::Sphere(0.5f, 16, 32); },
                  4.0f / 3.0f * kPi * 0.125f,
                  0.03f,
                  {1, 1, 1}},
        SolidCase{"Cylinder",
                  [] { return MeshBuilder::Cylinder(0.4f, 0.6f, 48); },
                  kPi * 0.16f * 0.6f,
                  0.01f,
                  {0.8f, 0.6f, 0.8f}},
        SolidCase{"BevelledCylinder",
                  [] { return MeshBuilder::Cylinder(0.5f, 0.4f, 64, 0.1f); },
                  BevelledCylinderVolume(0.5f, 0.4f, 0.1f),
                  0.01f,
                  {1, 0.4f, 1}},
        SolidCase{
            "Cone", [] { return MeshBuilder::Cone(0.5f, 1.0f, 48); }, kPi * 0.25f / 3.0f, 0.01f, {1, 1, 1}},
        SolidCase{"Torus",
                  [] { return MeshBuilder::Torus(0.33f, 0.17f, 48, 24); },
                  2 * kPi* kPi * 0.33f * 0.17f * 0.17f,
                  0.02f,
                  {1, 0.34f, 1}},
        SolidCase{"Capsule",
                  [] { return MeshBuilder::Capsule(0.25f, 1.0f, 8, 32); },
                  kPi * 0.0625f * 0.5f + 4.0f / 3.0f * kPi * 0.015625f,
                  0.02f,
                  {0.5f, 1, 0.5f}},
        SolidCase{
            "SquarePyramid",
            [] {
              // The profile runs from the apex down to the rim and in to the centre of the base.
              // The rim point is listed twice with different normals, which keeps the edge between
              // slope and base hard. Four segments at radius 0.5 give a square whose diagonal is
              // 1, so its area is 0.5 and the volume 0.5 / 3 = 0.167.
              return MeshBuilder::Lathe(
                  {{0, 0.5f, {1, 1}}, {0.5f, -0.5f, {1, 1}}, {0.5f, -0.5f, {0, -1}}, {0, -0.5f, {0, -1}}}, 4,
                  true);
            },
            2 * 0.25f / 3.0f,
            1e-4f,
            {1, 1, 1}},
        SolidCase{"HexPrism",
                  [] { return MeshBuilder::Extrude(kHexagon, 0.4f); },
                  std::fabs(MeshBuilder::SignedArea(kHexagon)) * 0.4f,
                  1e-4f,
                  {std::sqrt(3.0f) / 2, 1, 0.4f}}),
    [](const auto& info) { return info.param.name; });

// The rounded parts must be smooth (normal from the centre of curvature) and flat faces flat.
TEST(MeshBuilderShading, SphereNormalsPointAwayFromTheCentre) {
  const MeshData m = MeshBuilder::Sphere(0.5f, 10, 20);
  for (const Vertex& v : m.vertices) {
    // The sphere is centred on the origin, so a vertex's position, scaled to length one, is the
    // normal it should have.
    ASSERT_NEAR(glm::length(v.normal - glm::normalize(v.position)), 0.0f, 1e-4f);
  }
}

TEST(MeshBuilderShading, FlatFacesUseTheFaceNormal) {
  // A sharp box and a plain cylinder: every normal is an axis or horizontal, nothing averaged.
  for (const Vertex& v : MeshBuilder::RoundedBox({1, 1, 1}, 0.0f).vertices) {
    const glm::vec3 a = glm::abs(v.normal);
    // For a unit normal this sum is 1 only along an axis. Averaging two faces at an edge would
    // give 1.414, three at a corner 1.732.
    ASSERT_NEAR(a.x + a.y + a.z, 1.0f, 1e-5f) << "averaged normal on a sharp box";
  }
  for (const Vertex& v : MeshBuilder::Cylinder(0.5f, 1.0f, 16).vertices) {
    // A normal averaged across the rim would have y near 0.707 and match neither test.
    const bool cap = std::fabs(std::fabs(v.normal.y) - 1) < 1e-5f;
    const bool side = std::fabs(v.normal.y) < 1e-5f;
    ASSERT_TRUE(cap || side) << "normal " << v.normal.x << "," << v.normal.y << "," << v.normal.z;
    if (side) {
      // Checked for side vertices alone, since a cap may also have vertices inside the circle.
      ASSERT_NEAR(glm::length(glm::vec2(v.position.x, v.position.z)), 0.5f, 1e-5f);
    }
  }
}

TEST(MeshBuilderShading, RoundedBoxIsFlatInTheMiddleAndRoundAtTheEdges) {
  const MeshData m = MeshBuilder::RoundedBox({1, 1, 1}, 0.2f, 4);
  int flat = 0, round = 0;
  for (const Vertex& v : m.vertices) {
    // Every point lies at the radius from the inner box, with the normal pointing away from it:
    // the face's own normal on the flat middle, turning smoothly across the rounded band.
    const glm::vec3 inner = glm::clamp(v.position, glm::vec3(-0.3f), glm::vec3(0.3f));
    ASSERT_NEAR(glm::length(v.position - inner), 0.2f, 1e-5f);
    ASSERT_NEAR(glm::length(v.normal - glm::normalize(v.position - inner)), 0.0f, 1e-4f);
    const glm::vec3 a = glm::abs(v.normal);
    (std::max({a.x, a.y, a.z}) > 0.99999f ? flat : round)++;
  }
  // Both kinds must occur; otherwise a mesh with no flat middle, or with no rounding, could pass
  // the loop.
  EXPECT_GT(flat, 0);
  EXPECT_GT(round, 0);
}

// The renderer paints the glyph by these UVs, so the layout is part of the contract.
TEST(MeshBuilderLetterBlock, FrontAndBackMapTheWholeSquareUprightSidesMapTheCorner) {
  const float r = 0.15f, in = 0.5f - r;
  const MeshData m = MeshBuilder::RoundedBox({1, 1, 1}, r, 4);
  int front = 0, back = 0, sides = 0;
  for (const Vertex& v : m.vertices) {
    const glm::vec3 p = v.position;
    // The flat middle ends at 0.35, and vertices sit right on that limit, so a small margin keeps
    // rounding from leaving them out.
    const bool flatMiddle = std::fabs(p.x) <= in + 1e-6f && std::fabs(p.y) <= in + 1e-6f;
    if (flatMiddle && std::fabs(std::fabs(v.normal.z) - 1) < 1e-6f) {
      // Seen from its own side: u grows to the viewer's right, v grows downward.
      const bool isFront = v.normal.z > 0;
      // Seen from behind, the viewer's right is -x. A back vertex at x = 0.35, y = 0.35 gives
      // right = -0.35 and so UV (0.15, 0.15), near the top left.
      const float right = isFront ? p.x : -p.x;
      EXPECT_NEAR(v.uv.x, right + 0.5f, 1e-5f);
      EXPECT_NEAR(v.uv.y, 0.5f - p.y, 1e-5f);
      (isFront ? front : back)++;
    } else if (std::fabs(v.normal.z) < 1e-6f) {
      // Sides must stay within the first sixteenth of the square in both directions, so that they
      // do not pick up the glyph.
      EXPECT_LE(std::max(v.uv.x, v.uv.y), 1.0f / 16.0f + 1e-6f);
      EXPECT_GE(std::min(v.uv.x, v.uv.y), 0.0f);
      ++sides;
    }
  }
  EXPECT_EQ(front, 4);  // the flat middle of each letter face is one quad
  EXPECT_EQ(back, 4);
  EXPECT_GT(sides, 0);
  // The face's share of the rounded rim takes the square out to its corners: the corner of the
  // block at the viewer's top left is (0, 0) on the front and on the back, bottom right (1, 1).
  auto uvsAtCorner = [&](glm::vec3 dir) {
    // A block corner lies on the ball around the inner box's corner, at r along the diagonal: 0.35
    // + 0.15 / sqrt(3) = 0.437 on each axis.
    const glm::vec3 at = glm::vec3(in) * dir + r * glm::normalize(dir);
    std::vector<glm::vec2> uvs;
    // Faces meeting at a corner can hold their own vertex there with their own UV, so all matches
    // are gathered and the checks ask whether the wanted UV is among them.
    for (const Vertex& v : m.vertices)
      if (glm::length(v.position - at) < 1e-5f) uvs.push_back(v.uv);
    return uvs;
  };
  auto has = [](const std::vector<glm::vec2>& uvs, glm::vec2 want) {
    return std::any_of(uvs.begin(), uvs.end(), [&](glm::vec2 uv) { return glm::length(uv - want) < 1e-5f; });
  };
  EXPECT_TRUE(has(uvsAtCorner({-1, 1, 1}), {0, 0}));
  EXPECT_TRUE(has(uvsAtCorner({1, -1, 1}), {1, 1}));
  // On the back, x = +1 is the viewer's left, so the sign of x is the reverse of the front's for
  // the same UV.
  EXPECT_TRUE(has(uvsAtCorner({1, 1, -1}), {0, 0}));
  EXPECT_TRUE(has(uvsAtCorner({-1, -1, -1}), {1, 1}));
  EXPECT_TRUE(has(uvsAtCorner({1, 1, 1}), {1, 0}));
  EXPECT_TRUE(has(uvsAtCorner({-1, 1, -1}), {1, 0}));
}

// --- Ear clipping ---------------------------------------------------------------------------

bool Inside(const Outline& poly, glm::vec2 p) {
  // Even-odd rule: a ray from p towards +x flips the answer at each edge it crosses, whichever way
  // the outline winds.
  bool in = false;
  // j trails i by one and starts at the last point, so the closing edge is included. An empty
  // outline never enters the loop and yields false.
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    // The strict comparison on both ends counts a corner lying on the ray consistently, and it
    // rules out horizontal edges, whose height would make the division below divide by zero.
    if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
        p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
      in = !in;
  }
  return in;
}

// Turns a counterclockwise outline clockwise, to show that triangulation does not depend on the
// winding it is given.
Outline Reversed(Outline o) {
  std::reverse(o.begin(), o.end());
  return o;
}

Outline Comb() {
  // Four deep teeth: most corners are reflex, and a naive "first convex corner" clip cuts
  // across a tooth.
  Outline o{{0.5f, -0.5f}, {0.5f, 0.5f}};
  // Goes from right to left along the top to keep the outline counterclockwise. Each pass cuts a
  // slot 0.15 wide and 0.8 deep; t = 3 gives x = 0.25 and a slot from 0.45 to 0.3. The area left
  // is 1 - 4 * 0.12 = 0.52, with 20 points and hence 18 triangles.
  for (int t = 3; t >= 0; --t) {
    const float x = -0.5f + 0.25f * t;
    o.insert(o.end(), {{x + 0.2f, 0.5f}, {x + 0.2f, -0.3f}, {x + 0.05f, -0.3f}, {x + 0.05f, 0.5f}});
  }
  o.push_back({-0.5f, 0.5f});
  o.push_back({-0.5f, -0.5f});
  return o;
}

struct OutlineCase {
  std::string name;
  Outline outline;
  // GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
  // messages in place of the struct's raw contents.
  friend void PrintTo(const OutlineCase& c, std::ostream* os) { *os << c.name; }
};

Outline Key() {
  // The angle at which the ring of radius 0.22 is 0.07 high, about 0.324 radians. Starting and
  // ending the arc there makes it meet the shaft's upper and lower edges exactly.
  const float s = std::asin(0.07f / 0.22f);
  Outline o{{0.5f, 0.07f}};
  // Runs to 24 inclusive, giving 25 points from angle s round the far side to 2 pi - s, where y is
  // -0.07. The teeth then follow along the shaft's lower edge.
  for (int i = 0; i <= 24; ++i) {
    const float a = s + (2 * kPi - 2 * s) * i / 24;
    o.push_back(glm::vec2(-0.28f, 0) + 0.22f * glm::vec2(std::cos(a), std::sin(a)));
  }
  o.insert(o.end(), {{0.2f, -0.07f},
                     {0.2f, -0.22f},
                     {0.29f, -0.22f},
                     {0.29f, -0.07f},
                     {0.36f, -0.07f},
                     {0.36f, -0.17f},
                     {0.45f, -0.17f},
                     {0.45f, -0.07f},
                     {0.5f, -0.07f}});
  return MeshBuilder::FitOutline(o);
}

class TriangulateTest : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(TriangulateTest, GivesSizeMinusTwoInsideTrianglesCoveringTheArea) {
  const Outline& poly = GetParam().outline;
  const std::vector<std::uint32_t> tris = MeshBuilder::Triangulate(poly);
  // Collinear points count too: the square with 8 points must give 6 triangles, even if some have
  // no area.
  ASSERT_EQ(tris.size(), 3 * (poly.size() - 2));
  float area = 0;
  for (std::size_t t = 0; t < tris.size(); t += 3) {
    // These assertions come before the indices are used, so a bad index ends the test instead of
    // reading past the outline.
    ASSERT_LT(tris[t], poly.size());
    ASSERT_LT(tris[t + 1], poly.size());
    ASSERT_LT(tris[t + 2], poly.size());
    const glm::vec2 a = poly[tris[t]], b = poly[tris[t + 1]], c = poly[tris[t + 2]];
    const float twice = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    // Triangles must be counterclockwise even when the outline is clockwise. The margin admits
    // flat ones, which collinear points can produce.
    ASSERT_GE(twice, -1e-6f) << "clockwise triangle " << t / 3;
    area += twice / 2;
    // A flat triangle's centroid can lie on the outline itself, where the inside test may go
    // either way.
    if (twice > 1e-6f) {
      EXPECT_TRUE(Inside(poly, (a + b + c) / 3.0f)) << "triangle " << t / 3 << " outside";
    }
  }
  // With no triangle turned over, an overlap would add to the sum and a gap would lower it. The
  // absolute value is needed because clockwise outlines are among the cases.
  EXPECT_NEAR(area, std::fabs(MeshBuilder::SignedArea(poly)), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Outlines, TriangulateTest,
    ::testing::Values(OutlineCase{"Arrow", MeshBuilder::Arrow()}, OutlineCase{"Cross", MeshBuilder::Cross()},
                      OutlineCase{"Star5", MeshBuilder::Star(5, 0.2f, 0.5f)},
                      OutlineCase{"Star5Clockwise", Reversed(MeshBuilder::Star(5, 0.2f, 0.5f))},
                      OutlineCase{"Heart", MeshBuilder::Heart()},
                      OutlineCase{"Lightning", MeshBuilder::Lightning()},
                      OutlineCase{"Crescent", MeshBuilder::Crescent()},
                      OutlineCase{"Gear", MeshBuilder::Gear(9)}, OutlineCase{"Comb", Comb()},
                      OutlineCase{"CombClockwise", Reversed(Comb())},
                      OutlineCase{"SquareWithCollinearPoints",
                                  {{-0.5f, -0.5f},
                                   {0, -0.5f},
                                   {0.5f, -0.5f},
                                   {0.5f, 0},
                                   {0.5f, 0.5f},
                                   {0, 0.5f},
                                   {-0.5f, 0.5f},
                                   {-0.5f, 0}}}),
    [](const auto& info) { return info.param.name; });

// Every outline generator extrudes into a closed prism of area x depth inside the unit cube.
class OutlineExtrudeTest : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(OutlineExtrudeTest, ExtrudesToAClosedPrismInTheUnitCube) {
  const Outline& o = GetParam().outline;
  const MeshData plain = MeshBuilder::Extrude(o, 0.3f);
  ExpectValidMesh(plain);
  ExpectClosed(plain);
  EXPECT_NEAR(SignedVolume(plain), std::fabs(MeshBuilder::SignedArea(o)) * 0.3f, 1e-4f);
  const MeshData bevelled = MeshBuilder::Extrude(o, 0.3f, 0.03f);
  ExpectValidMesh(bevelled);
  ExpectClosed(bevelled);
  // The bevel has to take something away, yet leave more than 70 percent; a cap folded over itself
  // would distort this volume.
  EXPECT_LT(SignedVolume(bevelled), SignedVolume(plain));
  EXPECT_GT(SignedVolume(bevelled), 0.7f * SignedVolume(plain));
  for (const MeshData* m : {&plain, &bevelled}) {
    // An outline may fall short of the square in x or y, so these are limits only. The depth is
    // fixed by the argument, 0.15 either side of zero, and is compared exactly apart from
    // rounding.
    EXPECT_GE(m->boundsMin.x, -0.5f - 1e-4f);
    EXPECT_GE(m->boundsMin.y, -0.5f - 1e-4f);
    EXPECT_LE(m->boundsMax.x, 0.5f + 1e-4f);
    EXPECT_LE(m->boundsMax.y, 0.5f + 1e-4f);
    EXPECT_NEAR(m->boundsMax.z, 0.15f, 1e-5f);
    EXPECT_NEAR(m->boundsMin.z, -0.15f, 1e-5f);
  }
}

INSTANTIATE_TEST_SUITE_P(Generators, OutlineExtrudeTest,
                         ::testing::Values(OutlineCase{"Star4", MeshBuilder::Star(4, 0.18f, 0.5f)},
                                           OutlineCase{"Star8", MeshBuilder::Star(8, 0.3f, 0.5f)},
                                           OutlineCase{"Triangle", MeshBuilder::RegularPolygon(3)},
                                           OutlineCase{"Decagon", MeshBuilder::RegularPolygon(10)},
                                           OutlineCase{"Heart", MeshBuilder::Heart()},
                                           OutlineCase{"Cross", MeshBuilder::Cross()},
                                           OutlineCase{"Crescent", MeshBuilder::Crescent()},
                                           OutlineCase{"ThinCrescent", MeshBuilder::Crescent(0.25f)},
                                           OutlineCase{"Gear12", MeshBuilder::Gear(12)},
                                           OutlineCase{"Drop", MeshBuilder::Drop()},
                                           OutlineCase{"Arrow", MeshBuilder::Arrow()},
                                           OutlineCase{"Lightning", MeshBuilder::Lightning()},
                                           OutlineCase{"Leaf", MeshBuilder::Leaf()},
                                           OutlineCase{"Flower5", MeshBuilder::Flower(5)},
                                           // a key: collinear points along the shaft between its teeth, which
                                           // the bevel's inset nudges off their line by rounding
                                           OutlineCase{"Key", Key()}),
                         [](const auto& info) { return info.param.name; });

// A bevel wider than the outline's narrow parts would fold the cap over; it shrinks instead.
TEST(MeshBuilderExtrude, OversizedBevelShrinksInsteadOfFolding) {
  const Outline thin = MeshBuilder::Crescent(0.25f);
  // A bevel of 0.2 on both faces would use up the whole depth of 0.4 as well as exceed the narrow
  // tips.
  const MeshData m = MeshBuilder::Extrude(thin, 0.4f, 0.2f);
  ExpectValidMesh(m);
  ExpectClosed(m);
  const float plain = std::fabs(MeshBuilder::SignedArea(thin)) * 0.4f;
  // The strict bound means the bevel cannot simply be dropped to zero, and the next one that it
  // cannot eat away half the solid.
  EXPECT_LT(SignedVolume(m), plain);
  EXPECT_GT(SignedVolume(m), 0.5f * plain);
}

TEST(MeshBuilderExtrude, DegenerateOutlinesGiveAnEmptyMesh) {
  // Too few points, three points on a line, and a path that runs out and back with repeated
  // points: each must give no triangles rather than a broken prism.
  EXPECT_TRUE(MeshBuilder::Extrude({{0, 0}, {1, 0}}, 0.3f).indices.empty());
  EXPECT_TRUE(MeshBuilder::Extrude({{0, 0}, {0.5f, 0}, {1, 0}}, 0.3f).indices.empty());  // no area
  EXPECT_TRUE(MeshBuilder::Extrude({{0, 0}, {1, 0}, {1, 0}, {0, 0}}, 0.3f).indices.empty());
}

// --- Helpers ----------------------------------------------------------------------------------

TEST(MeshBuilderAppend, MirroringKeepsTheSurfaceFacingOut) {
  MeshData both;
  const MeshData cone = MeshBuilder::Cone(0.3f, 0.5f, 16);
  MeshBuilder::Append(both, cone, glm::mat4(1.0f));
  glm::mat4 mirror(1.0f);
  mirror[1][1] = -1.0f;  // upside down by reflection, not rotation
  // Maps y to -y - 0.6, so the cone's range of -0.25 to 0.25 becomes -0.85 to -0.35. That leaves a
  // gap of 0.1 and the two surfaces stay separate.
  mirror[3] = glm::vec4(0.0f, -0.6f, 0.0f, 1.0f);
  MeshBuilder::Append(both, cone, mirror);
  ExpectValidMesh(both);
  ExpectClosed(both);
  // A reflection reverses triangle winding. If Append did not turn it back, the second cone would
  // count as negative and the sum would be near zero instead of double.
  EXPECT_NEAR(SignedVolume(both), 2 * SignedVolume(cone), 1e-5f);
  EXPECT_NEAR(both.boundsMin.y, -0.85f, 1e-5f);
  EXPECT_NEAR(both.boundsMax.y, 0.25f, 1e-5f);
}

TEST(MeshBuilderFit, FitToCubeCentresAndScalesTheLargestExtent) {
  MeshData m;
  // The capsule is 2 high and 0.4 wide and is moved off centre, so fitting must both shift it and
  // halve it: height 1, width 0.2.
  MeshBuilder::Append(m, MeshBuilder::Capsule(0.2f, 2.0f),
                      glm::translate(glm::mat4(1.0f), glm::vec3(3, 1, 0)));
  MeshBuilder::FitToCube(m, 1.0f);
  EXPECT_NEAR(m.boundsMax.y - m.boundsMin.y, 1.0f, 1e-5f);
  EXPECT_NEAR(m.boundsMax.x - m.boundsMin.x, 0.2f, 1e-4f);
  EXPECT_NEAR(glm::length(m.boundsMin + m.boundsMax), 0.0f, 1e-5f);
  ExpectValidMesh(m);
}

}  // namespace
}  // namespace wh
