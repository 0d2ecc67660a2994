/*
 * Creates the menu's objects in code and wires them to a MainMenuAnimations controller. The
 * elements are built in their starting state, off screen or at zero scale, and the controller gets
 * references to them so that its entrance can bring them in. Play's click goes to the controller's
 * exit, which at its end activates the leaves screen built here as inactive. Coins, stars and
 * level are read from the saved values once, while building.
 */
#include "game/screens/MainMenuScreen.h"

#include <string>

#include "engine/storage/Prefs.h"
#include "game/scenes/SceneKit.h"
#include "game/screens/MainMenuAnimations.h"
#include "game/screens/MatchLoadScreen.h"
#include "game/screens/UiUtil.h"
#include "game/state/SaveKeys.h"
#include "game/ui/ClickBinding.h"

using namespace kit;

namespace {
// Where the entrance finds each element: off screen, and Play at no size.
constexpr float kTitleStartY = 2000.0f, kTopStartY = 400.0f, kButtomStartY = -1687.0f;
// Far enough out to hide the whole column: 220 wide and centred at -1300, Left ends at x -1190,
// while the 1080-wide canvas ends at -540.
constexpr float kLeftStartX = -1300.0f, kRightStartX = 1300.0f;
// The title holder rests at the top edge; its banner hangs below it.
constexpr glm::vec2 kTitleSize{980.0f, 260.0f};
// Offsets from the title holder: when that rests at y 850, the word is centred at 650 and the
// tagline at 520.
constexpr glm::vec2 kWordPos{0.0f, -200.0f}, kWordSize{980.0f, 220.0f};
constexpr glm::vec2 kTaglinePos{0.0f, -330.0f}, kTaglineSize{900.0f, 80.0f};
constexpr int kWordFont = 150, kTaglineFont = 46;
// The top bar runs along the top edge of a full-canvas holder.
constexpr glm::vec2 kTopBarPos{0.0f, 900.0f}, kTopBarSize{1040.0f, 110.0f};
constexpr glm::vec2 kChipSize{300.0f, 90.0f}, kChipIconSize{80.0f, 80.0f}, kChipValueSize{180.0f, 80.0f};
// The chips stay inside the 1040-wide bar: the coin chip, 300 wide at x -340, covers -490 to -190,
// and the star chip mirrors it.
constexpr float kCoinChipX = -340.0f, kStarChipX = 340.0f, kChipIconX = -90.0f, kChipValueX = 40.0f;
constexpr int kChipFont = 52;
constexpr glm::vec2 kPlayPos{0.0f, -150.0f}, kPlaySize{560.0f, 190.0f};
constexpr glm::vec2 kButtomSize{1040.0f, 180.0f};
constexpr glm::vec2 kLevelPos{0.0f, 0.0f}, kLevelSize{900.0f, 120.0f};
constexpr int kLevelFont = 64;
constexpr glm::vec2 kColumnPos{0.0f, 150.0f}, kColumnSize{220.0f, 520.0f};
// Buttons 180 high at these centres leave a gap of 100 between them, from y 50 to -50. The upper
// button's caption, centred at 140 - 110 = 30, goes there.
constexpr glm::vec2 kUpperButtonPos{0.0f, 140.0f}, kLowerButtonPos{0.0f, -140.0f};
constexpr float kRoundButton = 180.0f;
constexpr glm::vec2 kCaptionOffset{0.0f, -110.0f}, kCaptionSize{220.0f, 50.0f};
constexpr int kCaptionFont = 30, kGlyphFont = 110;
constexpr glm::vec4 kMoreGamesTint{0.98f, 0.55f, 0.20f, 1.0f};
constexpr glm::vec4 kDailyTint{0.25f, 0.70f, 0.40f, 1.0f};
constexpr glm::vec2 kFullScreen{1080.0f, 1920.0f};

void Chip(wh::World& w, wh::GameObject* bar, const std::string& name, float x,
          std::shared_ptr<const wh::Sprite> icon, std::int32_t value, const Sprites& art) {
  wh::GameObject* chip = Ui(w, bar, name, {x, 0.0f}, kChipSize);
  AddImage(chip, art.chip, kWhite, true);
  // The sprite pointer was taken by value, so moving it gives up this function's copy and leaves
  // the one in the art set alone.
  AddImage(Ui(w, chip, "Icon", {kChipIconX, 0.0f}, kChipIconSize), std::move(icon));
  // The number is plain text from here on; nothing in this builder refreshes it when the saved
  // value changes.
  Label(w, chip, "Value", std::to_string(value), {kChipValueX, 0.0f}, kChipValueSize, kChipFont);
}

// A round button in a column that shows `panel` in front, with its caption below it; a plain
// disc gets a tint and a glyph on it.
struct Opener {
  const char* name;
  const char* caption;
  glm::vec2 pos;
  std::shared_ptr<const wh::Sprite> icon;
  glm::vec4 tint = kWhite;
  const char* glyph = "";
};
void PanelOpener(wh::World& w, wh::GameObject* column, const Opener& o, wh::GameObject* panel) {
  wh::Button* b = IconButton(w, column, o.name, o.pos, kRoundButton, o.icon);
  // The disc's image is on the button object itself, so the tint colours the disc and not the
  // glyph added below.
  b->gameObject().GetComponent<wh::UiImage>()->color = o.tint;
  // Glyph and caption take no raycasts, so a tap on the glyph reaches the button under it.
  if (*o.glyph)
    Label(w, &b->gameObject(), "Glyph", o.glyph, {0.0f, 0.0f}, {kRoundButton, kRoundButton}, kGlyphFont)
        ->raycastTarget = false;
  // The caption is a child of the column, not of the button, so its position is worked out from
  // the button's. Its name is derived too, as in "RateUsButtonCaption".
  Label(w, column, std::string(o.name) + "Caption", o.caption, o.pos + kCaptionOffset, kCaptionSize,
        kCaptionFont)
      ->raycastTarget = false;
  // With a null panel the button is built but left unbound, for other code to find by name and
  // bind.
  if (panel) BindOpener(b->gameObject(), *panel);
}
}  // namespace

