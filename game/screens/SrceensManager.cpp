#include "game/screens/SrceensManager.h"

#include "engine/core/World.h"

SrceensManager* SrceensManager::instance = nullptr;

void SrceensManager::Describe(wh::TypeBuilder<SrceensManager>& t) {
  t.Static("instance", &SrceensManager::instance)
      .Field("Success", &SrceensManager::Success)
      .Field("Failed", &SrceensManager::Failed);
}

void SrceensManager::Start() {
  if (!instance) {
    instance = this;
    return;
  }
  // A second one removes the recorded one and leaves the place empty.
  if (instance != this) gameObject().world().Destroy(instance);
  instance = nullptr;
}

void SrceensManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}
