// Building blocks of the item catalogue's shapes: placing parts of a compound, lathe profiles
// drawn as smooth runs, and the outlines that only items use. Everything is centred, roughly
// in the unit cube; BuildItemMesh fits the finished mesh exactly.
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <initializer_list>
#include <vector>

#include "engine/render/MeshBuilder.h"

namespace ItemShapes {

using Run = std::vector<glm::vec2>;

// --- Compounds ----------------------------------------------------------------------------------

// Translation, then rotation in degrees (Y, then X, then Z), then scale.
glm::mat4 At(glm::vec3 position, glm::vec3 degrees = glm::vec3(0.0f), glm::vec3 scale = glm::vec3(1.0f));

// An item is drawn with one small palette image: each part's vertices all point at the centre
// of one texel (its paint), so one mesh and one draw carry every colour of the object.
constexpr int kPaints = 8;
glm::vec2 PaintUv(int paint);
// The paint a vertex points at, or -1 when its UV is not a texel centre of the palette.
int PaintOf(glm::vec2 uv);

struct Part {
  wh::MeshData mesh;
  glm::mat4 where;
  int paint = 0;  // 0 is the item's own colour, 1.. its accents
};
wh::MeshData Combine(std::initializer_list<Part> parts);
wh::MeshData Combine(const std::vector<Part>& parts);
wh::MeshData Scaled(const wh::MeshData& mesh, glm::vec3 scale);
// The placement that stands a part made along Y (rod, capsule, cone) from `a` to `b`.
glm::mat4 Between(glm::vec3 a, glm::vec3 b);
// Capsules from point to point: a bent sausage (banana, candy cane, croissant). Paints repeat
// along the chain.
std::vector<Part> Chain(const std::vector<glm::vec3>& points, float radius, std::vector<int> paints = {0});

wh::MeshData Box(glm::vec3 size, float radius = 0.04f);  // rounded box
wh::MeshData Rod(float radius, float length);            // thin cylinder along Y
wh::MeshData Ball(float radius);
wh::MeshData Bead(float radius);  // a coarse ball for small parts (grapes, eyes, knobs)
wh::MeshData Disc(float radius, float height);
wh::MeshData Ring(float major, float minor);     // torus around Y
wh::MeshData Spike(float radius, float height);  // cone along Y, apex up
wh::MeshData Pill(float radius, float length);   // capsule along Y
// A turned body (see Round) with its other parts.
wh::MeshData Vessel(const Run& body, std::vector<Part> parts);
// A cup's loop handle standing in the XY plane, and a flat leaf tilted by `degrees`.
Part Handle(glm::vec3 at, float size, int paint = 0);
Part LeafAt(glm::vec3 at, float size, float degrees, int paint);
// A smooth solid of revolution through control points from the top of the axis to its bottom.
wh::MeshData Round(const Run& controls, int segments = 18);

// --- Solids of revolution -------------------------------------------------------------------------

// A lathe profile as smooth runs in the (radius, height) plane, top first, solid on the right
// (see MeshBuilder::Lathe). Where one run ends and the next begins at the same point, the
// surface creases; within a run normals follow the curve.
std::vector<wh::LathePoint> Profile(std::initializer_list<Run> runs);
wh::MeshData Turn(std::initializer_list<Run> runs, int segments = 32);
// Catmull-Rom through the control points, both ends included.
Run Spline(const Run& controls, int perSpan = 6);
// Arc of an ellipse in the profile plane; angles in degrees, 0 straight up, 90 outward.
Run Arc(glm::vec2 centre, glm::vec2 radii, float fromDeg, float toDeg, int steps = 8);

// While one lives on this thread, the lean builders make round parts whose chords stray up to
// `pixelError` pixels from the curve on a copy drawn at its usual size, instead of the half a
// pixel a drawn copy may stray; 0 makes the recipe's full mesh.
class DetailScope {
 public:
  explicit DetailScope(float pixelError);
  ~DetailScope();
  DetailScope(const DetailScope&) = delete;
  DetailScope& operator=(const DetailScope&) = delete;

 private:
  float was_;
};

// The recipe's full mesh: the physics hull comes from it, so copies rest and tumble alike
// whatever detail they are drawn with.
class FullDetail : public DetailScope {
 public:
  FullDetail() : DetailScope(0.0f) {}
};

// What a copy's shadow is drawn from: its outline on the ground is blurred over a few shadow
// texels, so two pixels off cannot be seen, and the shadow pass draws every copy again.
class CasterDetail : public DetailScope {
 public:
  CasterDetail() : DetailScope(2.0f) {}
};

// --- Lean builders -------------------------------------------------------------------------------

// The mesh builder as the recipes use it, with the sides of round parts and the steps of bevels
// sized to a copy's size on screen (see SidesFor in the source). Recipes name it B.
struct Lean : wh::MeshBuilder {
  static wh::MeshData Sphere(float radius = 0.5f, int rings = 12, int segments = 24);
  static wh::MeshData Torus(float majorRadius = 0.33f, float minorRadius = 0.17f, int segments = 32,
                            int sides = 16);
  static wh::MeshData Capsule(float radius = 0.25f, float height = 1.0f, int rings = 8, int segments = 24);
  static wh::MeshData Lathe(const std::vector<wh::LathePoint>& profile, int segments, bool faceted = false);
  static wh::MeshData Extrude(const wh::Outline& outline, float depth = 0.3f, float bevel = 0.0f,
                              int bevelSteps = 3);
};

// --- Outlines ---------------------------------------------------------------------------------

wh::Outline Fit(wh::Outline outline);  // centred, larger extent 1
// Points along an ellipse, angles in degrees counter-clockwise from +X, both ends included.
wh::Outline ArcPoints(glm::vec2 centre, glm::vec2 radii, float fromDeg, float toDeg, int steps);
wh::Outline Key();    // a door key's flat outline, bow to the left
wh::Outline Cloud();  // a puffy blob (the white of a fried egg)

}  // namespace ItemShapes
