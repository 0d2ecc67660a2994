// The calendar screen: the day tiles laid out in a scrolling grid, the claim and close buttons,
// the countdown to the next day, the reward panel a claim shows, and the debug panel (hidden
// unless `isDebug`). It reads and changes the calendar only through the live DailyRewards.
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handles.h"

namespace wh {
class Button;
class ScrollRect;
class Text;
class UiImage;
}  // namespace wh
class DailyRewards;
class DailyRewardUI;

class DailyRewardsInterface : public wh::Behaviour<DailyRewardsInterface> {
 public:
  static constexpr const char* kTypeName = "DailyRewardsInterface";
  static void Describe(wh::TypeBuilder<DailyRewardsInterface>& t);

  // The live rules object (DailyRewards::instance): read each time, so it never dangles.
  static DailyRewards* dailyRewards();
  // What closing the calendar from the menu starts: the menu's entrance and the opening leaves.
  // The menu scene sets it; empty, the close only slides the calendar away.
  static inline std::function<void()> menuEntrance;

  wh::Ref<wh::GameObject> canvas;
  wh::Ref<wh::GameObject> dailyRewardTemplate;
  bool isDebug = false;
  wh::Ref<wh::GameObject> panelDebug;
  wh::Ref<wh::Button> buttonAdvanceDay, buttonAdvanceHour, buttonReset, buttonReloadScene;
  wh::Ref<wh::GameObject> panelReward;
  wh::Ref<wh::Text> textReward;
  wh::Ref<wh::Button> buttonCloseReward;
  wh::Ref<wh::UiImage> imageReward;
  wh::Ref<wh::Button> buttonClaim, buttonClose;
  wh::Ref<wh::Text> textTimeDue;
  glm::vec4 nextRewardColor{1.0f, 0.84f, 0.2f, 1.0f};
  wh::Ref<wh::GameObject> dailyRewardsGroup;
  wh::Ref<wh::ScrollRect> scrollRect;
  bool readyToClaim = false;
  std::vector<wh::Ref<DailyRewardUI>> dailyRewardsUI;
  wh::Ref<wh::GameObject> PanelDailyRewards;
  wh::Ref<wh::GameObject> SkipTimerBtn;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  void UpdateUI();
  void CheckTimeDifference();
  void SnapToReward();
  void OnInitialize(bool error, const std::string& errorMessage);
  void OnClaimPrize(int day);
  void OnBtnCloseWhenMainClick();
  // The menu's calendar control: shows this screen and starts the calendar's clock, which opens it.
  void OpenFromMenu();
  void AnimateBtns();
  static constexpr wh::InvokeHandle kAnimateBtns{"AnimateBtns", &DailyRewardsInterface::AnimateBtns};

  // The buttons.
  void OnClaimClick();
  void OnCloseRewardClick();
  void OnCloseClick();
  void OnAdvanceDayClick();
  void OnAdvanceHourClick();
  void OnResetClick();
  void OnReloadSceneClick();

 private:
  void SlideOutAndBack(bool toMenu);
  int claimListener_ = 0, initListener_ = 0;
};
