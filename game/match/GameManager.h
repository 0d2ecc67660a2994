// The match controller: one per match scene, made again for every level. It sets the level up
// (word layout, the heap of copies), and its tick keeps the tile bar sorted, glides copies to
// their slots, merges triples in three timed steps, pays stars and decides win or loss.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/match/TileBarGlides.h"

namespace wh {
class Text;
struct Sprite;
}  // namespace wh
class ComboBarController;
class Timer;

class GameManager : public wh::Behaviour<GameManager> {
 public:
  static constexpr const char* kTypeName = "GameManager";
  static void Describe(wh::TypeBuilder<GameManager>& t);

  // A level record: the word as letter templates (an empty entry is a gap) and the number of
  // item triples.
  struct Level {
    std::vector<wh::Ref<wh::GameObject>> level;
    std::int32_t itemNo = 0;
  };

  static GameManager* instance;
  static std::int32_t levelNo;
  static std::int32_t comboCounter;

  // Editor data.
  std::vector<Level> dataLevel;
  std::vector<wh::Ref<wh::GameObject>> letterTemplates;
  std::vector<wh::Ref<wh::GameObject>> itemTemplates;
  wh::Ref<wh::GameObject> levelLayout;
  wh::Ref<wh::GameObject> targetBar;
  std::shared_ptr<const wh::Sprite> starIcon;
  wh::Ref<wh::GameObject> starEnd;
  wh::Ref<wh::GameObject> parentUI;
  wh::Ref<wh::GameObject> starPoint;
  wh::Ref<wh::GameObject> match3ExplosionVFX;
  wh::Ref<ComboBarController> comboBarController;
  wh::Ref<Timer> timer;
  wh::Ref<wh::GameObject> eraserSpawnLocation;
  wh::Ref<wh::GameObject> windEffect;
  wh::Ref<wh::GameObject> InGameShowScreen;
  // The HUD's four stock texts, for reading; the HUD writes them (GamePlayController::ShowCounter).
  wh::Ref<wh::Text> pencilAmountText, eraserAmountText, clockAmountText, shuffleAmountText;

  // Match state.
  std::vector<wh::Ref<wh::GameObject>> levelMapping;
  std::vector<wh::Ref<wh::GameObject>> tileBar;
  std::vector<wh::Ref<wh::GameObject>> itemsInCurrentLevel;
  std::vector<wh::Ref<wh::GameObject>> collectedList;
  wh::Ref<wh::GameObject> starImage;
  std::int32_t pencilAmount = 0, eraserAmount = 0, clockAmount = 0, shuffleAmount = 0;
  bool clockPowerup = false;
  float clockPowerupTimeRemaining = 0.0f;
  float shuffleTimer = 3.0f;
  bool shuffleReady = true;
  std::int32_t numberOfLetterLeft = 0;
  std::int32_t collectedStars = 5;
  std::int32_t totalStars = 0;
  float starFlyingSpeed = 1.0f;
  float starOffset = 0.0f;
  bool gameOver = false;
  bool isMerging = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void AsignLetterId();
  void AsignItemId();
  void SetLevel();
  void SpawnItem();
  void SpwanLevels();
  void WinableSetting();
  wh::Routine DelayCollider(wh::Ref<wh::GameObject> newlySpawnObject);
  static constexpr wh::StepHandle kDelayCollider{"DelayCollider", &GameManager::DelayCollider};

  void WinCondition();
  void GameOver();
  wh::Routine GameOverDelay();
  static constexpr wh::StepHandle kGameOverDelay{"GameOverDelay", &GameManager::GameOverDelay};

  wh::Routine MergeItem(int i);
  static constexpr wh::StepHandle kMergeItem{"MergeItem", &GameManager::MergeItem};
  wh::Routine EffectAndSpawn(int j);
  static constexpr wh::StepHandle kEffectAndSpawn{"EffectAndSpawn", &GameManager::EffectAndSpawn};
  wh::Routine MergeItemDelay();
  static constexpr wh::StepHandle kMergeItemDelay{"MergeItemDelay", &GameManager::MergeItemDelay};
  wh::Routine DelaySpawnStar();
  static constexpr wh::StepHandle kDelaySpawnStar{"DelaySpawnStar", &GameManager::DelaySpawnStar};
  wh::Routine DelayStarDisable(wh::Ref<wh::GameObject> star);
  static constexpr wh::StepHandle kDelayStarDisable{"DelayStarDisable", &GameManager::DelayStarDisable};

  // The power-ups, bound to the HUD's four buttons. Each use spends one from its stock; with
  // none left the button opens the power-up shop instead.
  void EraserPowerup();
  void ClockPowerup();
  void ShufflePowerup();
  void PencilPowerup();
  wh::Routine DelayClearTilebar();
  static constexpr wh::StepHandle kDelayClearTilebar{"DelayClearTilebar", &GameManager::DelayClearTilebar};
  wh::Routine WindEffectDuration();
  static constexpr wh::StepHandle kWindEffectDuration{"WindEffectDuration", &GameManager::WindEffectDuration};
  wh::Routine DelayShuffle();
  static constexpr wh::StepHandle kDelayShuffle{"DelayShuffle", &GameManager::DelayShuffle};

  // What other classes change in the match. A tapped copy goes to the end of the bar.
  void TakeIntoBar(wh::GameObject& copy);
  void SetClockRunning(bool running);
  // A continue, first half: the bar's copies are thrown back into the tray as new copies (the
  // old ones go) and a clock that ran out gets time back. Returns the new copies, whose
  // colliders the caller wakes. The bar list itself is let go by EndContinue.
  std::vector<wh::Ref<wh::GameObject>> BeginContinue();
  void EndContinue();
  // The clock power-up's freeze runs down by `dt` while the countdown stands still.
  void RunDownClockFreeze(float dt);
  // The combo bar ran dry: the next merge starts a new combo.
  static void EndCombo();
  // The level after the one in play becomes the saved level.
  static void AdvanceLevel();

  // The record in play (entry levelNo, or the generated record past the end of the list).
  Level& CurrentLevel();
  const std::vector<wh::Ref<wh::GameObject>>& stars() const { return listStar; }
  wh::GameObject* lastPoint() const { return point.get(); }
  float originalStartTime() const { return originalTime; }

  // The glides that take the bar's copies to their slots.
  const TileBarGlides& barGlides() const { return barGlides_; }

 private:
  void MoveItemToItemList();
  void Match3PointsAndMove();
  void MergePayout();
  wh::GameObject* PlaceCopy(const wh::GameObject* templ);
  void ShowCounts();
  // The bar as it counts: without the entries the eraser has sent back and the bar is about to
  // let go.
  std::vector<wh::Ref<wh::GameObject>> LiveBar() const;
  void OpenShop();
  void PencilIntoBar(wh::GameObject& copy);

  std::vector<std::int32_t> group;
  std::vector<wh::Ref<wh::GameObject>> listStar;
  wh::Ref<wh::GameObject> point;
  float originalTime = 0.0f;
  bool hasAddGold = false, hasAddPoint = false;
  bool isNotExplodeYet = true;
  int playIndex_ = 0;
  // Bar entries the eraser has sent back, until its delayed clear takes them out of the bar.
  std::vector<wh::Ref<wh::GameObject>> erased_;
  TileBarGlides barGlides_;
};
