// Small helpers the game's components use on UI objects (texts, images, anchors), so the rules
// read as the rules and not as toolkit plumbing.
#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"

namespace wh {
class Text;
class UiImage;
struct Sprite;
}  // namespace wh

void SetLabel(const wh::Ref<wh::Text>& text, const std::string& value);
std::string LabelOf(const wh::Ref<wh::Text>& text);
// A new UI object with an image of `sprite`, `w` x `h` units, under no parent yet.
wh::GameObject* MakeImageObject(wh::World& world, const std::string& name,
                                std::shared_ptr<const wh::Sprite> sprite, float w, float h);
void SetAnchors(wh::GameObject& ui, const glm::vec2& min, const glm::vec2& max);
// Activates `panel` and makes it the last child of its parent, so it draws over its siblings.
void MoveToFront(wh::GameObject& panel);
// Makes a click on `opener` (given a scaling button if it has none) bring `panel` to the front.
// The button keeps only a handle to the panel, so a click after the panel has gone does nothing.
void BindOpener(wh::GameObject& opener, wh::GameObject& panel);
std::string TwoDigits(int v);
// The canvas point of a UI object's pivot (its position in the canvas).
glm::vec2 CanvasPosition(wh::GameObject& ui);
// Moves a UI object so its pivot travels to `target`'s pivot over `duration` s of game time.
void TweenUiTo(wh::GameObject& ui, wh::GameObject& target, float duration);
