/*
 * Makes the pieces that screens are assembled from: rectangles, images, labels, buttons and pop-up
 * frames. Ui creates the object and its rectangle, AddImage puts a picture on an object that
 * exists already, and Label, the two button helpers and PopupFrame combine these. A change to Ui
 * or AddImage therefore reaches every button and pop-up built here. Nothing is remembered between
 * calls, and callers adjust the returned component or object when a default does not suit them.
 */
#include "game/scenes/SceneKit.h"

#include "game/ui/ButtonPressed.h"

namespace kit {

wh::GameObject* Ui(wh::World& w, wh::GameObject* parent, const std::string& name, glm::vec2 pos, glm::vec2 size) {
  wh::GameObject* o = w.CreateObject(name, parent);
  // Only size and position are set, so placement from the parent's centre rests on RectTransform's
  // default anchors and pivot.
  auto* rt = o->AddComponent<wh::RectTransform>();
  rt->sizeDelta = size;
  rt->SetAnchoredPosition(pos);
  return o;
}

wh::UiImage* AddImage(wh::GameObject* o, std::shared_ptr<const wh::Sprite> sprite, glm::vec4 colour,
                      bool sliced) {
  auto* img = o->AddComponent<wh::UiImage>();
  img->sprite = std::move(sprite);
  img->color = colour;
  img->type = sliced ? wh::ImageType::Sliced : wh::ImageType::Simple;
  // A sliced image fills its whole rectangle, while a simple one keeps its proportions inside it.
  // A caller that wants an unsliced image stretched has to clear this afterwards, as BuildComboBar
  // does for its fill.
  img->preserveAspect = !sliced;
  return img;
}

namespace {
// Every button grows under the finger (ButtonPressed); the button's own press look adds nothing.
void AddPressLook(wh::GameObject* o, wh::Button* b) {
  b->transition = wh::ButtonTransition::Scale;
  b->pressedScale = 1.0f;
  o->AddComponent<ButtonPressed>();
}
}  // namespace

// The outline depends on the sum of red, green and blue, with alpha left out. White gives 3.0 and
// the start title's gold gives 1.0 + 0.86 + 0.25 = 2.11, so both get the edge; a sum of exactly
// 2.0 does not.
wh::Text* Label(wh::World& w, wh::GameObject* parent, const std::string& name, const std::string& text,
                glm::vec2 pos, glm::vec2 size, int fontSize, glm::vec4 colour, bool bold,
                wh::TextAnchor align) {
  wh::GameObject* o = Ui(w, parent, name, pos, size);
  auto* t = o->AddComponent<wh::Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = colour;
  t->bold = bold;
  t->alignment = align;
  // Light text gets a dark edge so it reads over the 3D scene.
  t->outline = colour.r + colour.g + colour.b > 2.0f;
  return t;
}

wh::Button* TextButton(wh::World& w, wh::GameObject* parent, const std::string& name,
                       const std::string& label, glm::vec2 pos, glm::vec2 size,
                       std::shared_ptr<const wh::Sprite> sprite,
                       std::function<void(const std::string&)> handler) {
  wh::GameObject* o = Ui(w, parent, name, pos, size);
  AddImage(o, std::move(sprite), kWhite, true);
  auto* b = o->AddComponent<wh::Button>();
  AddPressLook(o, b);
  // An empty handler adds no listener, which leaves the click to be bound later, as
  // BuildStartScene does with BindClick.
  if (handler) b->onClick.AddListener(std::move(handler), name);
  // The font size follows the button's height and is cut to a whole number: a height of 190 gives
  // 79.8, so 79.
  Label(w, o, "Label", label, {0.0f, 4.0f}, size, static_cast<int>(size.y * 0.42f), kWhite, true);
  return b;
}

wh::Button* IconButton(wh::World& w, wh::GameObject* parent, const std::string& name, glm::vec2 pos,
                       float size, std::shared_ptr<const wh::Sprite> icon,
                       std::function<void(const std::string&)> handler) {
  wh::GameObject* o = Ui(w, parent, name, pos, {size, size});
  AddImage(o, std::move(icon));
  auto* b = o->AddComponent<wh::Button>();
  AddPressLook(o, b);
  if (handler) b->onClick.AddListener(std::move(handler), name);
  return b;
}

wh::Text* CardMessage(wh::World& w, wh::GameObject* card, const std::string& text, glm::vec2 pos,
                      glm::vec2 size) {
  constexpr int kMessageFont = 44;
  return Label(w, card, "Message", text, pos, size, kMessageFont, kInk);
}

wh::GameObject* PopupFrame(wh::World& w, wh::GameObject* parent, const Sprites& art, const std::string& name,
                           const std::string& title, glm::vec2 cardSize, wh::GameObject** card) {
  // With centred pivots and a parent 1080 wide, the parent ends at x 540, while the 1400 wide
  // backdrop starts at 2000 - 700 = 1300. The resting panel thus lies wholly to the side.
  wh::GameObject* root = Ui(w, parent, name, {2000.0f, 0.0f}, {1080.0f, 1920.0f});
  // The backdrop darkens the match and keeps taps from reaching what lies behind.
  wh::GameObject* dim = Ui(w, root, "Backdrop", {0.0f, 0.0f}, {1400.0f, 2200.0f});
  // Asking for a sliced image also turns preserveAspect off, so the backdrop covers its full
  // rectangle whatever the sprite's shape.
  AddImage(dim, art.white, {0.08f, 0.04f, 0.16f, 0.55f}, true);
  wh::GameObject* c = Ui(w, root, "Card", {0.0f, 0.0f}, cardSize);
  AddImage(c, art.panel, kWhite, true);
  // The ribbon straddles the card's top edge: on a card 1000 high its centre is at 490 and it
  // spans 425 to 555, so 55 units stick out above 500.
  wh::GameObject* ribbon =
      Ui(w, c, "Ribbon", {0.0f, cardSize.y * 0.5f - 10.0f}, {cardSize.x * 0.78f, 130.0f});
  AddImage(ribbon, art.buttonPurple, kWhite, true);
  wh::Text* heading = Label(w, ribbon, "Title", title, {0.0f, 6.0f}, {cardSize.x * 0.70f, 110.0f}, 62, kWhite, true);
  // A title stays on one line and shrinks to its ribbon.
  heading->wrap = false;
  heading->bestFit = true;
  heading->minFontSize = 28;
  // Null is accepted from callers that have no use for the card.
  if (card) *card = c;
  return root;
}

}  // namespace kit
