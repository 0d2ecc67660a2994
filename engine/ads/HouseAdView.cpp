/*
 * Builds the banner and the two full-screen ads as UI objects and updates their texts. Each is
 * built the first time it is shown and then switched on and off, under one shared root canvas.
 * Clicks leave through the callbacks the owner sets, and the rules about waiting and rewards stay
 * with that owner. The wait setters do nothing until their ad has been built, so the show call has
 * to come first.
 */
#include "engine/ads/HouseAdView.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace wh {
namespace {

// Above every scene's canvas and above the store's notice.
constexpr int kAdSortOrder = 2000;
// A phone banner's shape, kept low so that it covers as little of the match's bottom bar as it can.
constexpr glm::vec2 kBannerSize{760.0f, 92.0f};
constexpr float kBannerBottomGap = 0.0f;

GameObject* MakeRect(World& w, GameObject* parent, const std::string& name, glm::vec2 pos, glm::vec2 size) {
  GameObject* o = w.CreateObject(name, parent);
  auto* rt = o->AddComponent<RectTransform>();
  rt->sizeDelta = size;
  rt->SetAnchoredPosition(pos);
  return o;
}

// With catches false the image takes no taps, so the banner does not block the controls beneath
// it.
UiImage* Fill(GameObject* o, glm::vec4 colour, bool catches = true) {
  auto* img = o->AddComponent<UiImage>();
  img->color = colour;
  img->raycastTarget = catches;
  return img;
}

Text* Words(World& w, GameObject* parent, const std::string& name, const std::string& text, glm::vec2 pos,
            glm::vec2 size, int fontSize, glm::vec4 colour) {
  GameObject* o = MakeRect(w, parent, name, pos, size);
  auto* t = o->AddComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = colour;
  t->bold = true;
  // A label must not take the tap meant for the button it lies on.
  t->raycastTarget = false;
  return t;
}

// Rounds up so that the countdown does not show 0 while time is left: 2.1 gives "3" and 0.05 gives
// "1".
std::string WholeSeconds(float s) {
  return std::to_string(static_cast<int>(std::ceil(s)));
}

}  // namespace

GameObject* HouseAdView::Root() {
  if (root_) return root_.get();
  GameObject* root = world_.CreateObject("AdNetwork");
  root->AddComponent<Canvas>()->sortOrder = kAdSortOrder;
  root->AddComponent<RectTransform>()->sizeDelta = Canvas::kReferenceSize;
  // Keeps the ads in place when the game changes scenes.
  root->DontDestroyOnLoad();
  root_ = root->ref();
  return root;
}

void HouseAdView::ShowBanner() {
  if (!banner_) {
    GameObject* b = MakeRect(world_, Root(), "Banner", {0.0f, 0.0f}, kBannerSize);
    auto* rt = b->GetComponent<RectTransform>();
    // Anchor and pivot both move to the bottom middle, so the position is set again afterwards and
    // now measures from the canvas's lower edge to the banner's.
    rt->SetAnchor({0.5f, 0.0f});
    rt->pivot = {0.5f, 0.0f};
    rt->SetAnchoredPosition({0.0f, kBannerBottomGap});
    Fill(b, {0.13f, 0.11f, 0.22f, 0.92f}, false);
    // Measured from the banner's middle, the tag spans -365 to -285 and the text -275 to 365. That
    // leaves 15 units at each end of the 760 and 10 between the two.
    GameObject* tag = MakeRect(world_, b, "Tag", {-325.0f, 0.0f}, {80.0f, 50.0f});
    Fill(tag, {1.0f, 0.78f, 0.2f, 1.0f}, false);
    Words(world_, tag, "Text", "AD", {0.0f, 0.0f}, {80.0f, 50.0f}, 30, {0.13f, 0.11f, 0.22f, 1.0f});
    Words(world_, b, "Text", "Wordheap - a new word every level!", {45.0f, 0.0f}, {640.0f, 86.0f}, 34,
          {1.0f, 1.0f, 1.0f, 1.0f});
    banner_ = b->ref();
  }
  banner_->SetActive(true);
}

bool HouseAdView::bannerShown() const {
  return banner_ && banner_->activeInHierarchy();
}

