// Tweens: move an object to a world position, move its local x or y, scale it, or drive any
// value, over a time of game time with an ease; an optional completion action. Several tweens
// may run on one object at once. A tween stops silently when its object is destroyed, and all
// tweens end with their scene.
//
//   auto& tweens = *world.GetSystem<wh::TweenSystem>();
//   tweens.MoveLocalX(panel, 0.0f, 1.0f).SetEase(wh::Ease::OutElastic, 0.05f, 0.5f)
//         .OnComplete([] { ... });
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/System.h"
#include "engine/core/World.h"
#include "engine/tween/Ease.h"

namespace wh {

class Tween {
 public:
  Tween& SetEase(Ease e, float overshoot = 1.70158f, float period = 0.3f) {
    ease_ = e;
    overshoot_ = overshoot;
    period_ = period;
    return *this;
  }
  Tween& OnComplete(std::function<void()> f) {
    onComplete_ = std::move(f);
    return *this;
  }

 private:
  friend class TweenSystem;
  bool finished() const { return done_ || killed_; }
  Ref<GameObject> target_;
  bool needsTarget_ = true;
  std::function<void()> capture_;     // reads the start value when the tween starts
  std::function<void(float)> apply_;  // writes the value for an eased fraction
  std::function<void()> onComplete_;
  Ease ease_ = kDefaultEase;
  float overshoot_ = 1.70158f;
  float period_ = 0.3f;
  float duration_ = 0.0f;
  float elapsed_ = 0.0f;
  bool started_ = false;
  bool done_ = false;
  bool killed_ = false;
};

class TweenSystem : public System {
 public:
  Tween& MoveTo(GameObject* target, const glm::vec3& worldPosition, float duration);
  Tween& MoveLocal(GameObject* target, const glm::vec3& localPosition, float duration);
  Tween& MoveLocalX(GameObject* target, float x, float duration);
  Tween& MoveLocalY(GameObject* target, float y, float duration);
  Tween& ScaleTo(GameObject* target, float scale, float duration);
  // A value from `from` to `to`, handed to `set` each frame; tied to `owner` if given.
  Tween& Value(GameObject* owner, float from, float to, float duration, std::function<void(float)> set);

  // Stops every tween on the object (without completing them).
  void KillAll(const GameObject* target);
  int ActiveCount() const;
  int ActiveCount(const GameObject* target) const;

  void PostUpdate(World& world) override;
  void SceneUnloading(World& world) override;

 private:
  Tween& Add(GameObject* target, float duration);
  std::vector<std::unique_ptr<Tween>> tweens_;
};

}  // namespace wh
