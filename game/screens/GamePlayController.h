// The match HUD: the top and bottom bars, the four power-up stocks, the coin and star totals and
// the level caption. It fills its counters when activated, slides in like every panel, and
// carries the match screen's two exits (bars away before the next level; a short wait before
// the main menu).
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "game/ui/Panel.h"

namespace wh {
class Text;
}

class GamePlayController : public Panel<GamePlayController> {
 public:
  static constexpr const char* kTypeName = "GamePlayController";
  static void Describe(wh::TypeBuilder<GamePlayController>& t);

  static constexpr float enteryTime = 1.0f;
  static constexpr float overShoot = 0.05f;
  static constexpr float period = 0.5f;

  static GamePlayController* instance;

  wh::Ref<wh::GameObject> Top;
  wh::Ref<wh::GameObject> Buttom;
  wh::Ref<wh::Text> Hints, Timers, Restorers, AirBlows, TotalCoins, TotalStars, levelNumber;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  void onAnimateOut();
  void onAnimateOutNextLevel();
  void OnAnimatedUIIn();
  // The HUD's own buttons by name: "Help" opens the how-to-play pages.
  void OnBtnClick(const std::string& name);
  wh::Routine AnimateIn();
  static constexpr wh::StepHandle kAnimateIn{"AnimateIn", &GamePlayController::AnimateIn};
  wh::Routine AnimateOut();
  static constexpr wh::StepHandle kAnimateOut{"AnimateOut", &GamePlayController::AnimateOut};
  wh::Routine AnimateOutNextLevel();
  static constexpr wh::StepHandle kAnimateOutNextLevel{"AnimateOutNextLevel",
                                                       &GamePlayController::AnimateOutNextLevel};

  // The six counters the HUD shows.
  enum class Counter { Hints, Timers, Restorers, AirBlows, Coins, Stars };
  // The one writer of the counters' texts: the match controller and the match flow hold the same
  // texts under their own names, and show a new value through here.
  void ShowCounter(Counter counter, std::int64_t value);
  // Shows the six counters from the saved values.
  void ShowCounters();

  // Where the bars stand in play, and where they go when the HUD clears away.
  static constexpr float kTopInY = 1029.0f, kBottomInY = -687.0f;
  static constexpr float kTopOutY = 2025.0f, kBottomOutY = -1687.0f;
};
