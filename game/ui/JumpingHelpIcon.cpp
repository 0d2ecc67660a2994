#include "game/ui/JumpingHelpIcon.h"

#include "engine/core/World.h"
#include "engine/tween/Animator.h"
#include "game/events/EventDispatcher.h"

JumpingHelpIcon* JumpingHelpIcon::instance = nullptr;

namespace {
constexpr const char* kJumping = "jumping";
}

void JumpingHelpIcon::Describe(wh::TypeBuilder<JumpingHelpIcon>& t) {
  using C = JumpingHelpIcon;
  t.Static("instance", &C::instance)
      .Field("countdownTimer", &C::countdownTimer)
      .Method("Onclick", &C::Onclick)
      // The dispatcher's parameter is ignored; the protocol calls it without one.
      .Method("ResetCountdownTimer", +[](C& icon) { icon.ResetCountdownTimer({}); });
}

void JumpingHelpIcon::Awake() {
  instance = this;
}

void JumpingHelpIcon::Start() {
  anim = gameObject().GetComponent<wh::Animator>()->ref<wh::Animator>();
}

void JumpingHelpIcon::OnEnable() {
  EventDispatcher::Instance()->RegisterListener(EventID::OnJumpingIcon, Callback());
}

void JumpingHelpIcon::OnDisable() {
  // A dispatcher that went with its scene has nothing left to remove, and none is made for it.
  if (EventDispatcher::HasInstance())
    EventDispatcher::Instance()->RemoveListener(EventID::OnJumpingIcon, Callback());
}

void JumpingHelpIcon::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void JumpingHelpIcon::Update() {
  countdownTimer -= gameObject().world().time.deltaTime;
  if (countdownTimer <= 0.0f)
    if (wh::Animator* a = animator()) a->SetBool(kJumping, true);
}

void JumpingHelpIcon::Onclick() {
  EventDispatcher::Instance()->PostEvent(EventID::OnJumpingIcon);
}

void JumpingHelpIcon::ResetCountdownTimer(const std::any&) {
  countdownTimer = kIdleTime;
  if (wh::Animator* a = animator()) a->SetBool(kJumping, false);
}

// Before the first update (a tap on another icon the frame this one appears) the animator is
// looked up on the spot.
wh::Animator* JumpingHelpIcon::animator() const {
  return anim ? anim.get() : gameObject().GetComponent<wh::Animator>();
}
