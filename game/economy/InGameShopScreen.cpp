/*
 * Lays out the power-up shop as a tree of UI objects, wires its controls to their handlers and
 * returns the shop's controller. The card inside the popup holds the star total, the close
 * control, the packs, the ad offers and the coin chip, while the coin panel and the two notices
 * hang from the canvas itself. A button's object name doubles as the argument its handler
 * receives, so names such as "2Hints" or "Back" are part of the wiring and not free to change. The
 * references stored on the controller here are what a later purchase reads, updates and shows.
 */
#include "game/economy/InGameShopScreen.h"

#include "game/economy/FailedBuy.h"
#include "game/economy/ShopController.h"
#include "game/economy/SuccessBuy.h"
#include "game/scenes/SceneKit.h"
#include "game/screens/UiUtil.h"
#include "game/ui/ClickBinding.h"

using namespace kit;

namespace {
constexpr glm::vec2 kCardSize{960.0f, 1500.0f};
constexpr glm::vec2 kStarsPos{-150.0f, 540.0f}, kStarsChip{360.0f, 110.0f};
constexpr glm::vec2 kCoinsPos{210.0f, 540.0f}, kCoinsChip{260.0f, 110.0f};
constexpr float kChipIcon = 84.0f;
constexpr int kChipFont = 50;
constexpr glm::vec2 kClosePos{420.0f, 690.0f};
constexpr float kCloseSize = 120.0f;
// The packs: two columns of three.
constexpr float kPackColumnX = 225.0f, kPackTopY = 300.0f, kPackRowStep = 290.0f;
// Columns stand 450 apart and rows 290 apart, so a 420 by 260 pack leaves a gap of 30 both ways.
// Enlarging a pack means widening the column and row steps too.
constexpr glm::vec2 kPackSize{420.0f, 260.0f};
constexpr glm::vec2 kPackIconPos{-110.0f, 30.0f};
constexpr float kPackIcon = 130.0f;
constexpr glm::vec2 kPackCountPos{80.0f, 30.0f}, kPackCountSize{180.0f, 100.0f};
constexpr glm::vec2 kPackPricePos{20.0f, -75.0f}, kPackPriceSize{240.0f, 70.0f};
constexpr glm::vec2 kPackStarPos{-120.0f, -75.0f};
constexpr float kPackStar = 64.0f;
constexpr int kPackCountFont = 64, kPackPriceFont = 50;
// The watch-ad offers, side by side under the packs.
constexpr float kAdRowY = -585.0f, kAdColumnX = 225.0f;
constexpr glm::vec2 kAdSize{420.0f, 170.0f};
constexpr glm::vec2 kAdIconPos{-140.0f, 0.0f};
constexpr float kAdIcon = 110.0f;
constexpr glm::vec2 kAdLabelPos{50.0f, 0.0f}, kAdLabelSize{280.0f, 140.0f};
constexpr int kAdFont = 40;
// Taking positions as centres, the last pack row ends at -280 - 130 = -410, the caption spans -425
// to -485 and the ad row starts at -500, so there is little room to move any of them alone.
constexpr glm::vec2 kAdCaptionPos{0.0f, -455.0f}, kAdCaptionSize{860.0f, 60.0f};
constexpr int kAdCaptionFont = 40;
// The notices rest low on the screen, clear of the packs, and never catch a tap.
constexpr float kNoticeY = -820.0f;
constexpr glm::vec2 kNoticeSize{760.0f, 170.0f};
constexpr int kNoticeFont = 52;
// The coin panel.
constexpr glm::vec2 kCoinCardSize{700.0f, 560.0f};
constexpr glm::vec2 kCoinRowPos{0.0f, 60.0f};
constexpr glm::vec2 kCoinBackPos{0.0f, -160.0f}, kCoinBackSize{320.0f, 120.0f};

// How one pack looks. The icon is a pointer to a member of Sprites, so the table can exist before
// any art is loaded; art.*p.icon picks the real sprite when the screen is built.
struct PackLook {
  const char* name;
  std::shared_ptr<const wh::Sprite> Sprites::*icon;
  const char* count;
  const char* price;
};
// The count and price are drawn and nothing more: what is charged and granted comes from
// kPriceList in InGameShopSceenController.cpp, so the two tables must change together. A name that
// list lacks gives a button that buys nothing, because GetItem finds no match and returns.
const PackLook kPacks[] = {
    {"2Hints", &Sprites::pencil, "x2", "500"},     {"5Hints", &Sprites::pencil, "x5", "1200"},
    {"2Restorers", &Sprites::eraser, "x2", "500"}, {"5Restorers", &Sprites::eraser, "x5", "1200"},
    {"5Timers", &Sprites::clock, "x5", "1200"},    {"5AirBlows", &Sprites::shuffle, "x5", "1200"},
};

wh::GameObject* Icon(wh::World& w, wh::GameObject* parent, const std::string& name,
                     std::shared_ptr<const wh::Sprite> sprite, glm::vec2 pos, float size) {
  wh::GameObject* o = Ui(w, parent, name, pos, {size, size});
  // The picture must not take the tap, or it would block the button or chip it is drawn on.
  AddImage(o, std::move(sprite))->raycastTarget = false;
  return o;
}

template <class Notice>
Notice* BuildNotice(wh::World& w, wh::GameObject* canvas, const std::string& name, const std::string& text,
                    std::shared_ptr<const wh::Sprite> look) {
  wh::GameObject* root = Ui(w, canvas, name, {kPanelRestX, kNoticeY}, kNoticeSize);
  AddImage(root, std::move(look), kWhite, true)->raycastTarget = false;
  Label(w, root, "Message", text, {0.0f, 4.0f}, kNoticeSize, kNoticeFont, kWhite);
  auto* notice = root->AddComponent<Notice>();
  // Left inactive because NoticePanel starts its slide on activation; a purchase brings it up
  // later.
  root->SetActive(false);
  return notice;
}

// Builds the small panel behind the coin chip. The "0" is a placeholder that
// ShopController::OnEnable replaces with the saved coins.
ShopController* BuildCoinPanel(wh::World& w, wh::GameObject* canvas, const Sprites& art) {
  wh::GameObject* card = nullptr;
  auto* c = PopupPanel<ShopController>(w, canvas, art, "CoinPanel", "YOUR COINS", kCoinCardSize, &card);
  wh::GameObject* row = Ui(w, card, "Coins", kCoinRowPos, kStarsChip);
  Icon(w, row, "Icon", art.coin, {-120.0f, 0.0f}, kChipIcon);
  c->TotalCoins =
      Label(w, row, "TotalCoins", "0", {50.0f, 0.0f}, {220.0f, 100.0f}, kChipFont, kInk)->ref<wh::Text>();
  // The handler compares the object name "Back", not the visible "OK", so the wording can change
  // but the name can't.
  BindClick(*TextButton(w, card, "Back", "OK", kCoinBackPos, kCoinBackSize, art.buttonBlue), *c,
            &ShopController::OnBtnClick);
  return c;
}
}  // namespace

