/*
 * Builds the panel and joins its controller to the animated icon. The controller knows nothing of
 * the icon's class: it calls two functions set here, startIconLoop after the slide in and
 * resetIcon after the slide out. Both look the icon up through RateUsIconAnimate::instance when
 * they run, and do nothing if it is missing.
 */
#include "game/screens/RateUsScreen.h"

#include "game/content/GameSprites.h"
#include "game/content/RatingPainter.h"
#include "game/scenes/SceneKit.h"
#include "game/screens/RateUsIconAnimate.h"
#include "game/screens/MenuLinkButton.h"
#include "game/screens/RateUsScreenController.h"
#include "game/ui/BackAction.h"
#include "game/ui/ClickBinding.h"

using namespace kit;

namespace {
constexpr glm::vec2 kCardSize{820.0f, 900.0f};
constexpr glm::vec2 kIconPos{0.0f, 210.0f};
constexpr float kIconSize = 200.0f;
constexpr glm::vec2 kMessagePos{0.0f, 20.0f}, kMessageSize{700.0f, 160.0f};
constexpr glm::vec2 kRatePos{0.0f, -160.0f}, kBackPos{0.0f, -320.0f}, kButtonSize{520.0f, 130.0f};
constexpr int kIconPixels = 128;

// Painted once per process, when the panel first shows the icon (most sessions never open it);
// every menu shares the frames.
const FrameList& IconFrames() {
  // A function-local static is built on the first call and kept until the process ends. The frame
  // count is passed separately because the pictures are not painted yet at that point.
  static const FrameList frames =
      FrameRun::PaintedWhenDrawn(RatingPainter::kFillFrames + RatingPainter::kGlintFrames, kIconPixels,
                                 kIconPixels, "rateus", [] { return RatingPainter::Frames(kIconPixels); });
  return frames;
}
}  // namespace

RateUsScreenController* BuildRateUsScreen(wh::World& w, wh::GameObject* canvas, const kit::Sprites& art,
                                          const std::string& link) {
  wh::GameObject* card = nullptr;
  auto* c = PopupPanel<RateUsScreenController>(w, canvas, art, "RateUs", "RATE US", kCardSize, &card);
  wh::GameObject* iconObject = Ui(w, card, "RateUsIcon", kIconPos, {kIconSize, kIconSize});
  auto* iconImage = AddImage(iconObject, IconFrames().front());
  // The icon is only a picture, so it should not catch presses.
  iconImage->raycastTarget = false;
  auto* icon = iconObject->AddComponent<RateUsIconAnimate>();
  icon->mainImage = iconImage->ref<wh::UiImage>();
  // The loop needs its frames before it starts: AnimateIcon ends at once on an empty list.
  icon->icons = IconFrames();
  // The loop runs while the panel is in, and the icon shows its first frame when it is gone.
  c->startIconLoop = [](RateUsScreenController& panel) {
    if (RateUsIconAnimate* i = RateUsIconAnimate::instance) panel.StartCoroutine(i->AnimateIcon());
  };
  c->resetIcon = [] {
    RateUsIconAnimate* i = RateUsIconAnimate::instance;
    // The empty test guards front(), which needs at least one frame.
    if (i && i->mainImage && !i->icons.empty()) i->mainImage->sprite = i->icons.front();
  };
  CardMessage(w, card, "Enjoying Wordheap? Tell us with a rating", kMessagePos, kMessageSize);
  BindLink(*TextButton(w, card, "Rate", "RATE", kRatePos, kButtonSize, art.buttonGreen), *c,
           &RateUsScreenController::OpenUrl, link);
  wh::Button* back = TextButton(w, card, "Back", "BACK", kBackPos, kButtonSize, art.buttonBlue);
  BindClick(*back, *c, &RateUsScreenController::OnBtnClick);
  c->gameObject().AddComponent<BackAction>()->button = back->ref<wh::Button>();
  return c;
}
