// Building the leaves screens: full-screen images that catch taps, with one of the leaves
// components on them, their frames drawn once per process.
#pragma once
#include <string>

#include "engine/core/World.h"
#include "engine/ui/UiImage.h"
#include "game/screens/FrameRun.h"

class MediaCache;

namespace LeavesScreen {
constexpr int kFrames = 20;
// The leaves frames as sprites; the first half covers, the second uncovers. Waits for the
// painting when StartPainting() began it and it is not done yet.
const FrameList& Sprites();
// Begins painting the frames (or reading them back from `cache`, which the task keeps a copy
// of) on threads of their own, so that a start-up can do its other work meanwhile; Sprites()
// paints them itself when nothing started them. Only the first call does anything.
void StartPainting(const MediaCache* cache = nullptr);
// A full-screen image under `canvas` named `name`, showing the first frame, inactive, with a
// `Leaves` component (one of the leaves classes) whose image and frames are set.
template <class Leaves>
Leaves* Build(wh::World& w, wh::GameObject* canvas, const std::string& name);
wh::GameObject* FullScreenImage(wh::World& w, wh::GameObject* parent, const std::string& name);
}  // namespace LeavesScreen

template <class Leaves>
Leaves* LeavesScreen::Build(wh::World& w, wh::GameObject* canvas, const std::string& name) {
  wh::GameObject* o = FullScreenImage(w, canvas, name);
  auto* leaves = o->AddComponent<Leaves>();
  leaves->mainImage = o->GetComponent<wh::UiImage>()->template ref<wh::UiImage>();
  leaves->icons = Sprites();
  o->SetActive(false);
  return leaves;
}
