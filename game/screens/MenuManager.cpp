/*
 * Directs what happens around a match: winning, losing, continuing for coins or an ad, pausing,
 * help pages and sound switches. It brings the matching screen to the front and leaves scene
 * changes to SceneFlow. A continue has two halves that run side by side, the lose pop-up sliding
 * out and a timed routine that restarts play, and continuing_ blocks another one until both are
 * over. The waits use real time, so a changed time scale does not stretch them.
 */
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
#include "game/match/CopyRules.h"
#include "game/match/GameManager.h"
#include "game/match/Timer.h"
#include "game/screens/GamePlayController.h"
#include "game/screens/LevelFailedController.h"
#include "game/screens/SceneFlow.h"
#include "game/screens/UiUtil.h"
#include "game/state/SaveKeys.h"
#include "game/state/SoundEffects.h"
#include "game/state/SoundManager.h"
#include "game/state/prefmanager.h"

MenuManager* MenuManager::instance = nullptr;
bool MenuManager::gameIsPause = false;

namespace {
// Needs a current world, since the pointer is dereferenced directly.
void SetTimeScale1() { SceneFlow::ResetTimeScale(*wh::World::Current()); }
// Without a prefmanager the totals read as 0.
std::int32_t SavedCoins() { return prefmanager::instance ? prefmanager::instance->GetCoinsvalue() : 0; }
std::int32_t SavedStars() { return prefmanager::instance ? prefmanager::instance->GetStarvalue() : 0; }
// The coin and star totals are the HUD's counters (totalGoldText and totalPointText are its
// texts); the HUD writes them.
void ShowTotal(GamePlayController::Counter counter, std::int64_t value) {
  // The HUD may be absent, in which case nothing is shown and the values themselves are
  // unaffected.
  if (GamePlayController* hud = GamePlayController::instance) hud->ShowCounter(counter, value);
}
// A continue costs this many coins.
constexpr std::int32_t kContinueCost = 100;
// The win pop-up waits a second of real time so the last merge can be seen.
constexpr float kWinPopupWait = 1.0f;
// The next level: the HUD's bars leave first, then the level is saved and paid.
constexpr float kBarsAwayWait = 0.15f, kNextLevelLoadWait = 0.55f;
constexpr std::int32_t kNextLevelCoins = 50, kNextLevelStars = 5;
// The bar lets go of its copies once the lose pop-up has slid out of the way.
constexpr float kContinueEndWait = 0.7f;
// Every fifth level from 5 to 50 shows the new-items screen before the win pop-up.
constexpr int kFirstMilestone = 5, kLastMilestone = 50, kMilestoneStep = 5;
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
  // A working copy of the saved coins. A paid continue is checked against it and taken from it,
  // and the result is then written back to the save.
  goldCoin = SavedCoins();
}

void MenuManager::OnDestroy() {
  // Clears the slot only if it still points here, so a newer manager that has taken it over stays
  // registered.
  if (instance == this) instance = nullptr;
}

void MenuManager::Start() {
  SetTimeScale1();
  // The flag is static and outlives the scene, so a match left while paused would otherwise start
  // the next one paused.
  gameIsPause = false;
  howToPlayIndex = 1;
  ShowTotal(GamePlayController::Counter::Stars, SavedStars());
  ShowTotal(GamePlayController::Counter::Coins, SavedCoins());
}

// --- winning -------------------------------------------------------------------------------

void MenuManager::WinScreen() {
  // The flag is not cleared again in this class, so one manager starts the win sequence once,
  // however often it is reported.
  if (winStarted_) return;
  winStarted_ = true;
  // The countdown does not look at the pause flag, so a cleared level could still run out of
  // time behind the win pop-up and show the lose pop-up over it. A won level has no clock.
  if (timer) timer->SetRunning(false);
  StartCoroutine(kWinDelay);
}

wh::Routine MenuManager::WinDelay() {
  ShowInterstitialIfAny();
  // The wait below ignores the time scale, but the match does not: normal speed lets the last
  // merge play out during that second.
  SetTimeScale1();
  co_await wh::WaitRealtime(kWinPopupWait);
  // Set only after the wait, because raising it earlier would mark the match as paused while the
  // last merge is still on view.
  gameIsPause = true;
  ShowTotal(GamePlayController::Counter::Coins, goldCoin);
  const int l = GameManager::levelNo;
  // Levels 5, 10 and 50 qualify; 7 and 55 do not. Level 0 is divisible by 5 too, and the lower
  // bound is what keeps it out.
  const bool milestone = l >= kFirstMilestone && l <= kLastMilestone && l % kMilestoneStep == 0;
  // A milestone level with no new-items screen assigned falls back to the win pop-up.
  wh::GameObject* screen = milestone && UnlockedNewItemsScreen ? UnlockedNewItemsScreen.get() : WinPopup.get();
  if (screen) MoveToFront(*screen);
  PlaySfx(Sfx::Success);
}

