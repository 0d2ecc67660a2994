/*
 * Registers Animator only; Tween and TweenSystem are not components.
 */
#include "engine/tween/Registration.h"

#include "engine/tween/Animator.h"

namespace wh::tween {

void RegisterTypes() {
  RegisterType<Animator>();
}

}  // namespace wh::tween
