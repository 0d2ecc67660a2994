#include "engine/render/ShaderSources.h"

#include <string>

namespace wh::shaders {

#define WH_GLSL_HEADER "#version 330 core\n"

// Inverse-transpose of the model's 3x3 part up to a positive scale, from cofactors: right for
// any scale or shear, and cheaper than inverse() per vertex on a software rasteriser.
#define WH_GLSL_NORMAL_TO_WORLD                                 \
  "vec3 NormalToWorld(mat4 m, vec3 n) {\n"                      \
  "  vec3 a = m[0].xyz, b = m[1].xyz, c = m[2].xyz;\n"          \
  "  mat3 cof = mat3(cross(b, c), cross(c, a), cross(a, b));\n" \
  "  return cof * n * sign(dot(a, cross(b, c)));\n"             \
  "}\n"

// Compiled with WH_ALBEDO as its fragment program is (see MeshFragment). Every output is set up
// for every triangle, so only what the fragment program reads is passed on.
const char* const kMeshVertex =
    "layout(location = 0) in vec3 aPosition;\n"
    "layout(location = 1) in vec3 aNormal;\n"
    "layout(location = 2) in vec2 aUv;\n"
    "layout(location = 4) in mat4 iModel;\n"
    "layout(location = 8) in vec4 iColour;\n"  // linear rgb, straight alpha
    "layout(location = 9) in vec4 iParams;\n"  // roughness, specular, emissive, shininess
    "uniform mat4 uViewProj;\n"
    "uniform vec3 uLightDir;\n"
    "uniform mat4 uShadowMatrix;\n"  // world -> shadow map texture space (an orthographic light)
    "uniform float uShadowNormalOffset;\n"
    "out vec3 vWorld;\n"
    "out vec3 vNormal;\n"
    "#if WH_ALBEDO\n"
    "out vec2 vUv;\n"
    "#endif\n"
    "out vec3 vShadow;\n"
    "flat out vec4 vColour;\n"
    "flat out vec3 vParams;\n"  // specular, emissive, shininess
    WH_GLSL_NORMAL_TO_WORLD
    // What is the same over a whole copy comes ready from the CPU, and what varies smoothly over a
    // face is worked out here, once per vertex rather than once per pixel: a software rasteriser
    // spends most of a frame in the fragment shader.
    "void main() {\n"
    "  vec4 world = iModel * vec4(aPosition, 1.0);\n"
    "  vWorld = world.xyz;\n"
    "  vec3 n = NormalToWorld(iModel, aNormal);\n"
    "  vNormal = n;\n"
    // The shadow lookup is pushed out along the normal (more at grazing angles): lit faces stay
    // free of acne without a depth bias big enough to detach shadows from their casters.
    "  float len = length(n);\n"
    "  vec3 unit = len > 0.0 ? n / len : vec3(0.0);\n"
    "  float ndl = clamp(-dot(unit, uLightDir), 0.0, 1.0);\n"
    "  vShadow = (uShadowMatrix * vec4(vWorld + unit * uShadowNormalOffset * (1.5 - ndl), 1.0)).xyz;\n"
    "#if WH_ALBEDO\n"
    "  vUv = aUv;\n"
    "#endif\n"
    "  vColour = iColour;\n"
    "  vParams = iParams.yzw;\n"
    "  gl_Position = uViewProj * world;\n"
    "}\n";

// Compiled with WH_ALBEDO 0 or 1: untextured meshes (the ground, the tray) should not pay for a
// texture lookup a software rasteriser would make at every pixel whatever a uniform said.
const char* const kMeshFragment =
    "in vec3 vWorld;\n"
    "in vec3 vNormal;\n"
    "#if WH_ALBEDO\n"
    "in vec2 vUv;\n"
    "#endif\n"
    "in vec3 vShadow;\n"
    "flat in vec4 vColour;\n"
    "flat in vec3 vParams;\n"
    "uniform vec3 uEye;\n"
    "uniform vec3 uLightDir;\n"     // the way the light travels, normalised
    "uniform vec3 uLightColour;\n"  // linear, intensity included
    "uniform vec3 uAmbient;\n"      // linear
    "#if WH_ALBEDO\n"
    "uniform sampler2D uAlbedo;\n"
    "#endif\n"
    "uniform sampler2DShadow uShadowMap;\n"
    "uniform int uShadowOn;\n"
    "uniform vec2 uShadowStep;\n"  // PCF tap spacing in shadow map UV
    "out vec4 oColour;\n"
    "vec3 ToLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }\n"
    "vec3 ToSrgb(vec3 c) { return pow(clamp(c, 0.0, 1.0), vec3(1.0 / 2.2)); }\n"
    // Identity up to 0.6, then a smooth shoulder towards 1: a bright floor under full light keeps
    // its shading and shadows instead of clipping to flat white, and mid tones stay exact.
    "vec3 Shoulder(vec3 c) {\n"
    "  const float k = 0.6;\n"
    "  vec3 over = max(c - k, 0.0);\n"
    "  return min(c, vec3(k)) + (1.0 - k) * (1.0 - exp(-over / (1.0 - k)));\n"
    "}\n"
    "float Shadow() {\n"
    "  if (uShadowOn == 0) return 1.0;\n"
    "  vec3 c = vShadow;\n"
    "  if (c.x <= 0.0 || c.y <= 0.0 || c.x >= 1.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;\n"
    // Four depth comparisons on a rotated grid; each is filtered over 2 x 2 texels by the
    // hardware, so sixteen texels soften the edge for a quarter of a 5 x 5 kernel's lookups.
    "  float z = c.z - 0.0005;\n"
    "  float sum = texture(uShadowMap, vec3(c.xy + vec2(-0.4, -1.2) * uShadowStep, z));\n"
    "  sum += texture(uShadowMap, vec3(c.xy + vec2(1.2, -0.4) * uShadowStep, z));\n"
    "  sum += texture(uShadowMap, vec3(c.xy + vec2(0.4, 1.2) * uShadowStep, z));\n"
    "  sum += texture(uShadowMap, vec3(c.xy + vec2(-1.2, 0.4) * uShadowStep, z));\n"
    "  return sum * 0.25;\n"
    "}\n"
    "void main() {\n"
    "  vec3 base = vColour.rgb;\n"
    "#if WH_ALBEDO\n"
    "  vec4 t = texture(uAlbedo, vUv);\n"  // premultiplied
    "  vec3 straight = t.a > 0.0 ? t.rgb / t.a : vec3(0.0);\n"
    "  base = mix(base, ToLinear(straight), t.a);\n"
    "#endif\n"
    "  vec3 n = normalize(vNormal);\n"
    "  if (!gl_FrontFacing) n = -n;\n"
    "  vec3 l = -uLightDir;\n"
    "  vec3 v = normalize(uEye - vWorld);\n"
    "  vec3 h = normalize(l + v);\n"
    "  float ndl = dot(n, l);\n"
    // Wrapped diffuse: the terminator is soft and the dark side keeps some shape, which reads
    // as a toy under a soft box rather than plastic under a spotlight.
    "  const float wrap = 0.3;\n"
    "  float diffuse = clamp((ndl + wrap) / (1.0 + wrap), 0.0, 1.0);\n"
    "  float shadow = Shadow();\n"
    "  float shininess = vParams.z;\n"
    "  float highlight = pow(max(dot(n, h), 0.0), shininess) * (shininess + 8.0) / 25.0;\n"
    "  highlight *= vParams.x * smoothstep(0.0, 0.15, ndl);\n"
    "  vec3 sky = uAmbient;\n"
    "  vec3 ground = uAmbient * 0.55;\n"
    "  vec3 ambient = mix(ground, sky, n.y * 0.5 + 0.5);\n"
    "  float rim = 1.0 - max(dot(n, v), 0.0);\n"
    "  rim = rim * rim * rim * rim * 0.25;\n"
    "  vec3 lit = base * (ambient + uLightColour * diffuse * shadow) + uLightColour * highlight * shadow\n"
    "           + rim * ambient;\n"
    "  vec3 c = mix(Shoulder(lit), base, clamp(vParams.y, 0.0, 1.0));\n"
    "  oColour = vec4(ToSrgb(c) * vColour.a, vColour.a);\n"
    "}\n";

const char* const kShadowVertex = WH_GLSL_HEADER
    "layout(location = 0) in vec3 aPosition;\n"
    "layout(location = 4) in mat4 iModel;\n"
    "layout(location = 8) in vec4 iColour;\n"
    "uniform mat4 uLightViewProj;\n"
    "flat out float vAlpha;\n"
    "void main() {\n"
    "  vAlpha = iColour.a;\n"
    "  gl_Position = uLightViewProj * (iModel * vec4(aPosition, 1.0));\n"
    "}\n";

const char* const kShadowFragment = WH_GLSL_HEADER
    "flat in float vAlpha;\n"
    "void main() {\n"
    "  if (vAlpha < 0.5) discard;\n"  // mostly faded copies stop casting
    "}\n";

const char* const kOutlineVertex = WH_GLSL_HEADER
    "layout(location = 0) in vec3 aPosition;\n"
    "layout(location = 1) in vec3 aNormal;\n"
    "layout(location = 3) in vec3 aSmoothNormal;\n"
    "layout(location = 4) in mat4 iModel;\n"
    "layout(location = 8) in vec4 iColour;\n"
    "layout(location = 9) in vec4 iParams;\n"
    "uniform mat4 uViewProj;\n"
    "uniform vec2 uViewportSize;\n"
    "uniform float uExpand;\n"  // 0 for the stencil mask, 1 for the hull
    "uniform float uSmooth;\n"  // 1: push along the smooth normal, 0: along the face normal
    "flat out vec4 vColour;\n" WH_GLSL_NORMAL_TO_WORLD
    "void main() {\n"
    "  vec4 clip = uViewProj * (iModel * vec4(aPosition, 1.0));\n"
    "  vec3 n = normalize(NormalToWorld(iModel, mix(aNormal, aSmoothNormal, uSmooth)));\n"
    "  vec4 d = uViewProj * vec4(n, 0.0);\n"
    // Screen direction in which the normal moves this vertex: the derivative of clip.xy / clip.w,
    // scaled by w^2. Measured in pixels so a wide viewport pushes as far sideways as up.
    "  vec2 dir = (d.xy * clip.w - clip.xy * d.w) * uViewportSize;\n"
    "  float len = length(dir);\n"
    "  if (len > 1e-8 && clip.w > 0.0) {\n"
    "    clip.xy += dir / len * (2.0 * iParams.w * uExpand) / uViewportSize * clip.w;\n"
    "  }\n"
    "  gl_Position = clip;\n"
    "  vColour = iColour;\n"
    "}\n";

const char* const kOutlineFragment = WH_GLSL_HEADER
    "flat in vec4 vColour;\n"
    "out vec4 oColour;\n"
    "void main() { oColour = vec4(vColour.rgb * vColour.a, vColour.a); }\n";

const char* const kParticleVertex = WH_GLSL_HEADER
    "layout(location = 0) in vec2 aCorner;\n"  // -0.5 .. 0.5
    "layout(location = 1) in vec4 iPosSize;\n"
    "layout(location = 2) in vec4 iColour;\n"
    "layout(location = 3) in float iRotation;\n"
    "uniform mat4 uView;\n"
    "uniform mat4 uProj;\n"
    "out vec2 vUv;\n"
    "flat out vec4 vColour;\n"
    "void main() {\n"
    "  float s = sin(radians(iRotation));\n"
    "  float c = cos(radians(iRotation));\n"
    "  vec4 p = uView * vec4(iPosSize.xyz, 1.0);\n"
    "  p.xy += mat2(c, s, -s, c) * aCorner * iPosSize.w;\n"
    "  gl_Position = uProj * p;\n"
    "  vUv = aCorner + 0.5;\n"
    "  vColour = iColour;\n"
    "}\n";

const char* const kParticleFragment = WH_GLSL_HEADER
    "in vec2 vUv;\n"
    "flat in vec4 vColour;\n"
    "uniform sampler2D uTexture;\n"
    "uniform int uHasTexture;\n"
    "out vec4 oColour;\n"
    "void main() {\n"
    "  vec4 t;\n"
    "  if (uHasTexture != 0) {\n"
    "    t = texture(uTexture, vUv);\n"
    "  } else {\n"
    "    float r2 = dot(vUv * 2.0 - 1.0, vUv * 2.0 - 1.0);\n"
    "    float a = clamp(1.0 - r2, 0.0, 1.0);\n"
    "    t = vec4(a * a);\n"  // soft round blob, premultiplied white
    "  }\n"
    "  oColour = t * vec4(vColour.rgb * vColour.a, vColour.a);\n"
    "}\n";

const char* const kUiVertex = WH_GLSL_HEADER
    "layout(location = 0) in vec2 aPosition;\n"
    "layout(location = 1) in vec2 aUv;\n"
    "layout(location = 2) in vec4 aColour;\n"
    "layout(location = 3) in vec4 aClip;\n"
    "layout(location = 4) in float aSlot;\n"
    "uniform mat4 uProj;\n"
    "out vec2 vUv;\n"
    "out vec4 vColour;\n"
    "out vec2 vCanvas;\n"
    "flat out vec4 vClip;\n"
    "flat out int vSlot;\n"
    "void main() {\n"
    "  vUv = aUv;\n"
    "  vColour = aColour;\n"
    "  vCanvas = aPosition;\n"
    "  vClip = aClip;\n"
    "  vSlot = int(floor(aSlot + 0.5));\n"
    "  gl_Position = uProj * vec4(aPosition, 0.0, 1.0);\n"
    "}\n";

// Compiled with WH_UI_SLOTS defined (1 to 8). A software rasteriser runs every branch of the
// slot chain for every pixel, so there a draw gets one texture and samples it once.
const char* const kUiFragment =
    "in vec2 vUv;\n"
    "in vec4 vColour;\n"
    "in vec2 vCanvas;\n"
    "flat in vec4 vClip;\n"
    "flat in int vSlot;\n"
    "uniform sampler2D uTextures[WH_UI_SLOTS];\n"
    "out vec4 oColour;\n"
    "#if WH_UI_SLOTS == 1\n"
    "vec4 Sample(vec2 uv) { return texture(uTextures[0], uv); }\n"
    "#else\n"
    // GLSL 330 indexes sampler arrays only with constants, hence the chain. The gradients are
    // taken outside it, so mipmapped images still pick their level inside the branches.
    "vec4 Sample(vec2 uv) {\n"
    "  vec2 dx = dFdx(uv);\n"
    "  vec2 dy = dFdy(uv);\n"
    "  if (vSlot == 1) return textureGrad(uTextures[1], uv, dx, dy);\n"
    "#if WH_UI_SLOTS > 2\n"
    "  if (vSlot == 2) return textureGrad(uTextures[2], uv, dx, dy);\n"
    "#endif\n"
    "#if WH_UI_SLOTS > 3\n"
    "  if (vSlot == 3) return textureGrad(uTextures[3], uv, dx, dy);\n"
    "#endif\n"
    "#if WH_UI_SLOTS > 4\n"
    "  if (vSlot == 4) return textureGrad(uTextures[4], uv, dx, dy);\n"
    "#endif\n"
    "#if WH_UI_SLOTS > 5\n"
    "  if (vSlot == 5) return textureGrad(uTextures[5], uv, dx, dy);\n"
    "#endif\n"
    "#if WH_UI_SLOTS > 6\n"
    "  if (vSlot == 6) return textureGrad(uTextures[6], uv, dx, dy);\n"
    "#endif\n"
    "#if WH_UI_SLOTS > 7\n"
    "  if (vSlot == 7) return textureGrad(uTextures[7], uv, dx, dy);\n"
    "#endif\n"
    "  return textureGrad(uTextures[0], uv, dx, dy);\n"
    "}\n"
    "#endif\n"
    "void main() {\n"
    "  if (vCanvas.x < vClip.x || vCanvas.y < vClip.y || vCanvas.x >= vClip.z || vCanvas.y >= vClip.w) "
    "discard;\n"
    "  vec4 t = vSlot < 0 ? vec4(1.0) : Sample(vUv);\n"
    "  oColour = t * vec4(vColour.rgb * vColour.a, vColour.a);\n"
    "}\n";

namespace {
// A body compiled with one value defined ahead of it.
std::string WithDefine(const char* name, int value, const char* body) {
  return std::string(WH_GLSL_HEADER) + "#define " + name + " " + std::to_string(value) + "\n" + body;
}
}  // namespace

std::string MeshVertex(bool albedo) {
  return WithDefine("WH_ALBEDO", albedo ? 1 : 0, kMeshVertex);
}

std::string MeshFragment(bool albedo) {
  return WithDefine("WH_ALBEDO", albedo ? 1 : 0, kMeshFragment);
}

std::string UiFragment(int slots) {
  return WithDefine("WH_UI_SLOTS", slots, kUiFragment);
}

}  // namespace wh::shaders
