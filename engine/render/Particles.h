// Particle effects placed from templates: a burst that fires once when its object wakes (the
// merge burst), or a stream that emits while it is active (the shuffle's wind). Particles move
// on game time and are drawn as soft camera-facing quads.
#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/RenderTypes.h"

namespace wh {

class ParticleEffect : public Behaviour<ParticleEffect> {
 public:
  static constexpr const char* kTypeName = "ParticleEffect";
  static void Describe(TypeBuilder<ParticleEffect>& t);

  int burstCount = 24;          // particles fired on activation
  float emitRate = 0.0f;        // particles per second while active (0: burst only)
  float lifetime = 0.6f;        // seconds
  float speedMin = 1.5f, speedMax = 3.5f;
  glm::vec3 direction{0.0f, 1.0f, 0.0f};  // main direction of emission
  float spread = 1.0f;          // 0 = along `direction`, 1 = all around
  glm::vec3 gravity{0.0f, -4.0f, 0.0f};
  float sizeStart = 0.18f, sizeEnd = 0.02f;
  std::vector<glm::vec4> colours{{1.0f, 0.85f, 0.3f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}};
  bool additive = true;

  void OnEnable() override;
  void Update() override;

  // What the renderer draws this frame.
  void Collect(std::vector<Particle>& out) const;
  int liveCount() const { return static_cast<int>(live_.size()); }

 private:
  struct Live {
    glm::vec3 position, velocity;
    glm::vec4 colour;
    float age, life, spin;
  };
  void Emit(int n);
  std::vector<Live> live_;
  float emitDebt_ = 0.0f;
};

}  // namespace wh
