// A small procedural animator: boolean parameters and an on/off switch drive motions on the
// object (a jump, a pulse). While a motion's parameter is true (and the animator is enabled)
// the motion plays in a loop on game time; when it turns false the motion eases back to rest.
//
//   auto* a = icon->AddComponent<wh::Animator>();
//   a->AddMotion({"jumping", wh::Motion::Jump, 40.0f, 0.6f});
//   a->SetBool("jumping", true);
#pragma once
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"

namespace wh {

struct Motion {
  enum Kind { Jump, Pulse };
  std::string parameter;
  Kind kind = Jump;
  float amplitude = 0.3f;  // jump: height in local units; pulse: extra scale (0.1 = +10%)
  float period = 0.6f;     // seconds per cycle
};

class Animator : public Behaviour<Animator> {
 public:
  static constexpr const char* kTypeName = "Animator";
  static void Describe(TypeBuilder<Animator>& t);

  void AddMotion(Motion m) { motions_.push_back({std::move(m), 0.0f, 0.0f}); }
  void SetBool(const std::string& name, bool value) { parameters_[name] = value; }
  bool GetBool(const std::string& name) const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // The offset and scale factor the motions add this frame (for tests and inspection).
  glm::vec3 offset() const { return offset_; }
  float scaleFactor() const { return scale_; }

 private:
  struct Playing {
    Motion motion;
    float phase;   // 0..1 through the cycle
    float weight;  // 0 at rest .. 1 fully playing
  };
  void Apply(const glm::vec3& offset, float scale);

  std::map<std::string, bool> parameters_;
  std::vector<Playing> motions_;
  glm::vec3 offset_{0.0f};
  float scale_ = 1.0f;
};

}  // namespace wh
