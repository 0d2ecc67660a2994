/*
 * Builds the cover on the first call and hands the same one back afterwards, with
 * SceneCover::instance as the record that it exists.
 */
#include "game/screens/SceneCoverScreen.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/LeavesScreen.h"
#include "game/screens/SceneCover.h"

namespace {
// Over the game's canvases and their pop-ups.
constexpr int kCoverSortOrder = 1000;
}  // namespace

SceneCover* BuildSceneCover(wh::World& w) {
  if (SceneCover::instance) return SceneCover::instance;
  wh::GameObject* root = w.CreateObject("SceneCover");
  auto* canvas = root->AddComponent<wh::Canvas>();
  canvas->sortOrder = kCoverSortOrder;
  root->AddComponent<wh::RectTransform>()->sizeDelta = wh::Canvas::kReferenceSize;
  wh::GameObject* leaves = LeavesScreen::FullScreenImage(w, root, "Leaves");
  // Put away before the cover is wired to it, so Showing is false until the first Cover.
  leaves->SetActive(false);
  auto* cover = root->AddComponent<SceneCover>();
  cover->image = leaves->GetComponent<wh::UiImage>()->ref<wh::UiImage>();
  cover->icons = LeavesScreen::Sprites();
  // Set on the root, so canvas, leaves and cover outlive a load together.
  root->DontDestroyOnLoad();
  return cover;
}
