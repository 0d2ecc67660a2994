/*
 * Registers `speed` by name; the turning itself is done in Update.
 */
#include "game/ui/RotatingLight.h"

void RotatingLight::Describe(wh::TypeBuilder<RotatingLight>& t) {
  t.Field("speed", &RotatingLight::speed);
}
