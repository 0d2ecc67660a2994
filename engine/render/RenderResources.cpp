/*
 * Owns meshes, textures and render targets in three growing tables and hands out ids into them.
 * Adding appends, and the id is the size after the push, so the first is 1 and lives in slot 0.
 * Destroying empties a slot but keeps the table's length, so the other ids stay valid. A target
 * and its colour texture sit in different tables but are destroyed together.
 */
#include "engine/render/RenderResources.h"

namespace wh {

const RenderResources::TargetSlot& RenderResources::Find(const std::vector<TargetSlot>& table,
                                                         std::uint32_t id) {
  static const TargetSlot kNone{};
  return id >= 1 && id <= table.size() ? table[id - 1] : kNone;
}

void RenderResources::Init() {
  const std::uint8_t white[4] = {255, 255, 255, 255};
  white_ = std::make_unique<Texture>();
  white_->Create(1, 1, white, TextureOptions{.linear = false});
}

void RenderResources::Clear() {
  targets_.clear();
  meshes_.clear();
  textures_.clear();
  white_.reset();
}

MeshHandle RenderResources::AddMesh(std::unique_ptr<GpuMesh> mesh) {
  meshes_.push_back(std::move(mesh));
  return MeshHandle{static_cast<std::uint32_t>(meshes_.size())};
}

TextureHandle RenderResources::AddTexture(std::unique_ptr<Texture> texture) {
  textures_.push_back(std::move(texture));
  return TextureHandle{static_cast<std::uint32_t>(textures_.size())};
}

RenderTargetHandle RenderResources::AddTarget(std::unique_ptr<RenderTarget> target, TextureHandle colour) {
  targets_.push_back({std::move(target), colour});
  return RenderTargetHandle{static_cast<std::uint32_t>(targets_.size())};
}

TextureHandle RenderResources::targetTexture(std::uint32_t id) const {
  const TargetSlot& slot = Find(targets_, id);
  // An emptied slot still remembers its colour handle, so the target pointer decides whether that
  // handle is given out.
  return slot.target ? slot.colour : TextureHandle{};
}

GLuint RenderResources::textureOrWhite(std::uint32_t id) const {
  const Texture* t = texture(id);
  return t ? t->id() : white_->id();
}

bool RenderResources::DestroyMesh(std::uint32_t id) {
  if (!mesh(id)) return false;
  meshes_[id - 1].reset();
  return true;
}

bool RenderResources::IsTargetColour(std::uint32_t id) const {
  for (const TargetSlot& slot : targets_) {
    if (slot.target && slot.colour.id == id) return true;
  }
  return false;
}

bool RenderResources::DestroyTexture(std::uint32_t id) {
  // Freeing a live target's colour here would leave its framebuffer without its attachment;
  // DestroyTarget frees both.
  if (!texture(id) || IsTargetColour(id)) return false;
  textures_[id - 1].reset();
  return true;
}

bool RenderResources::DestroyTarget(std::uint32_t id) {
  const TargetSlot& slot = Find(targets_, id);
  if (!slot.target) return false;
  const std::uint32_t colour = slot.colour.id;
  // The framebuffer goes before the texture that is attached to it.
  targets_[id - 1].target.reset();
  textures_[colour - 1].reset();
  return true;
}

}  // namespace wh
