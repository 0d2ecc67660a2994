/*
 * Passes a tapped shape to the demo's controller, if the world has one.
 */
#include "examples/demo/DemoShape.h"

#include "engine/core/World.h"
#include "examples/demo/DemoController.h"

void DemoShape::OnTap() {
  if (auto* c = gameObject().world().FindComponent<DemoController>()) c->Send(gameObject());
}
