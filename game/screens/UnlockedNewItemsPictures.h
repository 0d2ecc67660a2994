// The new-items screen's pictures, made from the item templates themselves: each template's
// mesh is projected in software into a small image (a three-quarter view, flat light, a dark
// rim), so the pictures are the same with a window, headless, and with no GL at all. Pictures
// are kept per mesh and colour for the whole run: every match scene asks for the same sixty.
// A player sees at most six of them at a milestone, so a picture is only named and sized when
// asked for; its pixels are painted when a screen is about to show it (Paint).
#pragma once
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Image.h"

namespace wh {
struct Sprite;
}

class UnlockedNewItemsPictures {
 public:
  static constexpr int kPictureSize = 160;

  // The picture of one template (its MeshRenderer's mesh and colour); null when it draws nothing.
  // Its pixels are not painted yet.
  static std::shared_ptr<const wh::Sprite> Of(const wh::GameObject& itemTemplate);
  // Paints a picture that Of handed out, unless it has its pixels or a texture already (a
  // window's renderer takes the pixels once it has uploaded them). Any other sprite is left alone.
  static void Paint(const wh::Sprite& picture);
  // The pictures of the first `count` templates, in template order: the order in which the
  // level bands bring items in.
  static std::vector<std::shared_ptr<const wh::Sprite>> Of(
      const std::vector<wh::Ref<wh::GameObject>>& templates, size_t count);
  // The projection itself, exposed for tests.
  static wh::Image Render(const wh::GameObject& itemTemplate, int size = kPictureSize);
};
