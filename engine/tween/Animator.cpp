#include "engine/tween/Animator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/World.h"

namespace wh {

void Animator::Describe(TypeBuilder<Animator>& t) {
  t.Method("SetBool", &Animator::SetBool).Method("GetBool", &Animator::GetBool);
}

bool Animator::GetBool(const std::string& name) const {
  auto it = parameters_.find(name);
  return it != parameters_.end() && it->second;
}

void Animator::Apply(const glm::vec3& offset, float scale) {
  // Motions are layered on what the object's own placement is: remove last frame's, add this one.
  Transform& t = transform();
  t.SetLocalPosition(t.localPosition() - offset_ + offset);
  if (scale_ != 0.0f) t.SetLocalScale(t.localScale() / scale_ * scale);
  offset_ = offset;
  scale_ = scale;
}

void Animator::OnEnable() {
  offset_ = glm::vec3(0.0f);
  scale_ = 1.0f;
}

void Animator::OnDisable() {
  // Switched off: the object goes back to rest at once.
  Apply(glm::vec3(0.0f), 1.0f);
  for (auto& p : motions_) p.weight = p.phase = 0.0f;
}

void Animator::Update() {
  const float dt = gameObject().world().time.deltaTime;
  glm::vec3 offset(0.0f);
  float scale = 1.0f;
  for (auto& p : motions_) {
    const bool on = GetBool(p.motion.parameter);
    // Fade in and out over a quarter cycle so a motion never jumps.
    const float fade = p.motion.period > 0.0f ? dt / (0.25f * p.motion.period) : 1.0f;
    p.weight = std::clamp(p.weight + (on ? fade : -fade), 0.0f, 1.0f);
    if (p.weight <= 0.0f) {
      p.phase = 0.0f;
      continue;
    }
    if (p.motion.period > 0.0f) p.phase = std::fmod(p.phase + dt / p.motion.period, 1.0f);
    const float s = std::sin(p.phase * std::numbers::pi_v<float>);  // 0 -> 1 -> 0 over a cycle
    if (p.motion.kind == Motion::Jump)
      offset.y += p.weight * p.motion.amplitude * s;
    else
      scale *= 1.0f + p.weight * p.motion.amplitude * s * s;
  }
  Apply(offset, scale);
}

}  // namespace wh
