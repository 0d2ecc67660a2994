// How the renderer groups work before it reaches GL: the 3D draw list and the UI batch. These
// need no display.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/render/UiBatch.h"

namespace wh {
namespace {

glm::mat4 At(float x, float z = 0.0f) {
  return glm::translate(glm::mat4(1.0f), glm::vec3(x, 0.0f, z));
}

Material WithTexture(std::uint32_t id) {
  Material m;
  m.albedo = TextureHandle{id};
  return m;
}

TEST(RenderDrawList, OpaqueCopiesGroupByMeshAndTextureWhateverTheSubmissionOrder) {
  DrawList list;
  const glm::vec4 opaque(1.0f);
  // Interleaved: mesh 1 plain, mesh 2, mesh 1 with texture 7, mesh 1 plain again...
  for (int i = 0; i < 30; ++i) {
    list.AddMesh(1, At(float(i)), opaque, Material{}, {});
    list.AddMesh(2, At(float(i)), opaque, Material{}, {});
    list.AddMesh(1, At(float(i)), opaque, WithTexture(7), {});
  }
  list.Build(glm::vec3(0.0f));
  ASSERT_EQ(list.opaque().size(), 3u);
  for (const MeshBatch& b : list.opaque())
    EXPECT_EQ(b.count, 30u) << "mesh " << b.mesh << " tex " << b.texture;
  EXPECT_EQ(list.instances().size(), 90u);
  // Inside a batch the copies keep their submission order.
  const MeshBatch& first = list.opaque()[0];
  for (std::uint32_t i = 0; i < first.count; ++i) {
    EXPECT_FLOAT_EQ(list.instances()[first.first + i].model[3].x, float(i));
  }
}

TEST(RenderDrawList, TransparentDrawsGoBackToFrontAndOutlinesRepeatTheirMeshes) {
  DrawList list;
  const glm::vec4 glass(1.0f, 1.0f, 1.0f, 0.5f);
  list.AddMesh(1, At(0.0f, -1.0f), glass, Material{}, {});  // farthest from the eye at z = 10
  list.AddMesh(1, At(0.0f, 5.0f), glass, Material{}, {});
  list.AddMesh(2, At(0.0f, 2.0f), glass, Material{}, {});
  OutlineStyle white{true, glm::vec4(1.0f), 5.0f};
  list.AddMesh(3, At(0.0f), glm::vec4(1.0f), Material{}, white);
  list.AddMesh(3, At(1.0f), glm::vec4(1.0f), Material{}, OutlineStyle{false, glm::vec4(1.0f), 5.0f});
  list.AddMesh(3, At(2.0f), glm::vec4(1.0f), Material{}, OutlineStyle{true, glm::vec4(1, 0, 0, 1), 3.0f});
  list.AddMesh(4, At(0.0f), glm::vec4(0.0f), Material{}, {});  // fully transparent: nothing to draw
  list.Build(glm::vec3(0.0f, 0.0f, 10.0f));

  ASSERT_EQ(list.transparent().size(), 3u) << "different meshes between them keep them apart";
  std::vector<float> z;
  for (const MeshBatch& b : list.transparent()) z.push_back(list.instances()[b.first].model[3].z);
  EXPECT_EQ(z, (std::vector<float>{-1.0f, 2.0f, 5.0f}));

  ASSERT_EQ(list.opaque().size(), 1u);
  EXPECT_EQ(list.opaque()[0].count, 2u + 1u);  // mesh 3 only; mesh 4 had no alpha
  ASSERT_EQ(list.outlines().size(), 1u);
  const MeshBatch& o = list.outlines()[0];
  ASSERT_EQ(o.count, 2u);
  EXPECT_EQ(list.instances()[o.first].colour, glm::vec4(1.0f));
  EXPECT_EQ(list.instances()[o.first].params.w, 5.0f);
  EXPECT_EQ(list.instances()[o.first + 1].colour, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(list.instances()[o.first + 1].params.w, 3.0f);
}

TEST(RenderDrawList, AlphaParticlesSortBackToFrontAdditiveKeepOrder) {
  DrawList list;
  std::vector<Particle> ps(3);
  ps[0].position = {0, 0, 1};
  ps[1].position = {0, 0, -3};
  ps[2].position = {0, 0, 0};
  list.AddParticles(ps, ParticleBlend::Alpha, 0);
  list.AddParticles(ps, ParticleBlend::Alpha, 0);     // same run
  list.AddParticles(ps, ParticleBlend::Additive, 0);  // new run
  list.Build(glm::vec3(0, 0, 5));
  ASSERT_EQ(list.particleRuns().size(), 2u);
  EXPECT_EQ(list.particleRuns()[0].count, 6u);
  const auto& p = list.particles();
  // The eye is at +z, so back to front is increasing z.
  for (std::uint32_t i = 1; i < 6; ++i) EXPECT_GE(p[i].positionSize.z, p[i - 1].positionSize.z) << i;
  EXPECT_EQ(p[0].positionSize.z, -3.0f);
  EXPECT_EQ(p[6].positionSize.z, 1.0f);
  EXPECT_EQ(p[7].positionSize.z, -3.0f);
}

// Area of the batch's triangles.
float Area(const UiBatch& b) {
  float a = 0.0f;
  const auto& v = b.vertices();
  const auto& idx = b.indices();
  for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
    const glm::vec2 p = v[idx[i]].position, q = v[idx[i + 1]].position, r = v[idx[i + 2]].position;
    a += 0.5f * std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y));
  }
  return a;
}

