/*
 * Builds the calendar's object tree in code and hands the finished pieces to a
 * DailyRewardsInterface by reference. The rules object is filled first; then come the root, a
 * full-screen child that can be hidden, the card with its grid, timer and buttons, the reward
 * popup and the debug row. The component is added last, once the objects it points to exist, apart
 * from the tile template, which is made while its fields are being set. No day tile is placed in
 * the grid here, and the calendar is left inactive under a root that is not.
 */
#include "game/economy/DailyRewardsScreen.h"

#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/content/SpriteFactory.h"
#include "game/economy/DailyRewardUI.h"
#include "game/economy/DailyRewards.h"
#include "game/economy/DailyRewardsFile.h"
#include "game/economy/MainPanelForDailyRewards.h"
#include "game/scenes/SceneKit.h"
#include "game/ui/Panel.h"

using namespace kit;

namespace {
constexpr glm::vec2 kScreenSize{1080.0f, 1920.0f};
// Offsets run from the parent's centre with y up. Down the card, whose edges are at 730 and -730,
// the title takes 700 to 580, the grid view 530 to -290, the countdown -305 to -455 and the button
// -495 to -665, so moving or growing one part means checking its neighbours.
constexpr glm::vec2 kCardSize{960.0f, 1460.0f};
constexpr glm::vec2 kTitlePos{0.0f, 640.0f}, kTitleSize{900.0f, 120.0f};
constexpr int kTitleFont = 76;
// The grid of tiles: three columns in a view that shows two rows and a half.
constexpr glm::vec2 kViewPos{0.0f, 120.0f}, kViewSize{880.0f, 820.0f};
// Three tiles and two gaps need 3 * 270 + 2 * 24 = 858, which fits the view's width of 880. A
// wider tile or a fourth column would not fit.
constexpr glm::vec2 kTileSize{270.0f, 320.0f};
constexpr glm::vec2 kTileSpacing{24.0f, 24.0f};
constexpr int kColumns = 3;
constexpr float kGridPadding = 12.0f;
constexpr glm::vec2 kTileDayPos{0.0f, 118.0f}, kTileDaySize{250.0f, 70.0f};
constexpr glm::vec2 kTileIconPos{0.0f, 8.0f};
// Inside a tile, whose half height is 160, the day text spans 153 to 83, the icon 78 to -62 and
// the amount -75 to -145, so the three never overlap.
constexpr float kTileIcon = 140.0f;
constexpr glm::vec2 kTileAmountPos{0.0f, -110.0f}, kTileAmountSize{250.0f, 70.0f};
constexpr int kTileDayFont = 48, kTileAmountFont = 44;
constexpr glm::vec4 kClaimedColour{0.30f, 0.78f, 0.36f, 1.0f};
constexpr glm::vec4 kUnclaimedColour{0.47f, 0.29f, 0.71f, 1.0f};
constexpr glm::vec4 kNextRewardColour{1.0f, 0.60f, 0.16f, 1.0f};
// Under the grid: the countdown chip, then the claim or close button in one place.
constexpr glm::vec2 kTimePos{0.0f, -380.0f}, kTimeSize{880.0f, 150.0f};
constexpr int kTimeFont = 44;
constexpr glm::vec2 kButtonPos{0.0f, -580.0f}, kButtonSize{520.0f, 170.0f};
// The reward panel, over the card.
constexpr glm::vec2 kRewardCardSize{760.0f, 700.0f};
constexpr glm::vec2 kRewardIconPos{0.0f, 100.0f};
constexpr float kRewardIcon = 240.0f;
constexpr glm::vec2 kRewardTextPos{0.0f, -110.0f}, kRewardTextSize{700.0f, 110.0f};
constexpr int kRewardFont = 56;
constexpr glm::vec2 kRewardOkPos{0.0f, -250.0f}, kRewardOkSize{320.0f, 130.0f};
// The debug panel: a row of small buttons at the bottom of the screen.
constexpr float kDebugY = -860.0f;
constexpr glm::vec2 kDebugSize{250.0f, 100.0f};
// Ten more than a button's width, which leaves a gap of 10 between neighbours.
constexpr float kDebugStep = 260.0f;

bool DebugWanted() {
  // getenv gives null for an unset variable, so that is tested before strcmp. Only the exact text
  // 1 counts; "true" or "01" leaves the panel off.
  const char* v = std::getenv("WORDHEAP_CALENDAR_DEBUG");
  return v && std::strcmp(v, "1") == 0;
}

// A white rounded tile, so that the state colours show as themselves.
std::shared_ptr<const wh::Sprite> TileSprite() {
  // Made on the first call and shared by later ones, so rebuilding the screen does not draw the
  // picture again.
  static const std::shared_ptr<const wh::Sprite> sprite = [] {
    const SlicedImage img = SpriteFactory::RoundedPanel(96, 96, 30, kWhite, {0.85f, 0.85f, 0.85f, 1.0f}, 4);
    // The border goes over as left, bottom, right, top; another order would stretch the rounded
    // corners on the wrong sides.
    return ToSprite(img.image, "day-tile",
                    glm::vec4(img.border.left, img.border.bottom, img.border.right, img.border.top));
  }();
  return sprite;
}

// Makes the one tile that serves as the pattern for the days. It hangs under the world's template
// holder, not under the calendar, so it is not itself a cell of the grid.
wh::GameObject* BuildTileTemplate(wh::World& w, const Sprites& art) {
  wh::GameObject* tile = Ui(w, w.TemplateHolder(), "DayTile", {0.0f, 0.0f}, kTileSize);
  auto* back = AddImage(tile, TileSprite(), kUnclaimedColour, true);
  // The background must not take the pointer; the icon below is set the same way.
  back->raycastTarget = false;
  auto* ui = tile->AddComponent<DailyRewardUI>();
  ui->showRewardName = false;
  ui->colorClaim = kClaimedColour;
  ui->colorUnclaimed = kUnclaimedColour;  // its Awake ran before the background was set
  ui->imageRewardBackground = back->ref<wh::UiImage>();
  ui->textDay = Label(w, tile, "Day", "Day", kTileDayPos, kTileDaySize, kTileDayFont)->ref<wh::Text>();
  wh::GameObject* icon = Ui(w, tile, "Icon", kTileIconPos, {kTileIcon, kTileIcon});
  auto* image = AddImage(icon, nullptr, kUnclaimedColour);
  // A white tint leaves the icon's own colours unchanged; the state colour belongs to the
  // background alone.
  image->color = kWhite;
  image->raycastTarget = false;
  ui->imageReward = image->ref<wh::UiImage>();
  ui->textReward =
      Label(w, tile, "Amount", "", kTileAmountPos, kTileAmountSize, kTileAmountFont)->ref<wh::Text>();
  return tile;
}

wh::Button* DebugButton(wh::World& w, wh::GameObject* panel, const char* name, const char* label, int slot,
                        const Sprites& art) {
  // Subtracting 1.5 centres four slots: 0 to 3 land at -390, -130, 130 and 390. The outer edges
  // reach 515 either way, inside the half width of 540. A fifth button needs a new middle.
  const float x = (static_cast<float>(slot) - 1.5f) * kDebugStep;
  return TextButton(w, panel, name, label, {x, 0.0f}, kDebugSize, art.buttonOrange);
}

void EnsureRules(wh::World& w, const Sprites& art) {
  DailyRewards& rules = DailyRewards::Instance(w);
  // The rules outlive a scene, so days that are already there are kept and the file is not read
  // again.
  if (!rules.rewards.empty()) return;
  // A failed load is only logged; the screen is still built.
  if (auto err = LoadDailyRewards(DefaultDailyRewardsFile(), art, rules.rewards))
    wh::Log("Daily rewards not loaded: " + *err);
}
}  // namespace

