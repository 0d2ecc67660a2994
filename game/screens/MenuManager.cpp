#include "game/screens/MenuManager.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/ads/AdHooks.h"
#include "game/match/CopyPhysics.h"
#include "game/match/GameManager.h"
#include "game/match/Timer.h"
#include "game/screens/GamePlayController.h"
#include "game/screens/UiUtil.h"
#include "game/state/SaveKeys.h"
#include "game/state/SoundManager.h"
#include "game/state/prefmanager.h"

MenuManager* MenuManager::instance = nullptr;
bool MenuManager::gameIsPause = false;

namespace {
void Play(int n) {
  if (SoundManager::instance) SoundManager::instance->PlaySound(n);
}
void SetTimeScale1() { wh::World::Current()->time.timeScale = 1.0f; }
std::int32_t SavedCoins() { return prefmanager::instance ? prefmanager::instance->GetCoinsvalue() : 0; }
std::int32_t SavedStars() { return prefmanager::instance ? prefmanager::instance->GetStarvalue() : 0; }
// A countdown that ran out gets this much time back from a continue, so the player does not pay
// for a second loss on the very next frame.
constexpr float kContinueTimeAfterTimeout = 60.0f;
}  // namespace

void MenuManager::Describe(wh::TypeBuilder<MenuManager>& t) {
  using M = MenuManager;
  t.Static("instance", &M::instance)
      .Static("gameIsPause", &M::gameIsPause)
      .Static("enteryTime", &M::enteryTime)
      .Static("overShoot", &M::overShoot)
      .Static("period", &M::period)
      .Field("howToPlayIndex", &M::howToPlayIndex)
      .Field("howToPlayScreen", &M::howToPlayScreen)
      .Field("losePopup", &M::losePopup)
      .Field("WinPopup", &M::WinPopup)
      .Field("pauseScreen", &M::pauseScreen)
      .Field("timer", &M::timer)
      .Field("totalPointText", &M::totalPointText)
      .Field("goldCoin", &M::goldCoin)
      .Field("totalGoldText", &M::totalGoldText)
      .Field("LevelFailedNotECoins", &M::LevelFailedNotECoins)
      .Field("UnlockedNewItemsScreen", &M::UnlockedNewItemsScreen)
      .ReadOnly("continuing", [](M& m) { return m.continuing_; })
      .Method("WinScreen", &MenuManager::WinScreen)
      .Method("GameOverScreen", &MenuManager::GameOverScreen)
      .Method("NextLevel", &MenuManager::NextLevel)
      .Method("WatchAdContinueLevel", &MenuManager::WatchAdContinueLevel)
      .Method("ContinueButtonPay", &MenuManager::ContinueButtonPay)
      .Method("ReturnToMainMenu", &MenuManager::ReturnToMainMenu)
      .Method("PauseGame", &MenuManager::PauseGame)
      .Method("ResumeGame", &MenuManager::ResumeGame)
      .Method("RestartGame", &MenuManager::RestartGame)
      .Method("PlayButton", &MenuManager::PlayButton)
      .Method("HowToPlayButton", &MenuManager::HowToPlayButton)
      .Method("IKnowButton", &MenuManager::IKnowButton)
      .Method("SoundOn", &MenuManager::SoundOn)
      .Method("SoundOff", &MenuManager::SoundOff)
      .Method("MusicOn", &MenuManager::MusicOn)
      .Method("MusicOff", &MenuManager::MusicOff)
      .Step(MenuManager::kWinDelay)
      .Step(MenuManager::kDelayVictoryAnim)
      .Step(MenuManager::kContinueDelayAnim)
      .Step(MenuManager::kDelayCollider);
}

void MenuManager::Awake() {
  instance = this;
  goldCoin = SavedCoins();
}

void MenuManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void MenuManager::Start() {
  SetTimeScale1();
  gameIsPause = false;
  howToPlayIndex = 1;
  SetLabel(totalPointText, std::to_string(SavedStars()));
  SetLabel(totalGoldText, std::to_string(SavedCoins()));
}

// --- winning -------------------------------------------------------------------------------