TEST(RenderUiBatch, RadialFillAreaGrowsWithTheFillAndMatchesItAtEveryEighth) {
  const Rect wide{-30, 10, 200, 50};
  for (FillOrigin origin : {FillOrigin::Bottom, FillOrigin::Right, FillOrigin::Top, FillOrigin::Left}) {
    for (bool cw : {true, false}) {
      float previous = 0.0f;
      for (int step = 1; step <= 100; ++step) {
        const float fill = step / 100.0f;
        UiBatch b;
        b.RadialFill(wide, 0, kFullUv, glm::vec4(1.0f), fill, origin, cw, nullptr);
        const float area = Area(b);
        EXPECT_GT(area, previous) << "fill " << fill;
        previous = area;
      }
      // Every origin faces an edge's middle, so each eighth of a turn sweeps an eighth of the area.
      for (int eighth = 1; eighth <= 8; ++eighth) {
        UiBatch b;
        b.RadialFill(wide, 0, kFullUv, glm::vec4(1.0f), eighth / 8.0f, origin, cw, nullptr);
        EXPECT_NEAR(Area(b), eighth / 8.0f * 200 * 50, 0.5f) << eighth << "/8";
      }
    }
  }
}

TEST(RenderUiBatch, ShapesShareADrawUntilItRunsOutOfTextureSlots) {
  UiBatch b;
  const glm::vec4 c(1.0f);
  const Rect r{0, 0, 10, 10};
  b.Quad(r, 0, kFullUv, c, nullptr);  // plain shapes need no slot
  for (std::uint32_t t = 1; t <= kUiTextureSlots; ++t) {
    b.Quad(r, t, kFullUv, c, nullptr);
    b.Quad(r, 0, kFullUv, c, nullptr);
  }
  b.Quad(r, 3, kFullUv, c, nullptr);  // already has a slot: same draw
  ASSERT_EQ(b.draws().size(), 1u);
  b.Quad(r, 100, kFullUv, c, nullptr);              // one texture too many: a new draw
  b.Quad(r, 3, kFullUv, c, nullptr);                // texture 3 again, now in the new draw's slot 1
  b.Quad(r, 5, kFullUv, glm::vec4(0.0f), nullptr);  // invisible: skipped
  const Rect clip{100, 100, 5, 5};
  b.Quad(r, 7, kFullUv, c, &clip);  // wholly clipped: skipped
  ASSERT_EQ(b.draws().size(), 2u);
  const UiDraw& first = b.draws()[0];
  EXPECT_EQ(first.textureCount, kUiTextureSlots);
  EXPECT_EQ(first.indexCount, (2u * kUiTextureSlots + 2u) * 6u);
  const UiDraw& second = b.draws()[1];
  EXPECT_EQ(second.firstIndex, first.indexCount);
  EXPECT_EQ(second.textureCount, 2u);
  EXPECT_EQ(second.textures[0], 100u);
  EXPECT_EQ(second.textures[1], 3u);
  // Each vertex names its slot; plain ones say -1.
  const auto& v = b.vertices();
  EXPECT_EQ(v[0].slot, -1.0f);
  EXPECT_EQ(v[4].slot, 0.0f);                              // texture 1
  EXPECT_EQ(v[(2 * kUiTextureSlots + 1) * 4].slot, 2.0f);  // texture 3 in the first draw
  EXPECT_EQ(v.back().slot, 1.0f);                          // texture 3 in the second draw
  EXPECT_EQ(v.size(), (2u * kUiTextureSlots + 4u) * 4u);
}

