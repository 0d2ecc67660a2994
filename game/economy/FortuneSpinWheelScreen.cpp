/*
 * Builds the prize wheel's two popups, the wheel panel and the reward screen, and connects them.
 * The piece data is turned into the wheel's pieces and, in the same loop, into the icons and
 * labels laid over its face, so both follow one order. A Demo on the panel's object then receives
 * the spin button, the wheel, the reward screen and the back button, and runs the spin from there.
 */
#include "game/economy/FortuneSpinWheelScreen.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/wheel/SpinWheel.h"
#include "game/economy/Demo.h"
#include "game/economy/RewardScreenController.h"
#include "game/economy/WheelFace.h"
#include "game/scenes/SceneKit.h"
#include "game/screens/UiUtil.h"
#include "game/state/SoundEffects.h"
#include "game/ui/BackAction.h"
#include "game/ui/ClickBinding.h"

using namespace kit;

namespace {
constexpr glm::vec2 kCardSize{960.0f, 1500.0f};
constexpr glm::vec2 kCoinsPos{0.0f, 540.0f}, kCoinsChip{300.0f, 110.0f};
constexpr float kChipIcon = 84.0f;
constexpr int kChipFont = 50;
constexpr glm::vec2 kWheelPos{0.0f, 20.0f};
constexpr float kWheelSize = 780.0f;
// Icons and labels along each piece's middle line, from the centre out.
constexpr float kIconRadius = 0.30f * kWheelSize, kLabelRadius = 0.41f * kWheelSize;
constexpr float kPieceIcon = 96.0f;
constexpr glm::vec2 kPieceLabelSize{120.0f, 64.0f};
constexpr int kPieceLabelFont = 48;
// The pointer: a diamond over the rim at the top.
constexpr float kPointerSize = 70.0f;
// The wheel's top edge is at 20 + 390 = 410, and the pointer's centre sits 8 above it, at 418.
// Turned by 45 degrees, the 70 square reaches about 49 up and down, so its lower tip lies over the
// rim.
constexpr float kPointerY = kWheelPos.y + kWheelSize * 0.5f + 8.0f;
constexpr glm::vec2 kSpinPos{0.0f, -470.0f}, kSpinSize{420.0f, 140.0f};
constexpr glm::vec2 kBackPos{0.0f, -630.0f}, kBackSize{300.0f, 100.0f};
// The reward screen.
constexpr glm::vec2 kRewardCardSize{700.0f, 640.0f};
// The icon spans -180 to 20 across and the value 20 to 220, so they meet without overlapping;
// widen one and the other has to move.
constexpr glm::vec2 kRewardIconPos{-80.0f, 60.0f};
constexpr float kRewardIcon = 200.0f;
constexpr glm::vec2 kRewardValuePos{120.0f, 60.0f}, kRewardValueSize{200.0f, 140.0f};
constexpr int kRewardValueFont = 96;
constexpr glm::vec2 kRewardBackPos{0.0f, -200.0f}, kRewardBackSize{320.0f, 120.0f};

std::shared_ptr<const wh::Sprite> IconOf(const Sprites& art, WheelIcon icon) {
  switch (icon) {
    case WheelIcon::Hint:
      return art.pencil;
    case WheelIcon::Restore:
      return art.eraser;
    case WheelIcon::Timer:
      return art.clock;
    case WheelIcon::AirBlow:
      return art.shuffle;
  }
  // Reached only by a value outside the four cases, and keeps a sprite returned on every path.
  return art.pencil;
}

void Turn(wh::GameObject* o, float clockwiseDegrees) {
  // A positive angle about z turns counter-clockwise, so the sign is flipped to let callers think
  // clockwise, as the piece angles do.
  o->transform().SetLocalRotation(glm::angleAxis(glm::radians(-clockwiseDegrees), glm::vec3(0, 0, 1)));
}

// A piece's icon and label, on its middle line and turned to read from the centre out.
void BuildPieceMarks(wh::World& w, wh::GameObject* wheel, int i, int count, const WheelPieceDef& def,
                     const Sprites& art) {
  // The half step aims at the middle of a piece, not its edge: with 8 pieces, piece 0 is at 22.5
  // degrees and piece 1 at 67.5, clockwise from the top. The count is never zero here, because the
  // caller's loop runs only for existing pieces.
  const float middle = (static_cast<float>(i) + 0.5f) * 360.0f / static_cast<float>(count);
  // Sine gives x and cosine gives y because the angle starts at the top: 0 degrees points up and
  // 90 points right.
  const glm::vec2 out{std::sin(glm::radians(middle)), std::cos(glm::radians(middle))};
  // Icon and label are children of the wheel object, so they follow its rotation.
  wh::GameObject* icon =
      Ui(w, wheel, "Icon" + std::to_string(i), out * kIconRadius, {kPieceIcon, kPieceIcon});
  AddImage(icon, IconOf(art, def.icon))->raycastTarget = false;
  Turn(icon, middle);
  wh::Text* label = Label(w, wheel, "Label" + std::to_string(i), def.label, out * kLabelRadius,
                          kPieceLabelSize, kPieceLabelFont, kWhite);
  label->raycastTarget = false;
  label->outline = true;
  Turn(&label->gameObject(), middle);
}

RewardScreenController* BuildRewardScreen(wh::World& w, wh::GameObject* canvas, const Sprites& art) {
  wh::GameObject* card = nullptr;
  auto* c =
      PopupPanel<RewardScreenController>(w, canvas, art, "RewardScreen", "YOU WON!", kRewardCardSize, &card);
  // The same pictures in the same order as the cases of IconOf; change the two together.
  c->icons = {art.pencil, art.eraser, art.clock, art.shuffle};
  wh::GameObject* icon = Ui(w, card, "RewardIcon", kRewardIconPos, {kRewardIcon, kRewardIcon});
  c->RewardIcon = AddImage(icon, art.pencil)->ref<wh::UiImage>();
  c->RewardIcon->raycastTarget = false;
  // Keeps a picture that is not square in proportion inside the 200 by 200 box.
  c->RewardIcon->preserveAspect = true;
  c->rewardvalue =
      Label(w, card, "rewardvalue", "0", kRewardValuePos, kRewardValueSize, kRewardValueFont, kInk)
          ->ref<wh::Text>();
  wh::Button* back = TextButton(w, card, "Back", "OK", kRewardBackPos, kRewardBackSize, art.buttonGreen);
  BindClick(*back, *c, &RewardScreenController::OnBtnClick);
  c->gameObject().AddComponent<BackAction>()->button = back->ref<wh::Button>();
  return c;
}
}  // namespace

