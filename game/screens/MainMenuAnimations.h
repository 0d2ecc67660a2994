// The main menu's controller: applies the saved sound settings, brings the menu's six elements
// in with bounce tweens, and on Play sends them out and shows the leaves screen that loads the
// match.
#pragma once
#include "engine/core/GameObject.h"

class MainMenuAnimations : public wh::Behaviour<MainMenuAnimations> {
  // Started by name after a delay, as the leaves screen's close does too.
  void AnimateBtns();
  // The exit's last step: shows the leaves screen, which loads the match.
  void GamePlayController();

 public:
  static constexpr const char* kTypeName = "MainMenuAnimations";
  static void Describe(wh::TypeBuilder<MainMenuAnimations>& t);

  static MainMenuAnimations* instance;

  wh::Ref<wh::GameObject> Title;
  wh::Ref<wh::GameObject> Top;
  wh::Ref<wh::GameObject> Play;
  wh::Ref<wh::GameObject> Buttom;
  wh::Ref<wh::GameObject> Left;
  wh::Ref<wh::GameObject> Right;
  wh::Ref<wh::GameObject> LeavesAnimationScreen;

  // A returning player's entrance starts this long after the menu's first update.
  static constexpr float kReturningEntranceDelay = 1.5f;
  // A first launch waits as long for whatever shows in front of the menu (the daily rewards)
  // to start the entrance, then starts it itself: the menu never stays without its Play button.
  static constexpr float kFirstLaunchEntranceDelay = 1.5f;
  static constexpr float kEntranceWait = 1.0f, kExitWait = 0.1f, kSlideTime = 0.5f;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void OnAnimatedUIIn();
  void onAnimateOut();
  // The leaves that open over the menu, played as a routine of the menu's own.
  void OpenLeaves();
  // True once the entrance has brought Play to its full size.
  bool entered() const;

  wh::Routine AnimateIn();
  static constexpr wh::StepHandle kAnimateIn{"AnimateIn", &MainMenuAnimations::AnimateIn};
  wh::Routine AnimateOut();
  static constexpr wh::StepHandle kAnimateOut{"AnimateOut", &MainMenuAnimations::AnimateOut};
  static constexpr wh::InvokeHandle kAnimateBtns{"AnimateBtns", &MainMenuAnimations::AnimateBtns};

  // True once Play was pressed: the menu is on its way out and ignores a second press.
  bool leaving() const { return leaving_; }

 private:
  bool leaving_ = false;
};
