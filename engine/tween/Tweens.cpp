/*
 * Runs tweens: each factory method makes a record through Add and gives it two closures, one that
 * reads the start value and one that writes the value for an eased fraction. PostUpdate advances
 * the records by the world's delta time, calling capture_ once before the first apply_. Killing or
 * completing a tween only sets a flag; the list shrinks nowhere but at the end of PostUpdate and
 * in SceneUnloading.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>

namespace wh {

Tween& TweenSystem::Add(GameObject* target, float duration) {
  auto t = std::make_unique<Tween>();
  if (target) t->target_ = target->ref();
  // Tells a tween that never had a target, which runs on its own, from one whose target has since
  // gone, which PostUpdate kills.
  t->needsTarget_ = target != nullptr;
  t->duration_ = std::max(0.0f, duration);
  tweens_.push_back(std::move(t));
  // The tween lives on the heap, so this reference survives growth of the vector, but it dangles
  // once the finished tween is erased. Use it for chaining the setup calls, not for keeping.
  return *tweens_.back();
}

Tween& TweenSystem::MoveTo(GameObject* target, const glm::vec3& to, float duration) {
  Tween& t = Add(target, duration);
  // Shared by both closures: capture_ fills it on the first update and apply_ reads it from then
  // on. A move queued now therefore starts from wherever the object is at that update.
  auto from = std::make_shared<glm::vec3>();
  Ref<GameObject> r = target->ref();
  t.capture_ = [r, from] { *from = r->transform().position(); };
  t.apply_ = [r, from, to](float k) { r->transform().SetPosition(glm::mix(*from, to, k)); };
  return t;
}

Tween& TweenSystem::MoveLocal(GameObject* target, const glm::vec3& to, float duration) {
  Tween& t = Add(target, duration);
  auto from = std::make_shared<glm::vec3>();
  Ref<GameObject> r = target->ref();
  t.capture_ = [r, from] { *from = r->transform().localPosition(); };
  t.apply_ = [r, from, to](float k) { r->transform().SetLocalPosition(glm::mix(*from, to, k)); };
  return t;
}

namespace {
template <int Axis>
void SetupLocalAxis(Tween& t, GameObject* target, float to, std::function<void()>& capture,
                    std::function<void(float)>& apply) {
  auto from = std::make_shared<float>();
  Ref<GameObject> r = target->ref();
  capture = [r, from] { *from = r->transform().localPosition()[Axis]; };
  apply = [r, from, to](float k) {
    // Reads the position afresh and changes one axis only, so an x tween and a y tween can run on
    // the same object without undoing each other.
    glm::vec3 p = r->transform().localPosition();
    p[Axis] = *from + (to - *from) * k;
    r->transform().SetLocalPosition(p);
  };
}
}  // namespace

Tween& TweenSystem::MoveLocalX(GameObject* target, float x, float duration) {
  Tween& t = Add(target, duration);
  SetupLocalAxis<0>(t, target, x, t.capture_, t.apply_);
  return t;
}

Tween& TweenSystem::MoveLocalY(GameObject* target, float y, float duration) {
  Tween& t = Add(target, duration);
  SetupLocalAxis<1>(t, target, y, t.capture_, t.apply_);
  return t;
}

Tween& TweenSystem::ScaleTo(GameObject* target, float to, float duration) {
  Tween& t = Add(target, duration);
  auto from = std::make_shared<float>();
  Ref<GameObject> r = target->ref();
  t.capture_ = [r, from] { *from = r->transform().localScale(); };
  t.apply_ = [r, from, to](float k) { r->transform().SetLocalScale(*from + (to - *from) * k); };
  return t;
}

Tween& TweenSystem::Value(GameObject* owner, float from, float to, float duration, std::function<void(float)> set) {
  Tween& t = Add(owner, duration);
  // PostUpdate calls capture_ without testing it, and calling an empty std::function throws, so a
  // tween with a given start value still needs a closure that does nothing.
  t.capture_ = [] {};
  t.apply_ = [from, to, set = std::move(set)](float k) { set(from + (to - from) * k); };
  return t;
}

// Only marks the tweens, so a completion callback may call this while PostUpdate is walking the
// list.
void TweenSystem::KillAll(const GameObject* target) {
  for (auto& t : tweens_)
    if (t->target_.get() == target) t->killed_ = true;
}

int TweenSystem::ActiveCount() const {
  return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) { return !t->finished(); }));
}

int TweenSystem::ActiveCount(const GameObject* target) const {
  return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [&](auto& t) {
    return !t->finished() && t->target_.get() == target;
  }));
}

void TweenSystem::PostUpdate(World& world) {
  // Completions may add tweens: walk by index over what existed when the pass began.
  const size_t n = tweens_.size();
  // A tween added by a callback lies beyond n and gets its first step in the next pass.
  for (size_t i = 0; i < n; ++i) {
    Tween* t = tweens_[i].get();
    if (t->finished()) continue;
    if (t->needsTarget_ && !t->target_) {
      t->killed_ = true;
      continue;
    }
    const float dt = world.time.deltaTime;
    // The first pass captures and also advances by a full dt, so the first value written is
    // already past the start.
    if (!t->started_) {
      t->started_ = true;
      t->capture_();
    }
    t->elapsed_ += dt;
    // A zero duration finishes in its first pass instead of dividing by zero. An overrun is cut to
    // 1: 0.6 s elapsed of 0.5 s writes exactly the end value.
    const float frac = t->duration_ <= 0.0f ? 1.0f : std::min(1.0f, t->elapsed_ / t->duration_);
    t->apply_(Evaluate(t->ease_, frac, t->overshoot_, t->period_));
    if (frac >= 1.0f) {
      // Set before the callback runs, so ActiveCount asked from inside it no longer counts this
      // tween.
      t->done_ = true;
      if (t->onComplete_) {
        auto f = t->onComplete_;  // keep it alive: the callback may add tweens (moving the vector)
        f();
      }
    }
  }
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](auto& t) { return t->finished(); }),
                tweens_.end());
}

// The old scene's tweens go with it; those of objects kept across loads run on.
void TweenSystem::SceneUnloading(World&) {
  auto survives = [](const Tween& t) {
    const GameObject* o = t.target_.get();
    // Tweens without an owner are dropped here too, as nothing ties them to an object that is
    // kept.
    if (!o) return false;
    // Survival is asked of the topmost ancestor, so a tween on a child is kept when its root is.
    const Transform* root = &o->transform();
    while (root->parent()) root = root->parent();
    return root->gameObject().survivesLoads();
  };
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [&](auto& t) { return !survives(*t); }),
                tweens_.end());
}

}  // namespace wh
