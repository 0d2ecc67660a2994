// A help icon that starts jumping when the player has been idle: its countdown runs on game
// time while it is active, and at 0 its animator's "jumping" goes on. A tap on any help icon
// posts OnJumpingIcon, and every active help icon (the tapped one too) stops jumping and counts
// 5 s again.
#pragma once
#include <any>

#include "engine/core/GameObject.h"
#include "game/events/EventCallback.h"

namespace wh {
class Animator;
}

class JumpingHelpIcon : public wh::Behaviour<JumpingHelpIcon> {
 public:
  static constexpr const char* kTypeName = "JumpingHelpIcon";
  static void Describe(wh::TypeBuilder<JumpingHelpIcon>& t);

  static JumpingHelpIcon* instance;
  static constexpr float kIdleTime = 5.0f;
  float countdownTimer = kIdleTime;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  void Onclick();
  void ResetCountdownTimer(const std::any& obj);

 private:
  EventCallback Callback() { return EventCallback::Of(this, &JumpingHelpIcon::ResetCountdownTimer); }
  wh::Animator* animator() const;
  wh::Ref<wh::Animator> anim;
};
