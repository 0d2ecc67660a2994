/*
 * Shows a run of frames in two parts: Cover puts up the frame just before the half at once, and
 * Uncover plays the rest in a coroutine that hides the image when it ends. The id kept in opening_
 * lets a new Cover stop an opening that is still running.
 */
#include "game/screens/SceneCover.h"

#include "game/screens/LeavesTiming.h"

SceneCover* SceneCover::instance = nullptr;

void SceneCover::Describe(wh::TypeBuilder<SceneCover>& t) {
  t.Static("instance", &SceneCover::instance).Field("image", &SceneCover::image).Method("Showing", &SceneCover::Showing);
}

void SceneCover::Awake() {
  instance = this;
}

void SceneCover::OnDestroy() {
  if (instance == this) instance = nullptr;
}

bool SceneCover::Showing() const {
  return image && image->gameObject().activeSelf();
}

void SceneCover::Cover() {
  if (!image || icons.empty()) return;
  // An opening left running would hide the image in the middle of the new cover.
  if (opening_) StopCoroutine(opening_);
  opening_ = 0;
  // A half of 6 shows frame 5; a half of 0 is held at index 0.
  image->sprite = icons[static_cast<size_t>(std::max(FrameRun::Half(icons) - 1, 0))];
  image->raycastTarget = true;
  image->gameObject().SetActive(true);
}

void SceneCover::Uncover() {
  if (!Showing()) return;
  opening_ = StartCoroutine(Open());
}

wh::Routine SceneCover::Open() {
  // The load is done at the end of the frame that asked for it.
  co_await wh::NextFrame();
  image->raycastTarget = false;
  co_await FrameRun::Show(image, icons, FrameRun::Half(icons), static_cast<int>(icons.size()),
                          LeavesTiming::kFrameDelay);
  opening_ = 0;
  if (image) image->gameObject().SetActive(false);
}