void MenuManager::WinScreen() {
  if (winStarted_) return;
  winStarted_ = true;
  // The countdown does not look at the pause flag, so a cleared level could still run out of
  // time behind the win pop-up and show the lose pop-up over it. A won level has no clock.
  if (timer) timer->timerIsRunning = false;
  StartCoroutine(kWinDelay);
}

wh::Routine MenuManager::WinDelay() {
  ShowInterstitialIfAny();
  SetTimeScale1();
  co_await wh::WaitRealtime(1.0f);
  gameIsPause = true;
  SetLabel(totalGoldText, std::to_string(goldCoin));
  const int l = GameManager::levelNo;
  const bool milestone = l >= 5 && l <= 50 && l % 5 == 0;
  wh::GameObject* screen = milestone && UnlockedNewItemsScreen ? UnlockedNewItemsScreen.get() : WinPopup.get();
  if (screen) MoveToFront(*screen);
  Play(9);
}

void MenuManager::NextLevel() { StartCoroutine(kDelayVictoryAnim); }

wh::Routine MenuManager::DelayVictoryAnim() {
  co_await wh::WaitRealtime(0.15f);
  if (GamePlayController* hud = GamePlayController::instance) hud->StartCoroutine(GamePlayController::kAnimateOutNextLevel);
  co_await wh::WaitRealtime(0.55f);
  GameManager::levelNo += 1;
  wh::Prefs::SetInt(keys::kSavedLevel, GameManager::levelNo);
  if (prefmanager* pm = prefmanager::instance) {
    pm->SetCoinsValue(pm->GetCoinsvalue() + 50);
    pm->SetStarValue(pm->GetStarvalue() + 5);
  }
  SetLabel(totalGoldText, std::to_string(SavedCoins()));
  SetLabel(totalPointText, std::to_string(SavedStars()));
  if (WinPopup) WinPopup->SetActive(false);
  SetTimeScale1();
  wh::World& w = gameObject().world();
  w.LoadScene(w.activeSceneName());
}

// --- losing and continuing -----------------------------------------------------------------

void MenuManager::GameOverScreen(bool /*status*/) {
  if (losePopup) MoveToFront(*losePopup);
  Play(5);
}

bool MenuManager::BeginContinue() {
  if (continuing_) {
    wh::Log("A continue is already under way; the request is ignored");
    return false;
  }
  continuing_ = true;
  GameManager* gm = GameManager::instance;
  if (!gm) return true;
  if (timer && timer->timeRemaining <= 0.0f) timer->timeRemaining = kContinueTimeAfterTimeout;
  wh::World& w = gameObject().world();
  const auto bar = gm->tileBar;
  for (const auto& item : bar) {
    wh::GameObject* src = item.get();
    if (!src) continue;
    const int x = w.random.Range(-1, 1);
    const int y = w.random.Range(-1, 2);
    const int z = w.random.Range(-6, -8);
    const int a = w.random.Range(0, 180), b = w.random.Range(0, 180), c = w.random.Range(0, 180);
    wh::GameObject* copy = w.Instantiate(src, {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)},
                                         wh::QuatFromEuler({static_cast<float>(a), static_cast<float>(b),
                                                            static_cast<float>(c)}));
    copy->SetActive(true);
    copy->transform().SetLocalScale(copy->CompareTag("Letters") ? 0.5f : 0.7f);
    SetCopyKinematic(*copy, false);
    StartCoroutine(kDelayCollider, copy->ref());
    w.Destroy(src);
  }
  return true;
}

wh::Routine MenuManager::DelayCollider(wh::Ref<wh::GameObject> copy) {
  co_await wh::WaitRealtime(0.2f);
  if (copy) SetCopyColliderEnabled(*copy, true);
}

void MenuManager::SlideOutLosePopup() {
  wh::GameObject* popup = losePopup.get();
  if (!popup) return;
  auto* tweens = gameObject().world().GetSystem<wh::TweenSystem>();
  wh::Ref<wh::GameObject> ref = popup->ref();
  tweens->MoveLocalX(popup, 2000.0f, 1.0f)
      .SetEase(wh::Ease::OutElastic, overShoot, period)
      .OnComplete([ref] {
        if (ref) ref->SetActive(false);
      });
}