MainMenuAnimations* BuildMainMenuScreen(wh::World& w, wh::GameObject* canvas, const kit::Sprites& art,
                                        wh::GameObject* moreGames, wh::GameObject* rateUs) {
  // The controller has an object of its own outside the canvas, so moving or hiding an element
  // does not touch it.
  auto* menu = w.CreateObject("MainMenu")->AddComponent<MainMenuAnimations>();

  wh::GameObject* title = Ui(w, canvas, "Title", {0.0f, kTitleStartY}, kTitleSize);
  Label(w, title, "Word", "WORDHEAP", kWordPos, kWordSize, kWordFont, {1.0f, 0.86f, 0.25f, 1.0f});
  Label(w, title, "Tagline", "tap, match three, spell the word", kTaglinePos, kTaglineSize, kTaglineFont,
        kWhite);

  wh::GameObject* top = Ui(w, canvas, "Top", {0.0f, kTopStartY}, kFullScreen);
  wh::GameObject* bar = Ui(w, top, "Bar", kTopBarPos, kTopBarSize);
  AddImage(bar, art.bar, kWhite, true);
  // A value that was never saved shows as 0.
  Chip(w, bar, "Coins", kCoinChipX, art.coin, wh::Prefs::GetInt(keys::kCoins, 0), art);
  Chip(w, bar, "Stars", kStarChipX, art.star, wh::Prefs::GetInt(keys::kStars, 0), art);

  wh::GameObject* buttom = Ui(w, canvas, "Buttom", {0.0f, kButtomStartY}, kButtomSize);
  AddImage(buttom, art.bar, kWhite, true);
  // The level Play opens, named as the match's HUD names it.
  const int level = wh::Prefs::GetInt(keys::kSavedLevel, 0);
  // Level 0 reads "TUTORIAL", level 7 reads "LEVEL 7".
  Label(w, buttom, "Level", level == 0 ? "TUTORIAL" : "LEVEL " + std::to_string(level), kLevelPos, kLevelSize,
        kLevelFont);

  wh::GameObject* left = Ui(w, canvas, "Left", {kLeftStartX, kColumnPos.y}, kColumnSize);
  PanelOpener(w, left, {"MoreGamesButton", "MORE GAMES", kUpperButtonPos, art.circle, kMoreGamesTint, "+"},
              moreGames);
  // The wheel is opened by the scene, which builds its screen.
  PanelOpener(w, left, {"WheelButton", "PRIZE WHEEL", kLowerButtonPos, art.wheelIcon}, nullptr);
  wh::GameObject* right = Ui(w, canvas, "Right", {kRightStartX, kColumnPos.y}, kColumnSize);
  PanelOpener(w, right, {"RateUsButton", "RATE US", kUpperButtonPos, art.star}, rateUs);
  // The calendar is opened by the scene, which builds its screen.
  PanelOpener(w, right, {"DailyRewardsButton", "DAILY GIFT", kLowerButtonPos, art.circle, kDailyTint, "7"},
              nullptr);

  wh::Button* play = TextButton(w, canvas, "Play", "PLAY", kPlayPos, kPlaySize, art.buttonGreen);
  // Position is final from the start; only the scale is animated, and entered() stays false until
  // it reaches 1.
  play->gameObject().transform().SetLocalScale(0.0f);
  BindClick(*play, *menu, &MainMenuAnimations::onAnimateOut);

  // Created after the other elements, so as the last sibling it lies over them when shown.
  wh::GameObject* leaves = Ui(w, canvas, "LeavesAnimationScreen", {0.0f, 0.0f}, kFullScreen);
  leaves->AddComponent<MatchLoadScreen>();
  // This has to be off before the menu runs: MatchLoadScreen loads the match when it is enabled,
  // so an active leaves screen would skip the menu.
  leaves->SetActive(false);

  // The entrance and exit find their elements only through these references, and pass over one
  // that is unset.
  menu->Title = title->ref();
  menu->Top = top->ref();
  menu->Play = play->gameObject().ref();
  menu->Buttom = buttom->ref();
  menu->Left = left->ref();
  menu->Right = right->ref();
  menu->LeavesAnimationScreen = leaves->ref();
  return menu;
}
