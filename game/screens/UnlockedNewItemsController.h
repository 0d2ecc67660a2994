// The new-items screen of the milestone levels (5, 10, ... 50): six pictures of the items the
// coming levels bring, then either button hands over to the win pop-up.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/ui/Panel.h"

namespace wh {
struct Sprite;
}

class UnlockedNewItemsController : public Panel<UnlockedNewItemsController> {
 public:
  static constexpr const char* kTypeName = "UnlockedNewItemsController";
  static void Describe(wh::TypeBuilder<UnlockedNewItemsController>& t);

  static constexpr float enteryTime = 1.0f;
  static constexpr float overShoot = 0.05f;
  static constexpr float period = 0.5f;

  // The picture slots; each carries an image.
  std::vector<wh::Ref<wh::GameObject>> items;
  // Every unlockable item's picture, six per milestone, in the order the items unlock.
  std::vector<std::shared_ptr<const wh::Sprite>> allitemsSprites;

  void OnEnable() override;

  // "Claim" and "Back" both show the win pop-up and put this screen away at once.
  void OnBtnClick(const std::string& name);

  // Pictures per milestone: the stride through allitemsSprites.
  static constexpr int kPicturesPerMilestone = 6;

 private:
  void ShowMilestonePictures(int milestone);
};
