// The small decorations: the help icons' shared reset through the dispatcher and their idle
// countdown on game time; the shine's real-time sweep with one wait per pass; the light's turn
// per frame whatever the time scale; the press look with and without an animator, on a locked
// button, and let go when the button is locked mid-press.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiWalk.h"
#include "game/content/GameSprites.h"
#include "game/events/EventDispatcher.h"
#include "game/ui/ButtonPressed.h"
#include "game/ui/JumpingHelpIcon.h"
#include "game/ui/RenderParticlesEffect.h"
#include "game/ui/RotatingLight.h"
#include "engine/render/Camera.h"
#include "engine/ui/RawImage.h"
#include "game/ui/ShineMovement.h"
#include "game/ui/ShineStrip.h"

namespace {
constexpr float kDt = 0.01f;

void Advance(wh::World& w, float seconds) {
  for (int i = 0; i < static_cast<int>(std::lround(seconds / kDt)); ++i) w.Tick(kDt);
}

JumpingHelpIcon* HelpIcon(wh::World& w, const char* name) {
  wh::GameObject* o = w.CreateObject(name);
  o->AddComponent<wh::Animator>();
  return o->AddComponent<JumpingHelpIcon>();
}

bool Jumping(const JumpingHelpIcon& icon) {
  return icon.gameObject().GetComponent<wh::Animator>()->GetBool("jumping");
}
}  // namespace

TEST(HelpIcons, OneTapStopsEveryActiveIconAndRestartsTheirCountdowns) {
  wh::World w;
  JumpingHelpIcon* a = HelpIcon(w, "HelpA");
  JumpingHelpIcon* b = HelpIcon(w, "HelpB");
  JumpingHelpIcon* away = HelpIcon(w, "HelpAway");
  Advance(w, 4.9f);
  EXPECT_FALSE(Jumping(*a));
  Advance(w, 0.2f);
  EXPECT_TRUE(Jumping(*a));
  EXPECT_TRUE(Jumping(*b));
  away->gameObject().SetActive(false);
  EXPECT_EQ(EventDispatcher::Instance()->ListenerCount(EventID::OnJumpingIcon), 2u);

  b->Onclick();
  for (JumpingHelpIcon* i : {a, b}) {
    EXPECT_FALSE(Jumping(*i));
    EXPECT_FLOAT_EQ(i->countdownTimer, JumpingHelpIcon::kIdleTime);
  }
  EXPECT_TRUE(Jumping(*away)) << "an inactive icon hears nothing";
  Advance(w, 4.9f);
  EXPECT_FALSE(Jumping(*a));
  Advance(w, 0.2f);
  EXPECT_TRUE(Jumping(*a));
  EXPECT_TRUE(Jumping(*b));
}

TEST(HelpIcons, TheCountdownStandsWhileGameTimeStands) {
  wh::World w;
  JumpingHelpIcon* a = HelpIcon(w, "Help");
  w.time.timeScale = 0.0f;
  Advance(w, 8.0f);
  EXPECT_FALSE(Jumping(*a));
  EXPECT_FLOAT_EQ(a->countdownTimer, JumpingHelpIcon::kIdleTime);
  w.time.timeScale = 1.0f;
  Advance(w, 5.1f);
  EXPECT_TRUE(Jumping(*a));
}

TEST(Shine, SweepsOnRealTimeAndWaitsOncePerPassBeforeGoingBack) {
  wh::World w;
  wh::GameObject* start = w.CreateObject("Start");
  wh::GameObject* end = w.CreateObject("End");
  end->transform().SetPosition({100.0f, 0.0f, 0.0f});
  wh::GameObject* o = w.CreateObject("Shine");
  auto* shine = o->AddComponent<ShineMovement>();
  shine->startPos = start->ref();
  shine->endPos = end->ref();
  shine->speed = 200.0f;
  shine->timeBetweenEachShine = 1.0f;
  w.time.timeScale = 0.0f;  // the shine does not care
  Advance(w, 0.25f);
  EXPECT_NEAR(o->transform().position().x, 50.0f, 1.0f);
  Advance(w, 0.3f);  // past the end at 0.5 s
  EXPECT_GT(o->transform().position().x, 100.0f);
  EXPECT_EQ(shine->RunningCoroutines(), 1) << "one wait, however many frames past the end";
  Advance(w, 1.0f);  // back at the start 1 s after passing the end, then on again
  EXPECT_LT(o->transform().position().x, 20.0f);
  EXPECT_EQ(shine->RunningCoroutines(), 0);
  Advance(w, 0.6f);
  EXPECT_EQ(shine->RunningCoroutines(), 1) << "the next pass waits again";
}

