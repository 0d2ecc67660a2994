// The match flow controller: the pause flag the match obeys, the pause screen, the win sequence
// and the move to the next level, the lose pop-up and both continues, restart and the way back
// to the main menu, the how-to-play pages and four sound and music toggles.
#pragma once
#include <cstdint>

#include "engine/core/GameObject.h"

namespace wh {
class Text;
}
class Timer;

class MenuManager : public wh::Behaviour<MenuManager> {
 public:
  static constexpr const char* kTypeName = "MenuManager";
  static void Describe(wh::TypeBuilder<MenuManager>& t);

  static constexpr float enteryTime = 1.0f;
  static constexpr float overShoot = 0.05f;
  static constexpr float period = 0.5f;

  static MenuManager* instance;
  static bool gameIsPause;

  wh::Ref<wh::GameObject> howToPlayScreen;
  wh::Ref<wh::GameObject> losePopup;
  wh::Ref<wh::GameObject> WinPopup;
  wh::Ref<wh::GameObject> pauseScreen;
  wh::Ref<Timer> timer;
  // The HUD's star and coin texts, for reading; the HUD writes them (GamePlayController::ShowCounter).
  wh::Ref<wh::Text> totalPointText;
  std::int32_t goldCoin = 0;
  wh::Ref<wh::Text> totalGoldText;
  wh::Ref<wh::GameObject> LevelFailedNotECoins;
  wh::Ref<wh::GameObject> UnlockedNewItemsScreen;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void WinScreen();
  void GameOverScreen(bool status);
  void NextLevel();
  void WatchAdContinueLevel();
  void ContinueButtonPay();
  void ReturnToMainMenu();
  void PauseGame();
  void ResumeGame();
  // The pause screen's resume: the countdown runs again, unless a win, a full bar or a time-out
  // stopped it (only a continue restarts the clock after a loss).
  void ResumeCountdown();
  void RestartGame();
  void PlayButton();
  void HowToPlayButton();
  void IKnowButton();
  void SoundOn();
  void SoundOff();
  void MusicOn();
  void MusicOff();

  wh::Routine WinDelay();
  static constexpr wh::StepHandle kWinDelay{"WinDelay", &MenuManager::WinDelay};
  wh::Routine DelayVictoryAnim();
  static constexpr wh::StepHandle kDelayVictoryAnim{"DelayVictoryAnim", &MenuManager::DelayVictoryAnim};
  wh::Routine ContinueDelayAnim();
  static constexpr wh::StepHandle kContinueDelayAnim{"ContinueDelayAnim", &MenuManager::ContinueDelayAnim};
  wh::Routine DelayCollider(wh::Ref<wh::GameObject> copy);
  static constexpr wh::StepHandle kDelayCollider{"DelayCollider", &MenuManager::DelayCollider};

  bool continuing() const { return continuing_; }

 private:
  // A continue is taken only while the match is lost, its lose pop-up is up and no other
  // continue is under way; the reason it is refused goes to the log.
  bool CanContinue() const;
  // Puts the tile bar's copies back into the play area. False when the request is refused.
  bool BeginContinue();
  void SlideOutLosePopup();
  // A continue is under way until both its routine and the lose pop-up's slide are over.
  void EndContinueStage(bool routineOver);

  int howToPlayIndex = 1;
  bool winStarted_ = false;
  bool continuing_ = false;
  bool continueRoutineOver_ = false, losePopupGone_ = false;
};
