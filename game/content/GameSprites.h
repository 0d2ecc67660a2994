// The UI sprites the screens use. The game draws them once into its content (GameContent), and
// every scene builder reads them from there.
#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/render/Image.h"
#include "engine/ui/Sprite.h"

namespace kit {

struct Sprites {
  std::shared_ptr<const wh::Sprite> panel, bar, chip;
  std::shared_ptr<const wh::Sprite> buttonGreen, buttonOrange, buttonBlue, buttonPurple;
  std::shared_ptr<const wh::Sprite> star, coin, circle, ring, track, fill, white;
  std::shared_ptr<const wh::Sprite> pencil, eraser, clock, shuffle, pause, help;
  // A small prize wheel, for the controls that open the wheel.
  std::shared_ptr<const wh::Sprite> wheelIcon;
};
std::shared_ptr<const Sprites> MakeGameSprites();

// Takes the image's pixels: a painted picture handed over as a temporary is moved, not copied,
// so a start-up that paints megabytes of frames never holds them twice.
std::shared_ptr<const wh::Sprite> ToSprite(wh::Image image, const std::string& name,
                                           glm::vec4 border = glm::vec4(0.0f));
// A flat-coloured tile image for 3D slot tiles and the like.
std::shared_ptr<const wh::Image> SlotTexture();

}  // namespace kit