TEST(Shine, TheStripIsClippedToItsPanel) {
  wh::World w;
  wh::GameObject* canvas = w.CreateObject("Canvas");
  canvas->AddComponent<wh::Canvas>();
  canvas->AddComponent<wh::RectTransform>()->sizeDelta = wh::Canvas::kReferenceSize;
  wh::GameObject* panel = w.CreateObject("Panel", canvas);
  auto* rt = panel->AddComponent<wh::RectTransform>();
  rt->sizeDelta = {600.0f, 300.0f};
  rt->SetAnchoredPosition({100.0f, 200.0f});
  static const auto art = kit::MakeGameSprites();
  ShineMovement* shine = BuildShineStrip(w, panel, *art, {600.0f, 300.0f});
  Advance(w, 0.5f);
  const std::optional<wh::Rect> clip = wh::ClipOf(shine->gameObject());
  ASSERT_TRUE(clip.has_value());
  EXPECT_NEAR(clip->w, 600.0f, 0.5f);
  EXPECT_NEAR(clip->h, 300.0f, 0.5f);
  EXPECT_NEAR(clip->center().x, 100.0f, 0.5f);
  EXPECT_NEAR(clip->center().y, 200.0f, 0.5f);
  EXPECT_GT(shine->transform().localPosition().x, -300.0f) << "it sweeps";
}

TEST(Light, TurnsItsSpeedInDegreesEveryFrameWhateverTheTimeScale) {
  wh::World w;
  auto* light = w.CreateObject("Light")->AddComponent<RotatingLight>();
  light->speed = 2.0f;
  w.time.timeScale = 0.0f;
  for (int i = 0; i < 10; ++i) w.Tick(0.5f);  // long frames turn no further than short ones
  EXPECT_NEAR(light->transform().localEulerAngles().z, 340.0f, 0.01f) << "20 degrees clockwise";
}

TEST(PressLook, GrowsUnderTheFingerAndHoldsTheAnimatorOnlyIfThereIsOne) {
  for (bool withAnimator : {false, true}) {
    SCOPED_TRACE(withAnimator ? "with an animator" : "without");
    wh::World w;
    wh::GameObject* o = w.CreateObject("Button");
    auto* button = o->AddComponent<wh::Button>();
    wh::Animator* anim = withAnimator ? o->AddComponent<wh::Animator>() : nullptr;
    auto* press = o->AddComponent<ButtonPressed>();
    press->OnPointerDown({});
    EXPECT_FLOAT_EQ(o->transform().localScale(), ButtonPressed::kPressedScale);
    if (anim) {
      EXPECT_FALSE(anim->enabled());
    }
    press->OnPointerUp({});
    EXPECT_FLOAT_EQ(o->transform().localScale(), 1.0f);
    if (anim) {
      EXPECT_TRUE(anim->enabled());
    }

    // Locked mid-press: it lets go on the next frame and a press on it does nothing.
    press->OnPointerDown({});
    button->interactable = false;
    w.Tick(kDt);
    EXPECT_FLOAT_EQ(o->transform().localScale(), 1.0f);
    if (anim) {
      EXPECT_TRUE(anim->enabled());
    }
    press->OnPointerDown({});
    EXPECT_FLOAT_EQ(o->transform().localScale(), 1.0f);

    // Deactivated mid-press: it comes back at its own size.
    button->interactable = true;
    press->OnPointerDown({});
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_FLOAT_EQ(o->transform().localScale(), 1.0f);
  }
}

TEST(ParticlesImage, ItsCameraDrawsIntoATextureOfTheImagesSizeAndIsNeverTheMainCamera) {
  wh::World w;
  auto* mainCam = w.CreateObject("Main Camera")->AddComponent<wh::Camera>();
  wh::GameObject* image = w.CreateObject("ParticlesImage");
  auto* raw = image->AddComponent<wh::RawImage>();
  wh::GameObject* o = w.CreateObject("ParticlesCamera");
  o->SetActive(false);
  auto* cam = o->AddComponent<wh::Camera>();
  cam->depth = -5;  // drawn first: it would be main by depth if it stayed marked main
  auto* fx = o->AddComponent<RenderParticlesEffect>();
  fx->imageResolution = {128, 64};
  fx->targetImage = raw->ref<wh::RawImage>();
  o->SetActive(true);
  EXPECT_FALSE(cam->isMain);
  EXPECT_EQ(cam->targetSize, glm::ivec2(128, 64));
  EXPECT_EQ(wh::Camera::main(), mainCam) << "taps ray-cast through the game's camera";
  cam->targetTexture = 42;  // what the window's drawer names once it has drawn the target
  w.Tick(0.01f);
  EXPECT_EQ(raw->textureId, 42u);
}
