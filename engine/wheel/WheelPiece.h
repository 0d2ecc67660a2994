// One piece of a prize wheel: what it shows, what it pays and how likely it is to come up.
#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/ui/Sprite.h"

namespace wh {

struct WheelPiece {
  std::shared_ptr<const Sprite> icon;
  std::string label;
  int amount = 0;
  float chance = 0.0f;  // a weight, not a probability: the wheel divides by the total
  int index = 0;        // position on the wheel from 0, clockwise from the pointer; set by the wheel
  glm::vec4 colour{1.0f};
};

}  // namespace wh
