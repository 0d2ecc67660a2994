// Engine systems (physics, input, tweens, storage, audio...) hook into the frame here, so the
// core does not depend on them. The world calls them in the order they were added.
#pragma once

namespace wh {

class World;

class System {
 public:
  virtual ~System() = default;
  virtual void FixedStep(World&, float /*dt*/) {}  // at the fixed physics step, game time
  virtual void PreUpdate(World&) {}                // input is dispatched here, before ticks
  virtual void PostUpdate(World&) {}               // after ticks and routines (tweens)
  virtual void EndOfFrame(World&) {}               // after destroys and scene loads (commits)
  virtual void SceneUnloading(World&) {}           // the old scene is about to go
  virtual void SceneLoaded(World&) {}              // the new scene has been built
};

}  // namespace wh