FortuneSpinWheelController* BuildFortuneSpinWheelScreen(wh::World& w, wh::GameObject* canvas,
                                                        const Sprites& art, const WheelData& data) {
  // PopupPanel fills this in. The visible parts go on the card, while the Demo and the BackAction
  // go on the panel's own object.
  wh::GameObject* card = nullptr;
  auto* panel = PopupPanel<FortuneSpinWheelController>(w, canvas, art, "FortuneSpinWheel", "PRIZE WHEEL",
                                                       kCardSize, &card);

  wh::GameObject* coins = Ui(w, card, "Coins", kCoinsPos, kCoinsChip);
  AddImage(coins, art.chip, kWhite, true)->raycastTarget = false;
  AddImage(Ui(w, coins, "Icon", {-95.0f, 0.0f}, {kChipIcon, kChipIcon}), art.coin)->raycastTarget = false;
  panel->TotalCoins =
      Label(w, coins, "TotalCoins", "0", {40.0f, 0.0f}, {200.0f, 100.0f}, kChipFont, kWhite)->ref<wh::Text>();

  const int count = static_cast<int>(data.pieces.size());
  wh::GameObject* wheelObject = Ui(w, card, "Wheel", kWheelPos, {kWheelSize, kWheelSize});
  auto* wheel = wheelObject->AddComponent<wh::SpinWheel>();
  wheel->spinDuration = data.spinDuration;
  // The face is drawn for the same count that places the marks, so its sectors and the icons line
  // up.
  wheel->face = WheelFaceSprite(data.pictureSize, count);
  wheel->onTick = [] { PlaySfx(Sfx::Pick); };
  std::vector<wh::WheelPiece> pieces;
  for (int i = 0; i < count; ++i) {
    const WheelPieceDef& def = data.pieces[i];
    // The loop position is stored as the piece's index, which Demo later passes to PayWheelPiece
    // together with the amount. Reordering the data therefore changes the index that is paid.
    pieces.push_back({IconOf(art, def.icon), def.label, def.amount, def.chance, i, kWhite});
    BuildPieceMarks(w, wheelObject, i, count, def, art);
  }
  // The list is moved from here on and must not be read again.
  wheel->SetPieces(std::move(pieces));
  panel->wheel = wheel->ref<wh::SpinWheel>();

  wh::GameObject* pointer = Ui(w, card, "Pointer", {0.0f, kPointerY}, {kPointerSize, kPointerSize});
  AddImage(pointer, art.white, kInk)->raycastTarget = false;
  Turn(pointer, 45.0f);

  // Built under the canvas, beside the wheel panel and not inside it. That is why Demo has to
  // bring it to the front, and why the panel's back click puts it away separately.
  RewardScreenController* reward = BuildRewardScreen(w, canvas, art);
  panel->RewardScreen = reward->gameObject().ref();

  // Demo::Start returns without binding the click if uiSpinButton is empty, so the fields below
  // have to be set before Start runs.
  auto* demo = panel->gameObject().AddComponent<Demo>();
  wh::Button* spin = TextButton(w, card, "Spin", "SPIN", kSpinPos, kSpinSize, art.buttonOrange);
  demo->uiSpinButton = spin->ref<wh::Button>();
  // Relies on TextButton naming its text child Label; a new name there must be followed here.
  demo->uiSpinButtonText =
      spin->gameObject().transform().Find("Label")->gameObject().GetComponent<wh::Text>()->ref<wh::Text>();
  demo->spinWheel = wheel->ref<wh::SpinWheel>();
  demo->rewardScreen = reward->gameObject().ref();

  wh::Button* back = TextButton(w, card, "Back", "BACK", kBackPos, kBackSize, art.buttonBlue);
  BindClick(*back, *panel, &FortuneSpinWheelController::OnBackBtnClick);
  // Demo disables the buttons in this list while the wheel turns, so another control that leaves
  // the panel has to be added to it too.
  demo->backButtons.push_back(back->ref<wh::Button>());
  panel->gameObject().AddComponent<BackAction>()->button = back->ref<wh::Button>();
  return panel;
}

