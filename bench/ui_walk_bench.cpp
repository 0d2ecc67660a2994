// What the UI walks cost on a HUD-sized canvas: 40 panels of 8 rows, each row a rectangle with
// an image, a label and a button with an icon (about 1300 objects, 2600 components, 960
// graphics). The draw list walks it once a frame; every pointer event runs a hit test.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace wh;

GameObject* Box(World& w, const std::string& name, GameObject* parent, glm::vec2 at, glm::vec2 size) {
  GameObject* o = w.CreateObject(name, parent);
  auto* rt = o->AddComponent<RectTransform>();
  rt->sizeDelta = size;
  rt->SetAnchoredPosition(at);
  return o;
}

struct Hud {
  World world;
  UiSystem* ui = world.AddSystem(std::make_unique<UiSystem>(world));
  Hud() {
    GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    ui->SetViewport(0.0f, 0.0f, 540.0f, 960.0f);
    for (int p = 0; p < 40; ++p) {
      GameObject* panel = Box(world, "Panel" + std::to_string(p), canvas, {0.0f, 0.0f}, {1000.0f, 1800.0f});
      panel->AddComponent<CanvasGroup>();
      for (int r = 0; r < 8; ++r) {
        GameObject* row = Box(world, "Row", panel, {0.0f, 800.0f - 200.0f * r}, {900.0f, 180.0f});
        row->AddComponent<UiImage>();
        Box(world, "Label", row, {-200.0f, 0.0f}, {400.0f, 120.0f})->AddComponent<Text>()->text = "Row";
        GameObject* button = Box(world, "Button", row, {300.0f, 0.0f}, {200.0f, 120.0f});
        button->AddComponent<UiImage>();
        button->AddComponent<Button>();
        Box(world, "Icon", button, {0.0f, 0.0f}, {80.0f, 80.0f})->AddComponent<UiImage>()->raycastTarget =
            false;
      }
    }
  }
};

void BM_BuildDrawList(benchmark::State& state) {
  Hud hud;
  for (auto _ : state) benchmark::DoNotOptimize(BuildDrawList(hud.world).size());
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

void BM_HitTest(benchmark::State& state) {
  Hud hud;
  for (auto _ : state) benchmark::DoNotOptimize(hud.ui->HitTest({400.0f, 300.0f}));
}
BENCHMARK(BM_HitTest)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
