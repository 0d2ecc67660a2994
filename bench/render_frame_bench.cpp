// CPU cost of one game-like frame: 150 copies of a few meshes (letter blocks with glyph
// textures, items), an outlined pick, a particle burst, shadows, and a full HUD of ~60 quads
// and 15 text quads.
//
//   FrameBuildCpu   the renderer's own work with no GL at all: collecting and grouping the
//                   3D draws and building the UI vertices.
//   FrameSubmit/*   the whole BeginFrame..EndFrame on a real context, main-thread CPU time.
//                   The GPU work is waited for outside the timed region. On a software
//                   rasteriser (llvmpipe) the driver shades vertices on the calling thread, so
//                   the "game meshes" figure includes the driver transforming every triangle;
//                   the "tiny meshes" variant (12-triangle boxes) shows the submission cost
//                   with that driver work made small.
// Run under Xvfb (DISPLAY set); without a display the GL benchmarks report an error and skip.
// With GALLIUM_NOOP=1 Mesa keeps its whole GL front end but discards the rendering, which is
// the closest this machine gets to "submission cost with a GPU doing the drawing".
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/GlTestContext.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiBatch.h"

namespace wh {
namespace {

constexpr int kCopies = 150;
constexpr int kUiQuads = 60;
constexpr int kTextQuads = 15;

glm::mat4 CopyTransform(int i) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3((i % 10) * 0.6f - 2.7f, 0.3f + (i / 50) * 0.5f,
                                                          ((i / 10) % 5) * 0.9f - 2.0f));
  m = glm::rotate(m, glm::radians(float(i * 37 % 360)), glm::normalize(glm::vec3(0.3f, 1.0f, 0.2f)));
  return glm::scale(m, glm::vec3(0.5f));
}

glm::vec4 CopyColour(int i) {
  const glm::vec4 palette[] = {{0.98f, 0.36f, 0.36f, 1},
                               {0.32f, 0.7f, 0.98f, 1},
                               {1.0f, 0.8f, 0.25f, 1},
                               {0.45f, 0.85f, 0.45f, 1},
                               {0.75f, 0.5f, 0.95f, 1}};
  return palette[i % 5];
}

// The frame's content as plain data, so both benchmarks submit exactly the same thing.
struct FrameContent {
  std::vector<std::uint32_t> copyMesh;     // per copy
  std::vector<std::uint32_t> copyTexture;  // per copy, 0 = none
  std::vector<std::uint32_t> uiTexture;    // per UI quad, 0 = plain
  std::vector<std::uint32_t> textTexture;  // per text quad
  std::vector<Particle> burst;

  // Meshes 1..meshes, letter glyph textures 1..3, sprite textures 4..7, text textures 8..22.
  static FrameContent Make(std::uint32_t meshes) {
    FrameContent f;
    for (int i = 0; i < kCopies; ++i) {
      const std::uint32_t mesh = 1 + static_cast<std::uint32_t>(i) % meshes;
      f.copyMesh.push_back(mesh);
      f.copyTexture.push_back(mesh == 1 ? 1 + static_cast<std::uint32_t>(i / meshes) % 3 : 0);  // letters
    }
    for (int i = 0; i < kUiQuads; ++i)
      f.uiTexture.push_back(i % 3 == 0 ? 0 : 4 + static_cast<std::uint32_t>(i) % 4);
    for (int i = 0; i < kTextQuads; ++i) f.textTexture.push_back(8 + static_cast<std::uint32_t>(i));
    for (int i = 0; i < 24; ++i) {
      f.burst.push_back(
          {glm::vec3(0.1f * i, 1.5f, 0.0f), 0.3f, glm::vec4(1.0f, 0.9f, 0.4f, 0.8f), 15.0f * i});
    }
    return f;
  }
};

Rect UiRect(int i) {
  return {-500.0f + (i % 8) * 125.0f, 700.0f - (i / 8) * 140.0f, 110.0f, 110.0f};
}

void BM_FrameBuildCpu(benchmark::State& state) {
  const FrameContent f = FrameContent::Make(5);
  DrawList list;
  UiBatch ui;
  const Rect clip{-540, -960, 1080, 1920};
  for (auto _ : state) {
    list.Clear();
    ui.Clear();
    for (int i = 0; i < kCopies; ++i) {
      Material m;
      m.albedo = TextureHandle{f.copyTexture[i]};
      list.AddMesh(f.copyMesh[i], CopyTransform(i), CopyColour(i), m,
                   OutlineStyle{i == 7, glm::vec4(1.0f), 5.0f});
    }
    list.AddParticles(f.burst, ParticleBlend::Additive, 0);
    list.Build(glm::vec3(0.0f, 10.0f, 7.0f));
    for (int i = 0; i < kUiQuads; ++i) {
      if (i == 10) {
        ui.RadialFill(UiRect(i), f.uiTexture[i], kFullUv, glm::vec4(1.0f), 0.6f, FillOrigin::Top, true,
                      nullptr);
      } else if (i == 11) {
        ui.LinearFill(UiRect(i), f.uiTexture[i], kFullUv, glm::vec4(1.0f), 0.4f, false, false, nullptr);
      } else {
        ui.Quad(UiRect(i), f.uiTexture[i], kFullUv, glm::vec4(1.0f), i % 5 == 0 ? &clip : nullptr);
      }
    }
    for (int i = 0; i < kTextQuads; ++i)
      ui.Quad(UiRect(i), f.textTexture[i], kFullUv, glm::vec4(1.0f), nullptr);
    benchmark::DoNotOptimize(list.instances().data());
    benchmark::DoNotOptimize(ui.vertices().data());
  }
}
BENCHMARK(BM_FrameBuildCpu);

