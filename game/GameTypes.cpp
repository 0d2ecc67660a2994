#include "game/GameTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Particles.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/events/EventDispatcher.h"
#include "game/match/ComboBarController.h"
#include "game/match/GameManager.h"
#include "game/match/ItemCollect.h"
#include "game/match/ItemId.h"
#include "game/match/OutlineSelection.h"
#include "game/match/GameOverTimer.h"
#include "game/match/Timer.h"
#include "game/match/TimerLoseLevel.h"
#include "game/match/TimerRingController.h"
#include "game/match/WorldSpaceToUI.h"
#include "game/screens/GamePlayController.h"
#include "game/screens/HowToPlayPagesController.h"
#include "game/screens/LevelCompletedController.h"
#include "game/screens/LevelFailedController.h"
#include "game/screens/MenuManager.h"
#include "game/screens/NotEnoughCoinsController.h"
#include "game/screens/PauseScreenController.h"
#include "game/screens/StartScreenController.h"
#include "game/screens/UnlockedNewItemsController.h"
#include "game/state/SoundManager.h"
#include "game/state/prefmanager.h"

void RegisterGameTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  wh::PhysicsSystem::RegisterTypes();
  wh::RegisterType<wh::Camera>();
  wh::RegisterType<wh::MeshRenderer>();
  wh::RegisterType<wh::OutlineEffect>();
  wh::RegisterType<wh::DirectionalLight>();
  wh::RegisterType<wh::ParticleEffect>();
  wh::RegisterType<wh::AudioSource>();
  wh::RegisterType<wh::Animator>();
  wh::RegisterType<wh::Canvas>();
  wh::RegisterType<wh::CanvasGroup>();
  wh::RegisterType<wh::RectTransform>();
  wh::RegisterType<wh::UiImage>();
  wh::RegisterType<wh::RawImage>();
  wh::RegisterType<wh::Text>();
  wh::RegisterType<wh::Button>();
  wh::RegisterType<wh::ScrollRect>();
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
  wh::RegisterType<GamePlayController>();
  wh::RegisterType<LevelCompletedController>();
  wh::RegisterType<LevelFailedController>();
  wh::RegisterType<UnlockedNewItemsController>();
  wh::RegisterType<NotEnoughCoinsController>();
  wh::RegisterType<PauseScreenController>();
  wh::RegisterType<HowToPlayPagesController>();
  wh::RegisterType<StartScreenController>();
}
