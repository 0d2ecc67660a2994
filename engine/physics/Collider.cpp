#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"

namespace wh {

Collider::~Collider() {
  // OnDisable has always run before a component is deleted; this only guards against a body
  // outliving its collider if that ever changes.
  if (system_ && body_.valid()) system_->Detach(*this, false);
}

void Collider::ColliderEnabled() {
  Component& self = component();
  PhysicsSystem* sys = PhysicsSystem::Of(self.gameObject().world());
  if (!sys) {
    Log("physics: " + self.Type().name + " on '" + self.gameObject().Path() +
        "' is in a world without a physics system; add one before building the scene");
    return;
  }
  sys->Attach(*this);
}

void Collider::ColliderDisabled() {
  if (system_ && body_.valid()) system_->Detach(*this);
}

void Collider::Refresh() {
  if (system_ && body_.valid()) system_->Rebuild(*this);
}

}  // namespace wh
