#include "game/screens/ComboBarScreen.h"

#include "game/match/ComboBarController.h"
#include "game/scenes/SceneKit.h"

using namespace kit;

namespace {
// The combo bar lies in the strip between the word board and the tray's far rim, so it never
// covers the heap; its text shares the strip, left of the track, clear of the word.
constexpr glm::vec2 kRootPos{0.0f, 530.0f}, kRootSize{900.0f, 80.0f};
constexpr glm::vec2 kTrackPos{120.0f, 0.0f}, kTrackSize{440.0f, 34.0f}, kFillSize{432.0f, 26.0f};
constexpr glm::vec4 kTrackColour{0.25f, 0.18f, 0.40f, 0.45f};
constexpr glm::vec2 kTextPos{-245.0f, 2.0f}, kTextSize{300.0f, 70.0f};
constexpr int kTextFont = 46;
constexpr glm::vec4 kTextColour{1.0f, 0.85f, 0.25f, 1.0f};
}  // namespace

ComboBarController* BuildComboBar(wh::World& w, wh::GameObject* canvas, const kit::Sprites& art) {
  wh::GameObject* comboRoot = Ui(w, canvas, "Combo", kRootPos, kRootSize);
  wh::GameObject* comboTrack = Ui(w, comboRoot, "Track", kTrackPos, kTrackSize);
  // The combo bar lies over the tray and must not catch taps.
  AddImage(comboTrack, art.track, kTrackColour, true)->raycastTarget = false;
  wh::GameObject* comboFillObj = Ui(w, comboTrack, "Fill", {0.0f, 0.0f}, kFillSize);
  auto* comboFill = AddImage(comboFillObj, art.fill, kWhite, false);
  comboFill->raycastTarget = false;
  comboFill->type = wh::ImageType::Filled;
  comboFill->fillMethod = wh::FillMethod::Horizontal;
  comboFill->fillOrigin = wh::FillOrigin::Left;
  comboFill->preserveAspect = false;
  wh::Text* comboText =
      Label(w, comboRoot, "ComboText", "Combo x2", kTextPos, kTextSize, kTextFont, kTextColour);
  comboText->gameObject().SetActive(false);
  auto* combo = comboRoot->AddComponent<ComboBarController>();
  combo->filledComboBar = comboFill->ref<wh::UiImage>();
  combo->comboText = comboText->ref<wh::Text>();
  return combo;
}