void MenuManager::NextLevel() { StartCoroutine(kDelayVictoryAnim); }

wh::Routine MenuManager::DelayVictoryAnim() {
  co_await wh::WaitRealtime(kBarsAwayWait);
  // The routine is started on the HUD, so it belongs to the HUD's object and not to this one.
  if (GamePlayController* hud = GamePlayController::instance) hud->StartCoroutine(GamePlayController::kAnimateOutNextLevel);
  // Together with the first wait this puts the level change 0.7 seconds after the call.
  co_await wh::WaitRealtime(kNextLevelLoadWait);
  // The level is advanced and the reward added before the reload is requested, so the scene that
  // follows starts from the new values.
  GameManager::AdvanceLevel();
  if (prefmanager* pm = prefmanager::instance) {
    pm->AddCoins(kNextLevelCoins);
    pm->AddStars(kNextLevelStars);
  }
  ShowTotal(GamePlayController::Counter::Coins, SavedCoins());
  ShowTotal(GamePlayController::Counter::Stars, SavedStars());
  // The pop-up is switched off directly, without a slide, as the scene is about to be replaced.
  if (WinPopup) WinPopup->SetActive(false);
  SceneFlow::Reload(gameObject().world());
}

// --- losing and continuing -----------------------------------------------------------------

void MenuManager::GameOverScreen(bool /*status*/) {
  if (losePopup) MoveToFront(*losePopup);
  PlaySfx(Sfx::Lose);
}

// Changes nothing, so it can be asked before the coin check and again by BeginContinue. Only the
// first reason that applies is logged. If no lose pop-up is assigned, the test for it being up is
// passed over.
bool MenuManager::CanContinue() const {
  const char* refused = nullptr;
  GameManager* gm = GameManager::instance;
  if (continuing_)
    refused = "A continue is already under way; the request is ignored";
  else if (!gm || !gm->gameOver)
    refused = "The match is not lost; the continue request is ignored";
  else if (losePopup && !losePopup->activeSelf())
    refused = "The lose pop-up is not up yet; the continue request is ignored";
  if (refused) wh::Log(refused);
  return !refused;
}

// The common start of both kinds of continue. False means nothing was changed, so the caller must
// stop there, before it takes coins or starts a routine.
bool MenuManager::BeginContinue() {
  if (!CanContinue()) return false;
  continuing_ = true;
  // Both halves are marked open again; a mark left from the previous continue would let this one
  // finish after a single half.
  continueRoutineOver_ = false;
  losePopupGone_ = false;
  // The match hands back the copies it returns to play, and each gets a routine of its own that
  // enables its collider later.
  if (GameManager* gm = GameManager::instance)
    for (const auto& copy : gm->BeginContinue()) StartCoroutine(kDelayCollider, copy);
  return true;
}

// Marks one half as finished, true for the timed routine and false for the pop-up. The halves may
// end in either order: if the pop-up goes first, continuing_ stays true until the routine reports,
// and the other way round.
void MenuManager::EndContinueStage(bool routineOver) {
  (routineOver ? continueRoutineOver_ : losePopupGone_) = true;
  if (continueRoutineOver_ && losePopupGone_) continuing_ = false;
}

wh::Routine MenuManager::DelayCollider(wh::Ref<wh::GameObject> copy) {
  co_await wh::WaitRealtime(copyrules::kReturnColliderDelay);
  // The copy may have been destroyed during the wait, so the reference is tested before use.
  if (copy) SetCopyColliderEnabled(*copy, true);
}

void MenuManager::SlideOutLosePopup() {
  auto* panel = losePopup ? losePopup->GetComponent<LevelFailedController>() : nullptr;
  // With nothing to slide out, this half is reported at once; otherwise continuing_ would stay
  // true and later continues would be refused.
  if (!panel) {
    EndContinueStage(false);
    return;
  }
  // Its buttons live while it slides: the continue stays under way until it has gone.
  panel->PopOut([self = ref<MenuManager>()] {
    // The slide may end after this manager is destroyed, so the callback tests its reference
    // first.
    if (self) self->EndContinueStage(false);
  });
}

void MenuManager::WatchAdContinueLevel() {
  // No price is checked or taken on this path; the only conditions are those in CanContinue.
  if (!BeginContinue()) return;
  SlideOutLosePopup();
  StartCoroutine(kContinueDelayAnim);
}

