// The two physics switches the match flips on copies: kinematic or dynamic, collider on or off.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/GameObject.h"

void SetCopyKinematic(wh::GameObject& copy, bool kinematic);
void SetCopyColliderEnabled(wh::GameObject& copy, bool enabled);
bool CopyColliderEnabled(const wh::GameObject& copy);
bool CopyKinematic(const wh::GameObject& copy);
// An instant change of momentum. A kinematic copy does not move; a copy whose collider is still
// off keeps the push and moves with it once its collider wakes.
void PushCopy(wh::GameObject& copy, const glm::vec3& impulse);
