// Procedural meshes made on the CPU: the toy-like letter blocks and items of the heap.
//
// Sections: conventions, solids, extrusion and triangulation, outlines, helpers.
//
// Conventions shared by every builder:
//   - Y is up, +Z faces the camera; a mesh is centred at the origin and the sizes given are its
//     full extents, so the default shapes fit a unit cube (scale 1 is about 1 unit).
//   - Triangles are counter-clockwise seen from outside, normals are unit length and point out.
//   - Round surfaces share smooth normals; flat faces and sharp edges get their own vertices with
//     the face normal, so a cube reads as a cube and a ball as a ball under one light.
//   - Every solid is closed: each edge (by position) belongs to exactly two triangles, so the
//     outline pass and the physics hull never see a hole.
//   - `boundsMin` / `boundsMax` are filled.
//
// UV layout of RoundedBox (the letter block; the renderer puts the glyph texture there):
//   - The front face (+Z) and the back face (-Z), including their share of the rounded edges,
//     each map the whole 0..1 square, upright as seen from that side: u runs 0 -> 1 from the
//     viewer's left to right, v runs 0 -> 1 from the TOP edge to the BOTTOM edge (image row
//     order: a glyph surface uploaded row 0 first shows the right way up without a flip).
//   - The four other faces map into the corner square [0, 1/16] x [0, 1/16] of the texture.
//     A glyph texture that keeps a clear (background) margin of 1/16 on every side therefore
//     shows only the block's own colour on the sides and on the rounded rim of the letter face.
// The other solids get a plain wrap-around layout (u around, v along) that nothing relies on.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/MeshData.h"

namespace wh {

// A simple polygon in the XY plane (no repeated closing point, no self-crossing). Either
// orientation is accepted; concave outlines are fine.
using Outline = std::vector<glm::vec2>;

// One point of a lathe profile in the (radius, height) plane, with its outward normal in that
// plane. See MeshBuilder::Lathe.
struct LathePoint {
  float r;
  float y;
  glm::vec2 normal;
};

class MeshBuilder {
 public:
  // --- Solids ------------------------------------------------------------------------------

  // Box of full extents `size` whose edges and corners are rounded with `radius` (clamped to
  // half the smallest extent; 0 gives a plain box). `segments` subdivides each 90 degree arc.
  static MeshData RoundedBox(glm::vec3 size = glm::vec3(1.0f), float radius = 0.15f, int segments = 4);

  // UV sphere with `rings` bands from pole to pole and `segments` around the Y axis.
  static MeshData Sphere(float radius = 0.5f, int rings = 12, int segments = 24);

  // Upright cylinder along Y. `bevel` > 0 rounds the rim of both caps with that radius.
  static MeshData Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 24, float bevel = 0.0f);

  // Upright cone along Y: apex at +height/2, flat base at -height/2.
  static MeshData Cone(float radius = 0.5f, float height = 1.0f, int segments = 24);

  // Ring around the Y axis: `majorRadius` to the tube's centre, `minorRadius` of the tube.
  static MeshData Torus(float majorRadius = 0.33f, float minorRadius = 0.17f, int segments = 32,
                        int sides = 16);

  // Pill along Y of total `height` (hemispherical ends included; at least 2 * radius).
  static MeshData Capsule(float radius = 0.25f, float height = 1.0f, int rings = 8, int segments = 24);

  // Solid of revolution around Y. The profile runs from the top down with the solid on its
  // right (the outward normal points to the left of the direction of travel); a point with
  // r == 0 closes the surface on the axis. Two consecutive points at the same place with
  // different normals make a sharp crease; a closed profile (last point == first, as for a
  // torus) makes a ring. With `faceted`, the given normals are ignored and every face is flat
  // (pyramids, cut gems).
  static MeshData Lathe(const std::vector<LathePoint>& profile, int segments, bool faceted = false);

  // --- Extrusion and triangulation ---------------------------------------------------------

  // Extrudes `outline` along Z from -depth/2 to +depth/2 with flat caps. `bevel` > 0 rounds
  // the cap edges (the caps shrink inward by `bevel`, so keep it well below the outline's
  // narrowest part). Sides are smooth where the outline turns by less than 25 degrees at a
  // point and creased elsewhere. Returns an empty mesh for fewer than three distinct points.
  static MeshData Extrude(const Outline& outline, float depth = 0.3f, float bevel = 0.0f, int bevelSteps = 3);

  // Ear-clipping triangulation of a simple polygon: size - 2 triangles as indices into
  // `polygon`, each counter-clockwise in the XY plane whatever the input's orientation.
  static std::vector<std::uint32_t> Triangulate(const Outline& polygon);

  // Positive for counter-clockwise outlines.
  static float SignedArea(const Outline& polygon);

  // --- Outlines ----------------------------------------------------------------------------
  // All are centred at the origin. Those with radii use them as given (0.5 reaches the edge of
  // the unit square); the free-form ones are scaled to fill the unit square [-0.5, 0.5]^2.

  static Outline Star(int points, float innerRadius, float outerRadius);
  static Outline RegularPolygon(int sides, float radius = 0.5f);  // a vertex points up (+Y)
  static Outline Heart(int samples = 48);
  static Outline Cross(float armWidth = 0.36f);                        // plus sign; arms span 1
  static Outline Crescent(float thickness = 0.45f, int samples = 40);  // thickness: 0..1 of width
  static Outline Gear(int teeth, float toothDepth = 0.12f);            // outer radius 0.5
  static Outline Drop(int samples = 40);                               // point at the top
  static Outline Arrow();                                              // points along +X
  static Outline Lightning();
  static Outline Leaf(int samples = 40);
  static Outline Flower(int petals, float depth = 0.35f);  // depth: 0..1 of the radius

  // --- Helpers -----------------------------------------------------------------------------

  // Appends `part` transformed by `transform` (normals follow, winding is kept outward even
  // for mirroring transforms) and grows the bounds.
  static void Append(MeshData& into, const MeshData& part, const glm::mat4& transform);
  static void ComputeBounds(MeshData& mesh);
  // Centres the bounds on the origin and scales uniformly so the largest extent is `extent`.
  static void FitToCube(MeshData& mesh, float extent = 1.0f);
  // Centres and scales an outline so its larger extent is `extent`.
  static Outline FitOutline(Outline outline, float extent = 1.0f);
};

}  // namespace wh
