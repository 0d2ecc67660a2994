/*
 * Builds the list of component classes the game makes known to the engine, in one function run
 * once per process. It first hands over to the engine modules, which register their own types, and
 * then names the game's classes one at a time. RunWordheap calls it after the level records are
 * loaded and before it picks a run mode, so autoplay, soak, replay, headless and windowed runs all
 * start with the same types. The classes of the platform demo are not in this list.
 */
#include "game/GameTypes.h"

#include "engine/audio/AudioSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Registration.h"
#include "engine/tween/Registration.h"
#include "engine/ui/Registration.h"
#include "game/ads/AdManager.h"
#include "engine/wheel/SpinWheel.h"
#include "game/economy/DailyRewardUI.h"
#include "game/economy/DailyRewards.h"
#include "game/economy/DailyRewardsInterface.h"
#include "game/economy/Demo.h"
#include "game/economy/FailedBuy.h"
#include "game/economy/FortuneSpinWheelController.h"
#include "game/economy/IntegrationDailyRewards.h"
#include "game/economy/MainPanelForDailyRewards.h"
#include "game/economy/RewardScreenController.h"
#include "game/economy/InGameShopSceenController.h"
#include "game/economy/ShopController.h"
#include "game/economy/SuccessBuy.h"
#include "game/events/EventDispatcher.h"
#include "game/match/ComboBarController.h"
#include "game/match/GameManager.h"
#include "game/match/GameOverTimer.h"
#include "game/match/ItemCollect.h"
#include "game/match/ItemId.h"
#include "game/match/OutlineSelection.h"
#include "game/match/Timer.h"
#include "game/match/TimerLoseLevel.h"
#include "game/match/TimerRingController.h"
#include "game/match/WorldSpaceToUI.h"
#include "game/screens/GamePlayController.h"
#include "game/screens/HowToPlayPagesController.h"
#include "game/screens/HowtoPlayController.h"
#include "game/screens/LevelCompletedController.h"
#include "game/screens/LevelFailedController.h"
#include "game/screens/MainMenuAnimations.h"
#include "game/screens/MatchLoadScreen.h"
#include "game/screens/MenuManager.h"
#include "game/screens/MoreGamesManager.h"
#include "game/screens/NotEnoughCoinsController.h"
#include "game/screens/PauseScreenController.h"
#include "game/screens/LeavesAnimation.h"
#include "game/screens/LeavesAnimationInGamePlay.h"
#include "game/screens/LeavesAnimationNextButton.h"
#include "game/screens/RateUsIconAnimate.h"
#include "game/screens/RateUsScreenController.h"
#include "game/screens/SceneCover.h"
#include "game/screens/SettingsController.h"
#include "game/screens/SrceensManager.h"
#include "game/screens/UnlockedNewItemsController.h"
#include "game/state/SoundManager.h"
#include "game/state/SoundSettings.h"
#include "game/state/prefmanager.h"
#include "game/ui/BackAction.h"
#include "game/ui/ButtonPressed.h"
#include "game/ui/JumpingHelpIcon.h"
#include "game/ui/RenderParticlesEffect.h"
#include "game/ui/RotatingLight.h"
#include "game/ui/ShineMovement.h"
#include "game/ui/BackKey.h"
#include "game/ui/CloseRanks.h"
#include "game/ui/LossCue.h"

// A new component class needs both its header among the includes and a line here. Nothing in this
// function notices one left out, so the omission would show only when something looks the class
// up.
void RegisterGameTypes() {
  static bool done = false;
  // A second call returns here and registers nothing twice. The flag is a plain bool set before
  // the work starts, so a call that throws halfway is not retried by the next one.
  if (done) return;
  done = true;
  // The engine modules come first, each bringing its own types. The demo's own main calls four of
  // these five itself and leaves out audio, so a module added here does not reach that program.
  wh::PhysicsSystem::RegisterTypes();
  wh::render::RegisterTypes();
  wh::AudioSystem::RegisterTypes();
  wh::tween::RegisterTypes();
  wh::ui::RegisterTypes();
  wh::RegisterType<prefmanager>();
  wh::RegisterType<SoundManager>();
  wh::RegisterType<SoundSettings>();
  wh::RegisterType<EventDispatcher>();
  wh::RegisterType<GameManager>();
  wh::RegisterType<ItemId>();
  wh::RegisterType<ItemCollect>();
  wh::RegisterType<OutlineSelection>();
  wh::RegisterType<ComboBarController>();
  wh::RegisterType<WorldSpaceToUI>();
  wh::RegisterType<Timer>();
  wh::RegisterType<TimerLoseLevel>();
  wh::RegisterType<GameOverTimer>();
  wh::RegisterType<TimerRingController>();
  wh::RegisterType<MenuManager>();
  wh::RegisterType<AdManager>();
  wh::RegisterType<InGameShopSceenController>();
  wh::RegisterType<DailyRewards>();
  wh::RegisterType<DailyRewardsInterface>();
  wh::RegisterType<DailyRewardUI>();
  wh::RegisterType<MainPanelForDailyRewards>();
  wh::RegisterType<IntegrationDailyRewards>();
  wh::RegisterType<SuccessBuy>();
  wh::RegisterType<FailedBuy>();
  wh::RegisterType<ShopController>();
  // An engine class, but registered singly here, by its qualified name, among the game's classes
  // that use the wheel.
  wh::RegisterType<wh::SpinWheel>();
  // This is the class from game/economy, not the platform demo scene that --demo starts.
  wh::RegisterType<Demo>();
  wh::RegisterType<FortuneSpinWheelController>();
  wh::RegisterType<RewardScreenController>();
  wh::RegisterType<GamePlayController>();
  wh::RegisterType<LevelCompletedController>();
  wh::RegisterType<LevelFailedController>();
  wh::RegisterType<UnlockedNewItemsController>();
  wh::RegisterType<NotEnoughCoinsController>();
  wh::RegisterType<PauseScreenController>();
  wh::RegisterType<SettingsController>();
  // This class and the next differ in the case of "to" as well as in "Pages"; the spelling must
  // follow their headers.
  wh::RegisterType<HowtoPlayController>();
  wh::RegisterType<HowToPlayPagesController>();
  wh::RegisterType<LeavesAnimation>();
  wh::RegisterType<LeavesAnimationNextButton>();
  wh::RegisterType<LeavesAnimationInGamePlay>();
  wh::RegisterType<RateUsIconAnimate>();
  wh::RegisterType<SceneCover>();
  wh::RegisterType<ShineMovement>();
  wh::RegisterType<RotatingLight>();
  wh::RegisterType<JumpingHelpIcon>();
  wh::RegisterType<ButtonPressed>();
  wh::RegisterType<RenderParticlesEffect>();
  wh::RegisterType<MainMenuAnimations>();
  wh::RegisterType<MoreGamesManager>();
  wh::RegisterType<RateUsScreenController>();
  wh::RegisterType<SrceensManager>();
  wh::RegisterType<MatchLoadScreen>();
  wh::RegisterType<BackAction>();
  wh::RegisterType<BackKey>();
  wh::RegisterType<CloseRanks>();
  wh::RegisterType<LossCue>();
}