DailyRewardsInterface* BuildDailyRewardsScreen(wh::World& w, wh::GameObject* canvas, const Sprites& art) {
  EnsureRules(w, art);
  wh::GameObject* root = Ui(w, canvas, "DailyRewardsScreen", {0.0f, 0.0f}, kScreenSize);
  // The calendar itself, shown once the clock is read.
  wh::GameObject* shown = Ui(w, root, "Calendar", {0.0f, 0.0f}, kScreenSize);
  // The sprite has to stretch over the whole screen, not keep its own shape.
  AddImage(shown, art.white, {0.0f, 0.0f, 0.0f, 0.55f})->preserveAspect = false;  // catches taps
  wh::GameObject* panel = Ui(w, shown, "PanelDailyRewards", {kPanelRestX, 0.0f}, kCardSize);
  AddImage(panel, art.panel, kWhite, true);
  panel->AddComponent<MainPanelForDailyRewards>();
  Label(w, panel, "Title", "DAILY REWARDS", kTitlePos, kTitleSize, kTitleFont, kInk);

  wh::GameObject* view = Ui(w, panel, "Days", kViewPos, kViewSize);
  auto* scroll = view->AddComponent<wh::ScrollRect>();
  wh::GameObject* content = Ui(w, view, "Grid", {0.0f, 0.0f}, {0.0f, 0.0f});
  // The grid object was created with size zero; this call gives it its extent, with the view's
  // height of 820 to start from.
  content->GetComponent<wh::RectTransform>()->StretchTop(kViewSize.y);
  auto* grid = content->AddComponent<wh::GridLayoutGroup>();
  grid->cellSize = kTileSize;
  grid->spacing = kTileSpacing;
  grid->columns = kColumns;
  grid->paddingTop = grid->paddingBottom = kGridPadding;
  // The same object is what the scroll view moves and, further down, the dailyRewardsGroup of the
  // component.
  scroll->content = content->ref();

  wh::GameObject* timer = Ui(w, panel, "SkipTimerBtn", kTimePos, kTimeSize);
  // Picture and text only: no Button is added to this object, and its image ignores taps.
  AddImage(timer, art.chip, kWhite, true)->raycastTarget = false;
  wh::Text* timeDue =
      Label(w, timer, "TimeDue", "", {0.0f, 0.0f}, kTimeSize - glm::vec2(40.0f, 20.0f), kTimeFont);
  wh::Button* claim = TextButton(w, panel, "Claim", "CLAIM", kButtonPos, kButtonSize, art.buttonGreen);
  // Covers the claim button exactly. Neither is hidden here, so which one shows is left to the
  // component.
  wh::Button* close = TextButton(w, panel, "Close", "CLOSE", kButtonPos, kButtonSize, art.buttonBlue);

  wh::GameObject* rewardCard = nullptr;
  wh::GameObject* rewardPanel =
      PopupFrame(w, shown, art, "PanelReward", "DAY CLAIMED", kRewardCardSize, &rewardCard);
  // Puts the popup at its parent's centre, whatever position PopupFrame gave it.
  rewardPanel->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
  wh::GameObject* rewardIcon = Ui(w, rewardCard, "Icon", kRewardIconPos, {kRewardIcon, kRewardIcon});
  auto* rewardImage = AddImage(rewardIcon, nullptr);
  wh::Text* rewardText = CardMessage(w, rewardCard, "", kRewardTextPos, kRewardTextSize);
  rewardText->fontSize = kRewardFont;
  wh::Button* rewardOk =
      TextButton(w, rewardCard, "CloseReward", "OK", kRewardOkPos, kRewardOkSize, art.buttonGreen);
  // Has its own off state, so that showing the calendar does not bring the reward panel up with
  // it.
  rewardPanel->SetActive(false);

  wh::GameObject* debug = Ui(w, shown, "PanelDebug", {0.0f, kDebugY}, {kScreenSize.x, kDebugSize.y});
  wh::Button* advanceDay = DebugButton(w, debug, "AdvanceDay", "REFRESH", 0, art);
  wh::Button* advanceHour = DebugButton(w, debug, "AdvanceHour", "+1 HOUR", 1, art);
  wh::Button* reset = DebugButton(w, debug, "Reset", "RESET", 2, art);
  wh::Button* reload = DebugButton(w, debug, "ReloadScene", "RELOAD", 3, art);

  auto* s = root->AddComponent<DailyRewardsInterface>();
  // The component sits on root, while canvas is the child that gets hidden, so hiding the calendar
  // does not deactivate the component's own object.
  s->canvas = shown->ref();
  s->dailyRewardTemplate = BuildTileTemplate(w, art)->ref();
  s->isDebug = DebugWanted();
  s->panelDebug = debug->ref();
  s->buttonAdvanceDay = advanceDay->ref<wh::Button>();
  s->buttonAdvanceHour = advanceHour->ref<wh::Button>();
  s->buttonReset = reset->ref<wh::Button>();
  s->buttonReloadScene = reload->ref<wh::Button>();
  s->panelReward = rewardPanel->ref();
  s->textReward = rewardText->ref<wh::Text>();
  s->buttonCloseReward = rewardOk->ref<wh::Button>();
  s->imageReward = rewardImage->ref<wh::UiImage>();
  s->buttonClaim = claim->ref<wh::Button>();
  s->buttonClose = close->ref<wh::Button>();
  s->textTimeDue = timeDue->ref<wh::Text>();
  // Replaces the component's default gold with a deeper orange.
  s->nextRewardColor = kNextRewardColour;
  s->dailyRewardsGroup = content->ref();
  s->scrollRect = scroll->ref<wh::ScrollRect>();
  s->PanelDailyRewards = panel->ref();
  s->SkipTimerBtn = timer->ref();
  // Awake ran when the component was added, before the fields were set: hide the calendar now.
  shown->SetActive(false);
  return s;
}