// Returns the ad inactive, so the caller can finish it before showing it. The object names used
// here are also the lookup paths in the show methods; renaming one means changing both.
GameObject* HouseAdView::FullScreen(const std::string& name, const std::string& title,
                                    const std::string& body, const std::function<void()>* onClose) {
  GameObject* root = MakeRect(world_, Root(), name, {0.0f, 0.0f}, Canvas::kReferenceSize);
  // Oversized so that it covers the letterbox bars too and every tap lands on the ad.
  GameObject* back = MakeRect(world_, root, "Backdrop", {0.0f, 0.0f}, {2400.0f, 3200.0f});
  Fill(back, {0.07f, 0.05f, 0.14f, 0.97f});
  GameObject* card = MakeRect(world_, root, "Card", {0.0f, 80.0f}, {900.0f, 900.0f});
  // Taps on the card fall through to the backdrop, which catches them.
  Fill(card, {0.98f, 0.76f, 0.22f, 1.0f}, false);
  Words(world_, card, "Title", title, {0.0f, 300.0f}, {860.0f, 140.0f}, 84, {0.2f, 0.1f, 0.3f, 1.0f});
  Words(world_, card, "Body", body, {0.0f, 60.0f}, {860.0f, 220.0f}, 48, {0.2f, 0.1f, 0.3f, 1.0f});
  // The card reaches down to y = -370 and the button spans -635 to -485, so it sits clear below
  // the card.
  GameObject* close = MakeRect(world_, root, "Close", {0.0f, -560.0f}, {560.0f, 150.0f});
  Fill(close, {0.35f, 0.72f, 0.32f, 1.0f});
  auto* button = close->AddComponent<Button>();
  // Holds a pointer to the view's own callback member, so the callback is read at click time and
  // may be set after the ad is built. The view must therefore not move while the button exists.
  button->onClick.AddListener([onClose] {
    // Calling an empty std::function throws, so a click with no callback set is ignored.
    if (*onClose) (*onClose)();
  });
  Words(world_, close, "Label", "Close", {0.0f, 0.0f}, {540.0f, 140.0f}, 56, {1.0f, 1.0f, 1.0f, 1.0f});
  root->SetActive(false);
  return root;
}

void HouseAdView::ShowInterstitial() {
  if (!interstitial_) {
    GameObject* o =
        FullScreen("Interstitial", "WORDHEAP", "Spell the word, clear the heap.\nNew levels every week!",
                   &onCloseInterstitial);
    interstitial_ = o->ref();
    // The ad is still inactive at this point, so the lookup has to find inactive objects as well.
    GameObject* close = world_.FindByPath("AdNetwork/Interstitial/Close");
    interstitialButton_ = close->GetComponent<Button>()->ref<Button>();
    interstitialClose_ =
        world_.FindByPath("AdNetwork/Interstitial/Close/Label")->GetComponent<Text>()->ref<Text>();
  }
  interstitial_->SetActive(true);
}

void HouseAdView::ShowRewarded() {
  if (!rewarded_) {
    GameObject* o =
        FullScreen("Rewarded", "REWARDED AD", "Watch to the end to earn your reward.", &onCloseRewarded);
    rewarded_ = o->ref();
    // The countdown is added to the ad's root after the card, and lies over the card's lower part.
    rewardedCountdown_ =
        Words(world_, o, "Countdown", "", {0.0f, -220.0f}, {860.0f, 140.0f}, 72, {0.2f, 0.1f, 0.3f, 1.0f})
            ->ref<Text>();
    rewardedClose_ = world_.FindByPath("AdNetwork/Rewarded/Close/Label")->GetComponent<Text>()->ref<Text>();
  }
  rewarded_->SetActive(true);
}

// Hides whichever ad is up without being told which; the banner is left as it is.
void HouseAdView::HideFullScreen() {
  if (interstitial_) interstitial_->SetActive(false);
  if (rewarded_) rewarded_->SetActive(false);
}

void HouseAdView::SetInterstitialWait(float seconds) {
  if (!interstitialButton_ || !interstitialClose_) return;
  // The button stays dead until the wait is over; at 2.4 seconds its label reads "Close in 3".
  interstitialButton_->interactable = seconds <= 0.0f;
  interstitialClose_->text = seconds <= 0.0f ? "Close" : "Close in " + WholeSeconds(seconds);
}

// The button is never disabled here, since the player may leave early. At 3.2 seconds the texts
// are "Reward in 4 s" and "Skip"; at 0, with the default label, "Reward earned: Pencils" and
// "Collect".
void HouseAdView::SetRewardedWait(float seconds, const std::string& label) {
  if (!rewardedCountdown_ || !rewardedClose_) return;
  rewardedCountdown_->text =
      seconds <= 0.0f ? "Reward earned: " + label : "Reward in " + WholeSeconds(seconds) + " s";
  rewardedClose_->text = seconds <= 0.0f ? "Collect" : "Skip";
}

}  // namespace wh
