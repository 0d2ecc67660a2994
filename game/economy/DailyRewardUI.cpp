/*
 * Draws one calendar tile from values its owner sets: day and reward before Initialize, state
 * before each Refresh. Initialize writes the texts and icon, while Refresh touches only the
 * background colour and so can run every frame. A part that is not linked is skipped.
 */
#include "game/economy/DailyRewardUI.h"

#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

void DailyRewardUI::Describe(wh::TypeBuilder<DailyRewardUI>& t) {
  using U = DailyRewardUI;
  t.Field("showRewardName", &U::showRewardName)
      .Field("textDay", &U::textDay)
      .Field("textReward", &U::textReward)
      .Field("imageRewardBackground", &U::imageRewardBackground)
      .Field("imageReward", &U::imageReward)
      .Field("colorClaim", &U::colorClaim)
      .Field("colorUnclaimed", &U::colorUnclaimed)
      .Field("day", &U::day)
      .ReadOnly("reward",
                [](U& u) {
                  return wh::Json{{"unit", u.reward.unit}, {"reward", u.reward.reward}};
                })
      .Field("state", &U::state)
      .Method("Initialize", &U::Initialize)
      .Method("Refresh", &U::Refresh);
}

// The authored colour of the tile's background is its unclaimed look; the icon's own colour
// (white, so the picture shows as drawn) would turn every day still to come blank.
void DailyRewardUI::Awake() {
  if (wh::UiImage* back = imageRewardBackground.get()) colorUnclaimed = back->color;
}

// An amount of 2 with unit "Hints" reads "2", or "2 Hints" when showRewardName is on; an amount of
// 0 shows the unit alone.
void DailyRewardUI::Initialize() {
  if (wh::Text* t = textDay.get()) t->text = "Day " + std::to_string(day);
  if (wh::Text* t = textReward.get()) {
    if (reward.reward >= 1)
      t->text = std::to_string(reward.reward) + (showRewardName ? " " + reward.unit : std::string());
    else
      t->text = reward.unit;
  }
  if (wh::UiImage* image = imageReward.get()) image->sprite = reward.sprite;
}

// A claimable day and a claimed one share colorClaim; only a day still to come takes the colour
// saved by Awake.
void DailyRewardUI::Refresh() {
  if (wh::UiImage* back = imageRewardBackground.get())
    back->color = state == DailyRewardState::UNCLAIMED_UNAVAILABLE ? colorUnclaimed : colorClaim;
}
