// The 2D layer of one frame as vertices in canvas units, grouped into as few draws as the
// painter's order allows.
//
// Shapes are drawn in submission order. One draw samples up to kUiTextureSlots textures, each
// vertex naming its slot, so a HUD of many small images and texts (each text is its own
// texture) costs a handful of draws without an atlas. A new draw starts only when a shape needs
// a texture the current draw has no slot left for; untextured shapes join any draw.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace wh {

inline constexpr std::uint32_t kUiTextureSlots = 8;  // the UI shader's sampler count

struct UiVertex {
  glm::vec2 position;  // canvas units, origin at the centre, y up
  glm::vec2 uv;
  std::uint32_t colour;  // RGBA8, straight alpha, red in the low byte
  glm::vec4 clip;        // min x, min y, max x, max y in canvas units
  float slot;            // texture slot of the draw, or -1 for plain colour
};

struct UiDraw {
  std::array<std::uint32_t, kUiTextureSlots> textures{};  // texture ids by slot
  std::uint32_t textureCount = 0;
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

class UiBatch {
 public:
  void Clear();
  // How many textures one draw may sample, 1 to kUiTextureSlots (the UI program's sampler
  // count); kept across Clear.
  void SetTextureSlots(std::uint32_t slots);
  std::uint32_t textureSlots() const { return slots_; }
  // Turns the shapes added from now on by `degrees` (counter-clockwise) about `pivot`, in canvas
  // units; 0 stops turning. Clips stay upright: they belong to the scroll views around a shape.
  void SetTurn(const glm::vec2& pivot, float degrees);
  void Quad(const Rect& rect, std::uint32_t texture, const Rect& uv, const glm::vec4& colour,
            const Rect* clip);
  // The part of the rectangle swept by a ray from its centre turning `fill` of a full turn
  // (0..1), starting towards `origin`. Angles are measured in the rectangle's own 0..1 space,
  // so a wide rectangle fills by the same proportions as a square.
  void RadialFill(const Rect& rect, std::uint32_t texture, const Rect& uv, const glm::vec4& colour,
                  float fill, FillOrigin origin, bool clockwise, const Rect* clip);
  // The first `amount` (0..1) of the rectangle from its left (bottom when vertical) edge, or from
  // the right (top) edge when `reversed`; the UVs are cut in proportion so the image is not squashed.
  void LinearFill(const Rect& rect, std::uint32_t texture, const Rect& uv, const glm::vec4& colour,
                  float amount, bool vertical, bool reversed, const Rect* clip);

  bool empty() const { return indices_.empty(); }
  const std::vector<UiVertex>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  const std::vector<UiDraw>& draws() const { return draws_; }

  static std::uint32_t PackColour(const glm::vec4& colour);

 private:
  // Checks what every shape needs (visible, inside its clip) and finds its draw.
  bool Begin(const Rect& rect, std::uint32_t texture, const glm::vec4& colour, const Rect* clip);
  void Add(const glm::vec2& p, const glm::vec2& uv);
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);

  std::vector<UiVertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<UiDraw> draws_;
  std::uint32_t slots_ = kUiTextureSlots;
  // The shape being built.
  std::uint32_t colour_ = 0;
  glm::vec4 clip_{0.0f};
  float slot_ = -1.0f;
  bool turned_ = false;
  glm::vec2 turnPivot_{0.0f};
  glm::vec2 turnCosSin_{1.0f, 0.0f};
};

}  // namespace wh
