// The leaves over a scene change. It lives on its own canvas over every other and survives
// loads, so the frames that open the new scene run on after the old one is gone: before a load
// the screen shows the last covering frame (all leaves) and catches taps, so nothing of the
// scene that is leaving can be pressed; after it, the uncovering frames play and the cover goes.
// Taps reach the new scene as soon as it is there: the cover lets them through while it opens.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/ui/UiImage.h"
#include "game/screens/FrameRun.h"

class SceneCover : public wh::Behaviour<SceneCover> {
 public:
  static constexpr const char* kTypeName = "SceneCover";
  static void Describe(wh::TypeBuilder<SceneCover>& t);

  static SceneCover* instance;
  wh::Ref<wh::UiImage> image;
  FrameList icons;

  void Awake() override;
  void OnDestroy() override;

  // Whether the leaves stand over the screen (covering, or opening).
  bool Showing() const;
  void Cover();
  // Plays the uncovering frames once the load of this frame has happened.
  void Uncover();

 private:
  wh::Routine Open();
  int opening_ = 0;
};