TEST(RenderTexture, ImagesArePremultipliedAndFlippedToBottomRowFirst) {
  // 1x2 image: top pixel half-transparent white, bottom pixel opaque red.
  const std::uint8_t img[8] = {255, 255, 255, 128, 255, 0, 0, 255};
  std::vector<std::uint8_t> out;
  Texture::PrepareImage(1, 2, img, out);
  ASSERT_EQ(out.size(), 8u);
  EXPECT_EQ(std::vector<int>(out.begin(), out.begin() + 4), (std::vector<int>{255, 0, 0, 255}));
  EXPECT_EQ(std::vector<int>(out.begin() + 4, out.end()), (std::vector<int>{128, 128, 128, 128}));
}

// One channel of a w x h image given row by row; the other three channels carry 0, 255 and the
// same value, so a mix-up between channels shows too.
std::vector<std::uint8_t> Grey(int w, int h, std::vector<int> values) {
  std::vector<std::uint8_t> out;
  for (int i = 0; i < w * h; ++i)
    for (int c : {values[static_cast<std::size_t>(i)], 0, 255, values[static_cast<std::size_t>(i)]})
      out.push_back(static_cast<std::uint8_t>(c));
  return out;
}

TEST(RenderTexture, AMipLevelIsTheAverageOfTheAreaEachTexelCovers) {
  struct Case {
    const char* what;
    int w, h;
    std::vector<int> in;
    int outW, outH;
    std::vector<int> out;
  };
  const Case cases[] = {
      {"2x2 to one, rounded", 2, 2, {10, 20, 30, 41}, 1, 1, {25}},
      {"4x2 in pairs", 4, 2, {0, 100, 200, 255, 0, 100, 200, 255}, 2, 1, {50, 228}},
      {"a side of 1 stays 1", 1, 4, {0, 40, 80, 200}, 1, 2, {20, 140}},
      {"3 texels into one, a third each", 3, 1, {30, 60, 90}, 1, 1, {60}},
      // 5 into 2: each takes 2.5 texels, the middle one split between them.
      {"5 into 2, the middle shared", 5, 1, {100, 100, 0, 200, 200}, 2, 1, {80, 160}},
      {"1x1 stays", 1, 1, {77}, 1, 1, {77}},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> out;
    Texture::HalveImage(c.w, c.h, Grey(c.w, c.h, c.in).data(), out);
    EXPECT_EQ(out, Grey(c.outW, c.outH, c.out)) << c.what;
  }
}

TEST(RenderTexture, HalvingAPlainPictureOfAnySizeKeepsItsColour) {
  // Weights that do not add up to one would darken or brighten odd-sized pictures.
  for (const auto& [w, h] : {std::pair{7, 5}, std::pair{15, 15}, std::pair{120, 9}, std::pair{3, 2}}) {
    std::vector<std::uint8_t> in, out;
    for (int i = 0; i < w * h; ++i)
      for (int c : {200, 13, 99, 255}) in.push_back(static_cast<std::uint8_t>(c));
    Texture::HalveImage(w, h, in.data(), out);
    ASSERT_EQ(out.size(), static_cast<std::size_t>(std::max(1, w / 2) * std::max(1, h / 2) * 4)) << w << "x" << h;
    for (std::size_t i = 0; i < out.size(); i += 4)
      EXPECT_EQ(std::vector<int>(out.begin() + i, out.begin() + i + 4), (std::vector<int>{200, 13, 99, 255}))
          << w << "x" << h << " texel " << i / 4;
  }
}

}  // namespace
}  // namespace wh
