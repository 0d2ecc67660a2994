/*
 * On being enabled, works out from the level number whether a milestone was reached, fills the
 * slots from that milestone's block of pictures and slides in. On other levels the slots keep what
 * they had. The buttons end in OnBtnClick, which brings the win pop-up forward and hides this
 * screen.
 */
#include "game/screens/UnlockedNewItemsController.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiImage.h"
#include "game/match/GameManager.h"
#include "game/screens/MenuManager.h"
#include "game/screens/SceneFlow.h"
#include "game/screens/UiUtil.h"
#include "game/screens/UnlockedNewItemsPictures.h"
#include "game/state/SoundManager.h"

namespace {
constexpr int kMilestoneStep = 5, kLastMilestone = 10;

wh::Json SpriteNames(const std::vector<std::shared_ptr<const wh::Sprite>>& sprites) {
  wh::Json a = wh::Json::array();
  // A missing sprite becomes null and is not left out, so positions still match the list.
  for (const auto& s : sprites) a.push_back(s ? wh::Json(s->name) : wh::Json(nullptr));
  return a;
}
}  // namespace

void UnlockedNewItemsController::Describe(wh::TypeBuilder<UnlockedNewItemsController>& t) {
  using C = UnlockedNewItemsController;
  DescribePanel(t);
  t.Field("items", &C::items)
      .ReadOnly("allitemsSprites", [](C& c) { return SpriteNames(c.allitemsSprites); })
      .Method("OnBtnClick", &C::OnBtnClick);
}

void UnlockedNewItemsController::OnEnable() {
  const int level = GameManager::levelNo;
  // Level 15 is milestone 3; level 12 fails the remainder test and level 55 would be milestone 11,
  // past the last. Level 0 needs its own test because 0 % 5 is also 0.
  if (level > 0 && level % kMilestoneStep == 0 && level / kMilestoneStep <= kLastMilestone)
    ShowMilestonePictures(level / kMilestoneStep);
  PopIn();
}

void UnlockedNewItemsController::ShowMilestonePictures(int milestone) {
  for (size_t j = 0; j < items.size(); ++j) {
    wh::UiImage* image = items[j] ? items[j]->GetComponent<wh::UiImage>() : nullptr;
    // A slot without an image is passed over and its picture goes unused; later slots do not
    // shift.
    if (!image) continue;
    // Milestone 3 starts at 6 * 2 = 12, so slot 4 takes picture 16.
    const size_t index = static_cast<size_t>(kPicturesPerMilestone * (milestone - 1)) + j;
    // A short picture list leaves the slot as it was rather than showing nothing.
    if (index >= allitemsSprites.size() || !allitemsSprites[index]) {
      wh::Log("New-items picture " + std::to_string(index) + " is missing (" +
              std::to_string(allitemsSprites.size()) + " pictures); slot " + std::to_string(j) +
              " keeps its picture");
      continue;
    }
    // Sprites from the picture cache have no pixels until they are painted, so this comes before
    // the image takes the sprite.
    UnlockedNewItemsPictures::Paint(*allitemsSprites[index]);
    image->sprite = allitemsSprites[index];
  }
}

void UnlockedNewItemsController::OnBtnClick(const std::string& name) {
  SceneFlow::ResetTimeScale(gameObject().world());
  ClickOpen();
  if (name != "Claim" && name != "Back") return;
  MenuManager* flow = MenuManager::instance;
  if (flow && flow->WinPopup) MoveToFront(*flow->WinPopup);
  gameObject().SetActive(false);
}