InGameShopSceenController* BuildInGameShopScreen(wh::World& w, wh::GameObject* canvas, const Sprites& art) {
  // PopupPanel fills this in with the panel's inner card, the parent for the shop's own content
  // below.
  wh::GameObject* card = nullptr;
  auto* shop =
      PopupPanel<InGameShopSceenController>(w, canvas, art, "InGameShop", "POWER-UP SHOP", kCardSize, &card);

  wh::GameObject* stars = Ui(w, card, "StarTotal", kStarsPos, kStarsChip);
  AddImage(stars, art.chip, kWhite, true)->raycastTarget = false;
  Icon(w, stars, "Icon", art.star, {-130.0f, 0.0f}, kChipIcon);
  // Buy parses this text to decide whether the stars suffice, so it must stay a bare whole number;
  // an added unit or separator would make each purchase refuse.
  shop->totalStars =
      Label(w, stars, "TotalStars", "0", {40.0f, 0.0f}, {250.0f, 100.0f}, kChipFont, kWhite)->ref<wh::Text>();

  BindClick(*IconButton(w, card, "Close", kClosePos, kCloseSize, art.circle), *shop,
            &InGameShopSceenController::OnBack);
  // Drawn over the close button as a separate label, so it has to let the tap through.
  Label(w, card, "CloseMark", "X", kClosePos, {kCloseSize, kCloseSize}, 64, kInk)->raycastTarget = false;

  wh::GameObject* packs = Ui(w, card, "Packs", {0.0f, 0.0f}, kCardSize);
  for (size_t i = 0; i < std::size(kPacks); ++i) {
    const PackLook& p = kPacks[i];
    // Even indexes go left and odd ones right, and i / 2 is the row. For i = 3 that gives x = 225
    // and y = 300 - 290 * 1 = 10, the right pack of the middle row.
    const float x = (i % 2 == 0 ? -1.0f : 1.0f) * kPackColumnX;
    const float y = kPackTopY - kPackRowStep * static_cast<float>(i / 2);
    wh::GameObject* o = Ui(w, packs, p.name, {x, y}, kPackSize);
    AddImage(o, art.chip, kWhite, true);
    auto* b = o->AddComponent<wh::Button>();
    b->transition = wh::ButtonTransition::Scale;
    BindClick(*b, *shop, &InGameShopSceenController::GetItem);
    Icon(w, o, "Icon", art.*p.icon, kPackIconPos, kPackIcon);
    Label(w, o, "Count", p.count, kPackCountPos, kPackCountSize, kPackCountFont, kWhite)->raycastTarget =
        false;
    Icon(w, o, "Star", art.star, kPackStarPos, kPackStar);
    Label(w, o, "Price", p.price, kPackPricePos, kPackPriceSize, kPackPriceFont, kWhite)->raycastTarget =
        false;
  }

  Label(w, card, "AdCaption", "Or watch an ad for free power-ups:", kAdCaptionPos, kAdCaptionSize,
        kAdCaptionFont, kInk);
  wh::GameObject* ads = Ui(w, card, "WatchAds", {0.0f, kAdRowY}, {kCardSize.x, kAdSize.y});
  struct Offer {
    const char* name;
    std::shared_ptr<const wh::Sprite> Sprites::*icon;
    float x;
  };
  // Each name is stored as powerUpName when its button is tapped and is read as the reward name
  // once an ad pays out, so it must match what the ad service expects.
  for (const Offer& o :
       {Offer{"Hints", &Sprites::pencil, -kAdColumnX}, Offer{"Restore", &Sprites::eraser, kAdColumnX}}) {
    // The button's own text is empty because the icon and the offer label are added as children.
    wh::Button* b = TextButton(w, ads, o.name, "", {o.x, 0.0f}, kAdSize, art.buttonPurple);
    BindClick(*b, *shop, &InGameShopSceenController::GetPowerUpWatchAds);
    Icon(w, &b->gameObject(), "Icon", art.*o.icon, kAdIconPos, kAdIcon);
    Label(w, &b->gameObject(), "Offer", "AD  +2", kAdLabelPos, kAdLabelSize, kAdFont, kWhite)->raycastTarget =
        false;
  }

  // The coin chip opens the coin panel.
  ShopController* coins = BuildCoinPanel(w, canvas, art);
  wh::GameObject* coinChip = Ui(w, card, "Coins", kCoinsPos, kCoinsChip);
  AddImage(coinChip, art.chip, kWhite, true);
  Icon(w, coinChip, "Icon", art.coin, {-70.0f, 0.0f}, kChipIcon);
  Label(w, coinChip, "Open", "+", {50.0f, 0.0f}, {120.0f, 100.0f}, kChipFont, kWhite)->raycastTarget = false;
  BindOpener(*coinChip, coins->gameObject());

  // Buy skips an unset notice silently, so a purchase or refusal would show nothing if these two
  // references were left out.
  shop->Success =
      BuildNotice<SuccessBuy>(w, canvas, "SuccessBuy", "Power-ups added!", art.buttonGreen)
          ->gameObject()
          .ref();
  shop->Failed =
      BuildNotice<FailedBuy>(w, canvas, "FailedBuy", "Not enough stars", art.buttonOrange)
          ->gameObject()
          .ref();
  return shop;
}