// Sets up a context and renderer with the frame's resources; null (and a skip) without a display.
struct GlScene {
  std::unique_ptr<GlTestContext> context;
  Renderer renderer;
  std::vector<MeshHandle> meshes;
  std::vector<TextureHandle> textures;  // index = FrameContent texture id - 1
};

std::unique_ptr<GlScene> MakeScene(benchmark::State& state, bool tinyMeshes) {
  auto scene = std::make_unique<GlScene>();
  std::string error;
  scene->context = GlTestContext::Create(540, 960, &error);
  if (!scene->context) {
    state.SkipWithError(("no GL window: " + error).c_str());
    return nullptr;
  }
  if (!scene->renderer.Init()) {
    state.SkipWithError(scene->renderer.LastError().c_str());
    return nullptr;
  }
  std::vector<MeshData> data;
  if (tinyMeshes) {
    for (int i = 0; i < 5; ++i) data.push_back(MeshBuilder::RoundedBox(glm::vec3(1.0f), 0.0f, 1));
  } else {
    data.push_back(MeshBuilder::RoundedBox(glm::vec3(1.0f), 0.18f, 4));
    data.push_back(MeshBuilder::Sphere(0.5f, 16, 32));
    data.push_back(MeshBuilder::Cylinder(0.4f, 0.9f, 32, 0.08f));
    data.push_back(MeshBuilder::Torus(0.33f, 0.15f, 40, 20));
    data.push_back(MeshBuilder::Extrude(MeshBuilder::Star(5, 0.22f, 0.5f), 0.3f, 0.06f, 3));
  }
  for (const MeshData& m : data) scene->meshes.push_back(scene->renderer.Upload(m));
  std::vector<std::uint8_t> pixels(64 * 64 * 4, 200);
  for (int t = 0; t < 22; ++t)
    scene->textures.push_back(scene->renderer.CreateTexture(64, 64, pixels.data()));
  return scene;
}

void SubmitFrame(GlScene& s, const FrameContent& f) {
  Renderer& r = s.renderer;
  auto tex = [&](std::uint32_t id) { return id ? s.textures[id - 1] : TextureHandle{}; };
  const glm::vec3 eye(0.0f, 10.5f, 7.5f);
  r.BeginFrame({0, 0, 540, 960}, glm::vec4(0.55f, 0.78f, 0.95f, 1.0f));
  r.SetCamera(glm::lookAt(eye, glm::vec3(0.0f), glm::vec3(0, 1, 0)),
              glm::perspective(glm::radians(45.0f), 540.0f / 960.0f, 0.1f, 60.0f), eye);
  r.SetShadowBox({-4.0f, -0.5f, -5.0f}, {4.0f, 2.5f, 5.0f});
  for (int i = 0; i < kCopies; ++i) {
    Material m;
    m.albedo = tex(f.copyTexture[i]);
    r.DrawMesh(s.meshes[f.copyMesh[i] - 1], CopyTransform(i), CopyColour(i), m,
               OutlineStyle{i == 7, glm::vec4(1.0f), 5.0f});
  }
  r.DrawParticles(f.burst, ParticleBlend::Additive);
  r.BeginUI(1080.0f, 1920.0f);
  for (int i = 0; i < kUiQuads; ++i) {
    if (i == 10) {
      r.DrawRadialFill(UiRect(i), tex(f.uiTexture[i]), kFullUv, glm::vec4(1.0f), 0.6f);
    } else if (i == 11) {
      r.DrawHorizontalFill(UiRect(i), tex(f.uiTexture[i]), kFullUv, glm::vec4(1.0f), 0.4f);
    } else {
      r.DrawQuad(UiRect(i), tex(f.uiTexture[i]), kFullUv, glm::vec4(1.0f));
    }
  }
  for (int i = 0; i < kTextQuads; ++i) r.DrawQuad(UiRect(i), tex(f.textTexture[i]), kFullUv, glm::vec4(1.0f));
  r.EndUI();
  r.EndFrame();
}

void BM_FrameSubmit(benchmark::State& state, bool tinyMeshes) {
  std::unique_ptr<GlScene> scene = MakeScene(state, tinyMeshes);
  if (!scene) return;
  const FrameContent f = FrameContent::Make(5);
  SubmitFrame(*scene, f);  // first frame compiles shader variants in the driver
  glFinish();
  for (auto _ : state) {
    SubmitFrame(*scene, f);
    state.PauseTiming();
    glFinish();
    state.ResumeTiming();
  }
  const RenderStats& st = scene->renderer.Stats();
  state.counters["drawCalls"] = st.drawCalls;
  state.counters["instances"] = static_cast<double>(st.instances);
  state.counters["triangles"] = static_cast<double>(st.triangles);
}
BENCHMARK_CAPTURE(BM_FrameSubmit, game_meshes, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FrameSubmit, tiny_meshes, true)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wh

BENCHMARK_MAIN();
