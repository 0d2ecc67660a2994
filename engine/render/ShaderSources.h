// GLSL 330 core sources of every program the renderer uses. Kept in one place so the attribute
// locations (see GpuMesh.h) and the shared helpers stay in step.
#pragma once
#include <string>

namespace wh::shaders {

extern const char* const kMeshVertex;  // lit scene meshes; the body, MeshVertex adds the header
extern const char* const kMeshFragment;  // the body; MeshFragment adds the header
// The lit mesh programs, sampling an albedo texture or not.
std::string MeshVertex(bool albedo);
std::string MeshFragment(bool albedo);
extern const char* const kShadowVertex;  // depth from the light
extern const char* const kShadowFragment;
extern const char* const kOutlineVertex;  // stencil mask and expanded hull
extern const char* const kOutlineFragment;
extern const char* const kParticleVertex;  // camera-facing soft quads
extern const char* const kParticleFragment;
extern const char* const kUiVertex;  // canvas quads and fills
extern const char* const kUiFragment;  // the body; UiFragment adds the header
// The UI fragment program for draws of up to `slots` textures (1 to 8).
std::string UiFragment(int slots);

}  // namespace wh::shaders