void MenuManager::WatchAdContinueLevel() {
  if (!BeginContinue()) return;
  SlideOutLosePopup();
  StartCoroutine(kContinueDelayAnim);
}

void MenuManager::ContinueButtonPay() {
  // A second tap while the lose pop-up slides out belongs to the continue under way: refuse it
  // before the coin check, or a player who has just paid is told that coins are short.
  if (continuing_) {
    wh::Log("A continue is already under way; the request is ignored");
    return;
  }
  if (goldCoin < 100) {
    wh::Log("Not enough Gold coin");
    if (LevelFailedNotECoins) MoveToFront(*LevelFailedNotECoins);
    return;
  }
  if (!BeginContinue()) return;
  StartCoroutine(kContinueDelayAnim);
  goldCoin -= 100;
  if (prefmanager* pm = prefmanager::instance) pm->SetCoinsValue(goldCoin);
  SetLabel(totalGoldText, std::to_string(SavedCoins()));
  SlideOutLosePopup();
}

wh::Routine MenuManager::ContinueDelayAnim() {
  co_await wh::WaitRealtime(0.7f);
  if (GameManager* gm = GameManager::instance) {
    gm->tileBar.clear();
    SetTimeScale1();
    gm->gameOver = false;
  } else {
    SetTimeScale1();
  }
  if (timer) timer->timerIsRunning = true;
  continuing_ = false;
}

// --- pause, scenes, help, sound ------------------------------------------------------------

void MenuManager::PauseGame() {
  ClickOpen();
  gameIsPause = true;
  if (pauseScreen) MoveToFront(*pauseScreen);
}

void MenuManager::ResumeGame() {
  SetTimeScale1();
  gameIsPause = false;
}

void MenuManager::RestartGame() {
  gameIsPause = false;
  SetTimeScale1();
  wh::World& w = gameObject().world();
  w.LoadScene(w.activeSceneName());
}

void MenuManager::ReturnToMainMenu() {
  gameIsPause = false;
  gameObject().world().LoadScene(0);
  SetTimeScale1();
}

void MenuManager::PlayButton() {
  wh::World& w = gameObject().world();
  w.LoadScene(w.activeSceneIndex() + 1);
  gameIsPause = false;
  SetTimeScale1();
}

void MenuManager::HowToPlayButton() {
  if (howToPlayScreen) MoveToFront(*howToPlayScreen);
}

void MenuManager::IKnowButton() {
  if (!howToPlayScreen) return;
  wh::Transform& screen = howToPlayScreen->transform();
  const int n = screen.childCount();
  if (howToPlayIndex <= n - 1) {
    screen.GetChild(howToPlayIndex)->gameObject().SetActive(true);
    ++howToPlayIndex;
  } else {
    for (int i = 1; i < n; ++i) screen.GetChild(i)->gameObject().SetActive(false);
    howToPlayScreen->SetActive(false);
    howToPlayIndex = 1;
  }
}

namespace {
void SetSourceVolume(bool musicSource, float v) {
  SoundManager* s = SoundManager::instance;
  if (!s) return;
  if (musicSource && s->music) s->music->SetVolume(v);
  if (!musicSource && s->sound) s->sound->SetVolume(v);
}
}  // namespace

void MenuManager::SoundOn() {
  Play(2);
  SetSourceVolume(false, 1.0f);
  wh::Prefs::SetInt(keys::kSoundStatus, 1);
}
void MenuManager::SoundOff() {
  Play(1);
  SetSourceVolume(false, 0.0f);
  wh::Prefs::SetInt(keys::kSoundStatus, 0);
}
void MenuManager::MusicOn() {
  Play(2);
  SetSourceVolume(true, 1.0f);
  wh::Prefs::SetInt(keys::kMusicStatus, 1);
}
void MenuManager::MusicOff() {
  Play(1);
  SetSourceVolume(true, 0.0f);
  wh::Prefs::SetInt(keys::kMusicStatus, 0);
}
