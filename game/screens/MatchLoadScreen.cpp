/*
 * Requests the match scene from the scene flow whenever this component is enabled.
 */
#include "game/screens/MatchLoadScreen.h"

#include "engine/core/World.h"
#include "game/screens/SceneFlow.h"

void MatchLoadScreen::OnEnable() {
  SceneFlow::Load(gameObject().world(), SceneFlow::kMatchScene);
}
