// Building blocks for the scene builders: UI objects with rectangles, images, labels and
// buttons in the game's look.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/World.h"
#include "engine/render/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/content/GameSprites.h"
#include "game/content/Palette.h"

namespace kit {

// A UI object under `parent`, its pivot at `pos` from the parent's centre, `size` units.
wh::GameObject* Ui(wh::World& w, wh::GameObject* parent, const std::string& name, glm::vec2 pos, glm::vec2 size);
wh::UiImage* AddImage(wh::GameObject* o, std::shared_ptr<const wh::Sprite> sprite, glm::vec4 colour = kWhite,
                    bool sliced = false);
wh::Text* Label(wh::World& w, wh::GameObject* parent, const std::string& name, const std::string& text,
                glm::vec2 pos, glm::vec2 size, int fontSize, glm::vec4 colour = kWhite, bool bold = true,
                wh::TextAnchor align = wh::TextAnchor::MiddleCenter);
// A button with a label. The game's screens bind it to their controller afterwards (see
// game/ui/ClickBinding.h); a plain handler gets the button's editor-set name text.
wh::Button* TextButton(wh::World& w, wh::GameObject* parent, const std::string& name, const std::string& label,
                       glm::vec2 pos, glm::vec2 size, std::shared_ptr<const wh::Sprite> sprite,
                       std::function<void(const std::string&)> handler = {});
// A round icon button.
wh::Button* IconButton(wh::World& w, wh::GameObject* parent, const std::string& name, glm::vec2 pos, float size,
                       std::shared_ptr<const wh::Sprite> icon, std::function<void(const std::string&)> handler = {});
// A pop-up card's message text, in the cards' ink and size.
wh::Text* CardMessage(wh::World& w, wh::GameObject* card, const std::string& text, glm::vec2 pos, glm::vec2 size);
// A pop-up panel's frame: a dimmed full-screen backdrop that catches taps and a card with a
// title. Returns the panel root (resting at local x 2000, still active); `card` receives the
// card object.
wh::GameObject* PopupFrame(wh::World& w, wh::GameObject* parent, const Sprites& art, const std::string& name,
                           const std::string& title, glm::vec2 cardSize, wh::GameObject** card);
// A pop-up panel run by `Controller` (a Panel): the frame, its controller, and the panel put
// away until it is shown.
template <class Controller>
Controller* PopupPanel(wh::World& w, wh::GameObject* parent, const Sprites& art, const std::string& name,
                       const std::string& title, glm::vec2 cardSize, wh::GameObject** card) {
  wh::GameObject* root = PopupFrame(w, parent, art, name, title, cardSize, card);
  auto* controller = root->AddComponent<Controller>();
  root->SetActive(false);
  return controller;
}

}  // namespace kit
