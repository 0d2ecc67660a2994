/*
 * Shows the calendar and passes the player's clicks to the rules object, which it finds anew
 * through `instance` for each use. Start makes one tile per reward; after that each Update
 * advances the rules' clock and UpdateUI redraws tiles, buttons and countdown from the fresh
 * check. The canvas stays hidden until the rules raise onInitialize, and a claim comes back
 * through onClaimPrize to open the reward panel. UpdateUI and CheckTimeDifference call each other,
 * with readyToClaim as the flag that ends the loop.
 */
#include "game/economy/DailyRewardsInterface.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Routine.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/economy/DailyRewardUI.h"
#include "game/economy/DailyRewards.h"
#include "game/screens/SceneFlow.h"
#include "game/state/SaveKeys.h"
#include "game/state/SoundEffects.h"
#include "game/ui/ClickBinding.h"

namespace {
constexpr float kCloseDelay = 0.5f;  // before the panel leaves, so the click is seen
constexpr float kSlideDelay = 0.25f;
constexpr float kSlideTime = 0.5f;
constexpr float kSlideOutX = 2000.0f;

// Clamping keeps each channel to two digits, so six digits and the terminator fit the buffer.
// Adding 0.5 rounds to the nearest step: (1, 0.5, 0) gives FF8000.
std::string HexRgb(const glm::vec4& c) {
  auto byte = [](float v) { return static_cast<unsigned>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
  return buf;
}

void Show(const wh::Ref<wh::GameObject>& o, bool on) {
  if (wh::GameObject* g = o.get()) g->SetActive(on);
}
// Switches the whole object that carries the component, not just the component.
template <class C>
void ShowOwner(const wh::Ref<C>& c, bool on) {
  if (C* p = c.get()) p->gameObject().SetActive(on);
}
}  // namespace

DailyRewards* DailyRewardsInterface::dailyRewards() {
  return DailyRewards::instance;
}

void DailyRewardsInterface::Describe(wh::TypeBuilder<DailyRewardsInterface>& t) {
  using I = DailyRewardsInterface;
  t.StaticReadOnly("dailyRewards", [] { return DailyRewards::instance; })
      .Field("canvas", &I::canvas)
      .Field("dailyRewardTemplate", &I::dailyRewardTemplate)
      .Field("isDebug", &I::isDebug)
      .Field("panelDebug", &I::panelDebug)
      .Field("buttonAdvanceDay", &I::buttonAdvanceDay)
      .Field("buttonAdvanceHour", &I::buttonAdvanceHour)
      .Field("buttonReset", &I::buttonReset)
      .Field("buttonReloadScene", &I::buttonReloadScene)
      .Field("panelReward", &I::panelReward)
      .Field("textReward", &I::textReward)
      .Field("buttonCloseReward", &I::buttonCloseReward)
      .Field("imageReward", &I::imageReward)
      .Field("buttonClaim", &I::buttonClaim)
      .Field("buttonClose", &I::buttonClose)
      .Field("textTimeDue", &I::textTimeDue)
      .Field("nextRewardColor", &I::nextRewardColor)
      .Field("dailyRewardsGroup", &I::dailyRewardsGroup)
      .Field("scrollRect", &I::scrollRect)
      .Field("readyToClaim", &I::readyToClaim)
      .ReadOnly("dailyRewardsUI", [](I& i) { return i.dailyRewardsUI; })
      .Field("PanelDailyRewards", &I::PanelDailyRewards)
      .Field("SkipTimerBtn", &I::SkipTimerBtn)
      .Method("UpdateUI", &I::UpdateUI)
      .Method("CheckTimeDifference", &I::CheckTimeDifference)
      .Method("SnapToReward", &I::SnapToReward)
      .Method("OnBtnCloseWhenMainClick", &DailyRewardsInterface::OnBtnCloseWhenMainClick)
      .Method("OpenFromMenu", &DailyRewardsInterface::OpenFromMenu)
      .Method("OnClaimClick", &DailyRewardsInterface::OnClaimClick)
      .Method("OnCloseRewardClick", &DailyRewardsInterface::OnCloseRewardClick)
      .Method("OnCloseClick", &DailyRewardsInterface::OnCloseClick)
      .Method("OnAdvanceDayClick", &DailyRewardsInterface::OnAdvanceDayClick)
      .Method("OnAdvanceHourClick", &DailyRewardsInterface::OnAdvanceHourClick)
      .Method("OnResetClick", &DailyRewardsInterface::OnResetClick)
      .Method("OnReloadSceneClick", &DailyRewardsInterface::OnReloadSceneClick)
      .Invokable(kAnimateBtns);
}

void DailyRewardsInterface::Awake() {
  Show(canvas, false);
  // Called for its effect: it finds or creates the rules object, without which the methods below
  // have nothing to show.
  DailyRewards::Instance(gameObject().world());
}

void DailyRewardsInterface::Start() {
  DailyRewards* rules = dailyRewards();
  wh::GameObject* group = dailyRewardsGroup.get();
  wh::GameObject* tile = dailyRewardTemplate.get();
  if (rules && group && tile) {
    // Tiles are made only here, so the rewards list must be filled before Start runs; days added
    // later would get no tile.
    for (std::size_t i = 0; i < rules->rewards.size(); ++i) {
      wh::GameObject* o = gameObject().world().Instantiate(tile, group);
      o->SetActive(true);
      o->transform().SetLocalScale(1.0f);
      auto* ui = o->GetComponent<DailyRewardUI>();
      // A copy without the tile component stays in the group but is left out of dailyRewardsUI.
      if (!ui) continue;
      ui->day = static_cast<int>(i) + 1;
      ui->reward = rules->rewards[i];
      ui->Initialize();
      dailyRewardsUI.push_back(ui->ref<DailyRewardUI>());
    }
  }
  Show(panelDebug, isDebug);
  ShowOwner(buttonClose, false);
  if (wh::Button* b = buttonClaim.get()) BindClick(*b, *this, &DailyRewardsInterface::OnClaimClick);
  if (wh::Button* b = buttonClose.get()) BindClick(*b, *this, &DailyRewardsInterface::OnCloseClick);
  if (wh::Button* b = buttonCloseReward.get())
    BindClick(*b, *this, &DailyRewardsInterface::OnCloseRewardClick);
  if (wh::Button* b = buttonAdvanceDay.get()) BindClick(*b, *this, &DailyRewardsInterface::OnAdvanceDayClick);
  if (wh::Button* b = buttonAdvanceHour.get())
    BindClick(*b, *this, &DailyRewardsInterface::OnAdvanceHourClick);
  if (wh::Button* b = buttonReset.get()) BindClick(*b, *this, &DailyRewardsInterface::OnResetClick);
  if (wh::Button* b = buttonReloadScene.get())
    BindClick(*b, *this, &DailyRewardsInterface::OnReloadSceneClick);
  // Once the first play is recorded, the screen draws itself and then switches off; OpenFromMenu
  // switches it on again.
  if (wh::Prefs::GetInt(keys::kFirstPlay, 0) == 1) {
    UpdateUI();
    gameObject().SetActive(false);
  }
}

// The ids returned by Add are kept because OnDisable needs them to remove exactly these two
// listeners.
void DailyRewardsInterface::OnEnable() {
  DailyRewards* rules = dailyRewards();
  if (!rules) return;
  claimListener_ = rules->onClaimPrize.Add(*this, [this](int day) { OnClaimPrize(day); });
  initListener_ = rules->onInitialize.Add(*this, [this](bool e, std::string m) { OnInitialize(e, m); });
}

void DailyRewardsInterface::OnDisable() {
  if (DailyRewards* rules = dailyRewards()) {
    rules->onClaimPrize.Remove(claimListener_);
    rules->onInitialize.Remove(initListener_);
  }
  claimListener_ = initListener_ = 0;
}

// The rules object can outlive the scene and its listeners capture `this`, so none may stay
// registered after destruction.
void DailyRewardsInterface::OnDestroy() {
  OnDisable();
}

void DailyRewardsInterface::Update() {
  // The rules object does not advance its own clock. Unscaled time keeps the countdown true when
  // game time is slowed or stopped.
  if (DailyRewards* rules = dailyRewards()) rules->TickClock(gameObject().world().time.unscaledDeltaTime);
  UpdateUI();
}

// Brings the screen in line with the rules and may be called at any time. With day 3 claimed and
// day 4 on offer out of 7, tiles 1 to 3 become claimed, 4 available and 5 to 7 still to come.
void DailyRewardsInterface::UpdateUI() {
  DailyRewards* rules = dailyRewards();
  if (!rules) return;
  CheckTimeDifference();
  rules->CheckRewards();
  bool available = false;
  for (const auto& ref : dailyRewardsUI) {
    DailyRewardUI* ui = ref.get();
    if (!ui) continue;
    // This test comes first because the day on offer is also above lastReward and would otherwise
    // be marked as still to come.
    if (ui->day == rules->availableReward) {
      ui->state = DailyRewardState::UNCLAIMED_AVAILABLE;
      available = true;
    } else if (ui->day > rules->lastReward) {
      ui->state = DailyRewardState::UNCLAIMED_UNAVAILABLE;
    } else {
      ui->state = DailyRewardState::CLAIMED;
    }
    ui->Refresh();
  }
  // Claim and close exclude each other: while a day is on offer the panel shows no close button.
  ShowOwner(buttonClaim, available);
  ShowOwner(buttonClose, !available);
  Show(SkipTimerBtn, !available);
  if (available) {
    SnapToReward();
    if (wh::Text* t = textTimeDue.get()) t->text = "You can claim your reward!";
  }
  // Setting the flag from the result lets the countdown resume as soon as nothing is on offer.
  readyToClaim = available;
}

void DailyRewardsInterface::CheckTimeDifference() {
  DailyRewards* rules = dailyRewards();
  // With a day already on offer, no clock reading or no earlier claim, there is nothing to count
  // down to, and the text is left alone.
  if (readyToClaim || !rules || !rules->isInitialized || !rules->lastRewardTime) return;
  const std::int64_t left = rules->GetTimeDifference();
  // Less than a second would print as 00:00:00, so that last stretch goes to the other branch.
  if (left >= dailyrules::kTicksPerSecond) {
    if (wh::Text* t = textTimeDue.get())
      t->text = "Come back in <b><color=#" + HexRgb(nextRewardColor) + ">" + dailyrules::Countdown(left) +
                "</color></b> for your next reward!";
  } else {
    // Must be set before UpdateUI, which calls this method again; the guard at the top then
    // returns at once. With 0.4 s left the check still offers nothing, UpdateUI clears the flag,
    // and the next update tries again.
    readyToClaim = true;
    UpdateUI();
    SnapToReward();
  }
}

// Scrolls the list to the row of the next day to claim, and leaves it alone when the tile or the
// view cannot be found.
void DailyRewardsInterface::SnapToReward() {
  DailyRewards* rules = dailyRewards();
  wh::ScrollRect* scroll = scrollRect.get();
  wh::GameObject* group = dailyRewardsGroup.get();
  if (!rules || !scroll || !group || dailyRewardsUI.empty()) return;
  // The layout is brought up to date before the scroll position is set against it.
  if (auto* grid = group->GetComponent<wh::GridLayoutGroup>()) grid->LayoutNow();
  const int n = static_cast<int>(dailyRewardsUI.size());
  // lastReward counts from 1 and the list from 0, so it already points at the following day: 3
  // gives day 4. The minimum keeps a finished list on its last tile.
  DailyRewardUI* next = dailyRewardsUI[static_cast<std::size_t>(std::min(rules->lastReward, n - 1))].get();
  if (!next) return;
  // The tile's place among the grid's children, counted in rows: the first row shows at the
  // top of the view (1), the last at its bottom (0).
  const auto& children = group->transform().children();
  // The search goes by child position, not day number, because the group may hold children that
  // are not in dailyRewardsUI.
  const auto it = std::find(children.begin(), children.end(), &next->transform());
  if (it == children.end()) return;
  const auto* grid = group->GetComponent<wh::GridLayoutGroup>();
  const int perRow = grid ? std::max(grid->columns, 1) : 1;
  // Rounds up so that a part-filled row counts: 8 children at 3 per row make 3 rows. Child 4 then
  // lies in row 1 and scrolls to 1 - 1/2 = 0.5.
  const int rows = (static_cast<int>(children.size()) + perRow - 1) / perRow;
  const int row = static_cast<int>(it - children.begin()) / perRow;
  // A single row would divide by zero, so it is placed at the top.
  scroll->SetVerticalNormalizedPosition(
      rows > 1 ? 1.0f - static_cast<float>(row) / static_cast<float>(rows - 1) : 1.0f);
}

void DailyRewardsInterface::OnInitialize(bool error, const std::string&) {
  if (error) return;
  DailyRewards* rules = dailyRewards();
  if (!rules) return;
  // Comes before the canvas is shown, so the panel opens with current tiles and buttons.
  UpdateUI();
  Show(canvas, rules->keepOpen || rules->availableReward > 0);
  SnapToReward();
  CheckTimeDifference();
}

// Runs while ClaimPrize is still at work, before the claim is saved, so it relies on the day it is
// given and not on the saved state.
void DailyRewardsInterface::OnClaimPrize(int day) {
  DailyRewards* rules = dailyRewards();
  if (!rules || day < 1 || day > static_cast<int>(rules->rewards.size())) return;
  const Reward& r = rules->rewards[static_cast<std::size_t>(day - 1)];
  Show(panelReward, true);
  Show(SkipTimerBtn, true);
  if (wh::UiImage* image = imageReward.get()) image->sprite = r.sprite;
  if (wh::Text* t = textReward.get())
    t->text = r.reward >= 1 ? "You got " + std::to_string(r.reward) + " " + r.unit + "!"
                            : "You got " + r.unit + "!";
}

void DailyRewardsInterface::OnClaimClick() {
  PlaySfx(Sfx::Open);
  if (DailyRewards* rules = dailyRewards()) rules->ClaimPrize();
  // Cleared before UpdateUI so that its call to CheckTimeDifference can replace the claim text
  // with the new countdown straight away.
  readyToClaim = false;
  UpdateUI();
}

void DailyRewardsInterface::OnCloseRewardClick() {
  PlaySfx(Sfx::Open);
  Show(panelReward, false);
  DailyRewards* rules = dailyRewards();
  // With keepOpen off, closing the reward closes the whole calendar; the same happens when there
  // is no rules object.
  Show(canvas, rules && rules->keepOpen);
}

void DailyRewardsInterface::OnCloseClick() {
  PlaySfx(Sfx::Open);
  Invoke(kAnimateBtns, kCloseDelay);
}

void DailyRewardsInterface::AnimateBtns() {
  SlideOutAndBack(true);
}

void DailyRewardsInterface::OnBtnCloseWhenMainClick() {
  PlaySfx(Sfx::Open);
  SlideOutAndBack(false);
}

// Slides the panel out, hides the canvas, then brings the panel back to x = 0 while hidden so that
// it is in place for the next opening. With toMenu set, the menu's entrance starts once the canvas
// is gone. Without a panel the same end state is reached at once.
void DailyRewardsInterface::SlideOutAndBack(bool toMenu) {
  wh::GameObject* panel = PanelDailyRewards.get();
  if (!panel) {
    Show(canvas, false);
    if (toMenu && menuEntrance) menuEntrance();
    return;
  }
  // The lambda takes its values as parameters because a coroutine keeps copies of those, whereas
  // captures would die with the temporary lambda at the first wait.
  StartCoroutine(
      [](wh::Ref<DailyRewardsInterface> self, wh::Ref<wh::GameObject> panel, bool toMenu) -> wh::Routine {
        co_await wh::Wait(kSlideDelay);
        // A scene change during the wait can destroy either object, so both are tested here and
        // again when the slide ends.
        if (!self || !panel) co_return;
        auto* tweens = panel->world().GetSystem<wh::TweenSystem>();
        tweens->MoveLocalX(panel.get(), kSlideOutX, kSlideTime)
            .SetEase(wh::Ease::InElastic)
            .OnComplete([self, panel, toMenu] {
              if (!self || !panel) return;
              Show(self->canvas, false);
              panel->world().GetSystem<wh::TweenSystem>()->MoveLocalX(panel.get(), 0.0f, kSlideTime);
              if (toMenu && menuEntrance) menuEntrance();
            });
      }(ref<DailyRewardsInterface>(), panel->ref(), toMenu));
}

void DailyRewardsInterface::OnAdvanceDayClick() {
  UpdateUI();
}

void DailyRewardsInterface::OnAdvanceHourClick() {
  // The extra hour lives in memory until a claim saves it; InitializeTimer puts back the saved
  // value.
  if (DailyRewards* rules = dailyRewards()) rules->debugTime += 1;
  UpdateUI();
}

void DailyRewardsInterface::OnResetClick() {
  if (DailyRewards* rules = dailyRewards()) rules->ResetSaved();
  // Lets the countdown run again; the tiles follow at the next Update.
  readyToClaim = false;
}

void DailyRewardsInterface::OnReloadSceneClick() {
  SceneFlow::Reload(gameObject().world());
}

void DailyRewardsInterface::OpenFromMenu() {
  // Switching on comes first so that OnEnable has its listeners in place when the timer raises
  // onInitialize; otherwise the canvas would stay hidden.
  gameObject().SetActive(true);
  DailyRewards::Instance(gameObject().world()).StartTimerOnDailyRewardBtnClick();
}
