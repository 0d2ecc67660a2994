/*
 * Polls the game manager each frame and turns a change of its `gameOver` flag into one Begin or
 * one End. `cause_` is the whole state: while it is None nothing is animated, otherwise Animate
 * derives the dim, banner, shake and flash from the seconds since Begin. Begin records where the
 * bar rests, and both Animate and End place the bar from that record. The scene objects are
 * optional, and a part whose reference is unset is skipped.
 */
#include "game/ui/LossCue.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/match/GameManager.h"
#include "game/match/TileBar.h"
#include "game/match/Timer.h"

void LossCue::Describe(wh::TypeBuilder<LossCue>& t) {
  t.Field("dim", &LossCue::dim)
      .Field("banner", &LossCue::banner)
      .Field("bannerText", &LossCue::bannerText)
      .Field("popup", &LossCue::popup)
      .Field("popupTitle", &LossCue::popupTitle)
      .Field("popupMessage", &LossCue::popupMessage)
      .ReadOnly("cause", [](LossCue& c) {
        return std::string(c.cause_ == Cause::BarFull   ? "bar full"
                           : c.cause_ == Cause::TimeOut ? "time out"
                                                        : "");
      });
}

// Any cause but TimeOut, None included, gets the full-bar wording here and in the two functions
// below.
const char* LossCue::BannerFor(Cause c) {
  return c == Cause::TimeOut ? "TIME'S UP!" : "BAR FULL!";
}
const char* LossCue::TitleFor(Cause c) {
  return c == Cause::TimeOut ? "OUT OF TIME" : "THE BAR IS FULL";
}
const char* LossCue::MessageFor(Cause c) {
  return c == Cause::TimeOut ? "Get another minute on the\nclock and play on?"
                             : "Put the bar's pieces back\ninto the tray and play on?";
}

void LossCue::Start() {
  if (dim) dim->color = glm::vec4(glm::vec3(dim->color), 0.0f);
  if (banner) banner->SetActive(false);
}

void LossCue::Update() {
  GameManager* gm = GameManager::instance;
  const bool lost = gm && gm->gameOver;
  // Testing `cause_` as well makes Begin run once per loss, so the clock is not restarted and the
  // cause stays as first judged.
  if (lost && cause_ == Cause::None) {
    // A countdown that ran out stops at zero; a full bar stops it with time left.
    const bool timeOut = gm->timer && gm->timer->timeRemaining <= 0.0f;
    Begin(timeOut ? Cause::TimeOut : Cause::BarFull);
  } else if (!lost && cause_ != Cause::None) {
    End();
  }
  if (cause_ != Cause::None) Animate(gameObject().world().time.deltaTime);
}

void LossCue::Begin(Cause c) {
  cause_ = c;
  elapsed_ = 0.0f;
  if (bannerText) bannerText->text = BannerFor(c);
  if (banner) {
    banner->SetActive(true);
    banner->transform().SetLocalScale(0.0f);
  }
  if (popupTitle) popupTitle->text = TitleFor(c);
  if (popupMessage) popupMessage->text = MessageFor(c);
  bar_ = GameManager::instance ? GameManager::instance->targetBar : wh::Ref<wh::GameObject>();
  // Taken before the first shake, since Animate sets absolute positions from it; reading it again
  // mid-shake would let the bar drift.
  if (bar_) barRest_ = bar_->transform().localPosition();
}

void LossCue::End() {
  cause_ = Cause::None;
  if (dim) dim->color = glm::vec4(glm::vec3(dim->color), 0.0f);
  if (banner) banner->SetActive(false);
  if (bar_) {
    bar_->transform().SetLocalPosition(barRest_);
    // Animate overwrote the slot colours, so they are set again through TileBar.
    TileBar::TintFreeSlots(0, bar_);
  }
}

void LossCue::Animate(float dt) {
  elapsed_ += dt;
  const float t = elapsed_;
  // Once the pop-up is up its own backdrop dims the screen.
  const bool popupUp = popup && popup->activeSelf();
  if (dim)
    dim->color = glm::vec4(glm::vec3(dim->color), popupUp ? 0.0f : kDimAlpha * std::min(1.0f, t / kDimIn));
  if (banner && banner->activeSelf()) {
    // A pop: it grows past its size and settles back (an out-back ease over a quarter second).
    const float k = std::min(1.0f, t / 0.25f) - 1.0f;
    // k runs from -1 to 0: the scale is 0 at the start, peaks near 1.1 after about 0.15 s and is
    // exactly 1 from 0.25 s on.
    banner->transform().SetLocalScale(1.0f + 2.70158f * k * k * k + 1.70158f * k * k);
    if (popupUp) banner->SetActive(false);
  }
  if (!bar_) return;
  // The swing fades linearly, so at 0.2 s it is at most 0.06; from 0.4 s on the offset is 0 and
  // the bar sits at its rest position.
  const float shake = t < kShakeTime ? kShakeAmplitude * std::sin(t * 50.0f) * (1.0f - t / kShakeTime) : 0.0f;
  bar_->transform().SetLocalPosition(barRest_ + glm::vec3(shake, 0.0f, 0.0f));
  // Swings between 0 and 1 about twice a second, for as long as the loss stands.
  const float pulse = 0.5f + 0.5f * std::sin(t * kFlashRate);
  for (int i = 0; i < bar_->transform().childCount(); ++i) {
    wh::Transform* tile = bar_->transform().GetChild(i)->Find("Tile");
    if (auto* mr = tile ? tile->gameObject().GetComponent<wh::MeshRenderer>() : nullptr)
      mr->colour = glm::mix(TileBar::kSlotColour, kFlashColour, pulse);
  }
}
