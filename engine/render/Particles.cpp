/*
 * Emits, moves and ages particles for one object. Enabling it fires a burst; each Update then
 * advances the live particles, drops the expired ones and adds what the stream owes. Collect turns
 * the survivors into drawable quads without changing them.
 */
#include "engine/render/Particles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace wh {

void ParticleEffect::Describe(TypeBuilder<ParticleEffect>& t) {
  t.Field("burstCount", &ParticleEffect::burstCount)
      .Field("emitRate", &ParticleEffect::emitRate)
      .ReadOnly("liveCount", [](ParticleEffect& p) { return p.liveCount(); });
}

void ParticleEffect::OnEnable() { Emit(burstCount); }

void ParticleEffect::Emit(int n) {
  Random& rnd = gameObject().world().random;
  const glm::vec3 origin = transform().position();
  // A zero direction can't be normalised, so it falls back to straight up.
  const glm::vec3 dir = glm::length(direction) > 0 ? glm::normalize(direction) : glm::vec3(0, 1, 0);
  for (int i = 0; i < n; ++i) {
    // A random unit vector, pulled towards the main direction by (1 - spread).
    const float z = rnd.Range(-1.0f, 1.0f), a = rnd.Range(0.0f, 6.2831853f);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    const glm::vec3 any(r * std::cos(a), r * std::sin(a), z);
    // At spread 0.5 a vector exactly opposite to dir cancels it to zero; the tiny extra term keeps
    // the normalise defined.
    const glm::vec3 d = glm::normalize(glm::mix(dir, any, spread) + 1e-4f * any);
    Live p;
    p.position = origin;
    p.velocity = d * rnd.Range(speedMin, speedMax);
    p.colour = colours.empty() ? glm::vec4(1.0f) : colours[static_cast<size_t>(rnd.Range(0, static_cast<int>(colours.size())))];
    p.age = 0.0f;
    p.life = lifetime * rnd.Range(0.7f, 1.0f);
    p.spin = rnd.Range(0.0f, 360.0f);
    live_.push_back(p);
  }
}

void ParticleEffect::Update() {
  const float dt = gameObject().world().time.deltaTime;
  for (auto& p : live_) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    p.spin += 90.0f * dt;
  }
  live_.erase(std::remove_if(live_.begin(), live_.end(), [](const Live& p) { return p.age >= p.life; }),
              live_.end());
  if (emitRate > 0.0f) {
    // Fractions of a particle carry over: 50 per second at 1/60 s owes 0.83, so none now, then
    // 1.67 next frame, which emits one and keeps 0.67.
    emitDebt_ += emitRate * dt;
    const int n = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(n);
    Emit(n);
  }
}

void ParticleEffect::Collect(std::vector<Particle>& out) const {
  for (const auto& p : live_) {
    const float k = std::clamp(p.age / p.life, 0.0f, 1.0f);
    Particle q;
    q.position = p.position;
    q.size = sizeStart + (sizeEnd - sizeStart) * k;
    q.colour = p.colour;
    // The fade is slow at first: halfway through its life a particle keeps 0.75 of its alpha.
    q.colour.a *= 1.0f - k * k;
    q.rotation = p.spin;
    out.push_back(q);
  }
}

}  // namespace wh
