// The game's UI sprites drawn in code: panels, buttons, stars, icons, bars, the prize wheel and
// the leaves transition. Every sprite is a CPU Image with straight alpha and a transparent surround; the
// renderer uploads it. Sizes are in pixels; colours are straight RGBA in 0..1.
//
// The look is the casual-game one: soft vertical gradients, a light highlight along the top,
// a darker rim and a small baked-in drop shadow below the shape. Stretchable sprites come with
// their 9-slice insets (corners that must not stretch).
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <vector>

#include "engine/render/Image.h"
#include "game/content/IconKind.h"
#include "game/content/SlicedImage.h"

class SpriteFactory {
 public:
  // Rounded panel filling w x h (shadow included), corner radius and border in pixels.
  static SlicedImage RoundedPanel(int w, int h, float radius, glm::vec4 fill, glm::vec4 border,
                                  float borderWidth);

  // A raised, glossy button face on a darker base. The pressed variant has the same size, is
  // darker and sits lower on its base, so swapping the two reads as a press.
  static SlicedImage Button(int w, int h, glm::vec4 colour, bool pressed = false);

  static wh::Image Circle(int size, glm::vec4 colour);
  static wh::Image Ring(int size, float thickness, glm::vec4 colour);

  // A bevelled star (light facets on the upper left), with a rim and a glint; gold by default.
  static wh::Image Star(int size, glm::vec4 colour = kGold, int points = 5);

  // The recessed track of a progress bar and the glossy fill drawn inside it.
  static SlicedImage ProgressTrack(int w, int h);
  static SlicedImage ProgressFill(int w, int h, glm::vec4 colour);

  // Letter slot / tile-bar slot: a rounded square pressed into the surface.
  static SlicedImage SlotTile(int size, glm::vec4 colour);

  static wh::Image Icon(IconKind kind, int size);

  // The prize wheel: pieces coloured from `colours` in turn, white spokes, a studded rim and a
  // hub. Piece i is centred at i * 360 / pieces degrees, measured clockwise from the top.
  static wh::Image Wheel(int size, int pieces, std::span<const glm::vec4> colours);
  // The pointer that sits over the top of the wheel, tip pointing down.
  static wh::Image WheelPointer(int w, int h);

  // Frames of the full-screen leaves transition. The first half sweeps a band of leaves in from
  // the lower left until the frame is fully covered (opaque); the second half sweeps it away to
  // the upper right until the frame is clear. Same seed, same frames.
  static std::vector<wh::Image> LeavesFrames(int frames, int w = 270, int h = 480, std::uint32_t seed = 7);

  static constexpr glm::vec4 kGold{1.0f, 0.78f, 0.16f, 1.0f};
};
