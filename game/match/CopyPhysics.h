// The two physics switches the match flips on copies: kinematic or dynamic, collider on or off.
#pragma once
#include "engine/core/GameObject.h"

void SetCopyKinematic(wh::GameObject& copy, bool kinematic);
void SetCopyColliderEnabled(wh::GameObject& copy, bool enabled);
bool CopyColliderEnabled(const wh::GameObject& copy);
bool CopyKinematic(const wh::GameObject& copy);