void MenuManager::ContinueButtonPay() {
  // A second tap while the lose pop-up slides out belongs to the continue under way: refuse it
  // before the coin check, or a player who has just paid is told that coins are short.
  if (!CanContinue()) return;
  // Exactly 100 coins are enough and leave 0; with 99 the not-enough-coins screen comes up and the
  // lost match stays as it is.
  if (goldCoin < kContinueCost) {
    wh::Log("Not enough Gold coin");
    if (LevelFailedNotECoins) MoveToFront(*LevelFailedNotECoins);
    return;
  }
  // The continue is started before the coins are taken, so a refused one costs nothing.
  if (!BeginContinue()) return;
  StartCoroutine(kContinueDelayAnim);
  // The check above guarantees at least 100 coins, so the result cannot go below 0: 250 becomes
  // 150.
  goldCoin = prefmanager::SaturatingAdd(goldCoin, -kContinueCost);
  if (prefmanager* pm = prefmanager::instance) pm->SetCoinsValue(goldCoin);
  // Shows the saved total, so the price has to be stored first or the HUD would show the old
  // number.
  ShowTotal(GamePlayController::Counter::Coins, SavedCoins());
  SlideOutLosePopup();
}

wh::Routine MenuManager::ContinueDelayAnim() {
  co_await wh::WaitRealtime(kContinueEndWait);
  // The match finishes its side of the continue before the clock runs again, so the countdown does
  // not start on a match still being restored.
  if (GameManager* gm = GameManager::instance) gm->EndContinue();
  SetTimeScale1();
  if (timer) timer->SetRunning(true);
  // Reports the routine's half; if the pop-up has already gone, this is what permits another
  // continue.
  EndContinueStage(true);
}

// --- pause, scenes, help, sound ------------------------------------------------------------

void MenuManager::PauseGame() {
  ClickOpen();
  // This method raises the flag and leaves the time scale as it is.
  gameIsPause = true;
  if (pauseScreen) MoveToFront(*pauseScreen);
}

void MenuManager::ResumeGame() {
  SetTimeScale1();
  gameIsPause = false;
}

void MenuManager::ResumeCountdown() {
  // Pausing never stops the countdown, so this only matters when something else did.
  GameManager* gm = GameManager::instance;
  // The clock stays as it is for a won or lost match. During a continue it is ContinueDelayAnim
  // that restarts it, at the end of its own wait.
  if (winStarted_ || continuing_ || (gm && gm->gameOver)) return;
  if (timer) timer->SetRunning(true);
}

void MenuManager::RestartGame() {
  // Cleared here as well as in Start, so the static flag is already down while the scene changes.
  gameIsPause = false;
  SceneFlow::Reload(gameObject().world());
}

void MenuManager::ReturnToMainMenu() {
  gameIsPause = false;
  SceneFlow::Load(gameObject().world(), SceneFlow::kMenuScene);
}

void MenuManager::PlayButton() {
  SceneFlow::LoadNext(gameObject().world());
  gameIsPause = false;
}

void MenuManager::HowToPlayButton() {
  if (howToPlayScreen) MoveToFront(*howToPlayScreen);
}

void MenuManager::IKnowButton() {
  // Needs a screen because the pages are its children, counted anew on each press.
  if (!howToPlayScreen) return;
  wh::Transform& screen = howToPlayScreen->transform();
  const int n = screen.childCount();
  // Child 0 is the page already visible, so the index starts at 1. With four children, three
  // presses reveal children 1, 2 and 3, and the fourth closes the screen.
  if (howToPlayIndex <= n - 1) {
    screen.GetChild(howToPlayIndex)->gameObject().SetActive(true);
    ++howToPlayIndex;
  } else {
    // Child 0 is left active, so the screen shows its first page the next time it opens.
    for (int i = 1; i < n; ++i) screen.GetChild(i)->gameObject().SetActive(false);
    howToPlayScreen->SetActive(false);
    howToPlayIndex = 1;
  }
}

namespace {
// True picks the music source and false the effects source. Either may be missing, and the call
// then does nothing.
void SetSourceVolume(bool musicSource, float v) {
  SoundManager* s = SoundManager::instance;
  if (!s) return;
  if (musicSource && s->music) s->music->SetVolume(v);
  if (!musicSource && s->sound) s->sound->SetVolume(v);
}
}  // namespace

void MenuManager::SoundOn() {
  PlaySfx(Sfx::Open);
  SetSourceVolume(false, 1.0f);
  // The volume changes at once and the switch is stored as 1 or 0. It is stored even when there is
  // no SoundManager to change.
  wh::Prefs::SetInt(keys::kSoundStatus, 1);
}
void MenuManager::SoundOff() {
  PlaySfx(Sfx::Close);
  // Only the effects source is silenced; the music keeps its volume and has its own stored switch.
  SetSourceVolume(false, 0.0f);
  wh::Prefs::SetInt(keys::kSoundStatus, 0);
}
void MenuManager::MusicOn() {
  PlaySfx(Sfx::Open);
  SetSourceVolume(true, 1.0f);
  wh::Prefs::SetInt(keys::kMusicStatus, 1);
}
void MenuManager::MusicOff() {
  PlaySfx(Sfx::Close);
  // The counterpart for music: the effects source and its saved switch are left alone.
  SetSourceVolume(true, 0.0f);
  wh::Prefs::SetInt(keys::kMusicStatus, 0);
}
