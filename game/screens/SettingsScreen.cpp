/*
 * Lays out the settings card and binds its buttons to one handler, SettingsController::OnBtnClick.
 * That handler tells them apart by the names given here, so renaming a button means changing the
 * string it compares as well. The how-to-play panel is built along with the card and handed to the
 * controller.
 */
#include "game/screens/SettingsScreen.h"

#include "game/scenes/SceneKit.h"
#include "game/screens/HowtoPlayScreen.h"
#include "game/ui/BackAction.h"
#include "game/ui/ClickBinding.h"

using namespace kit;

namespace {
constexpr glm::vec2 kCardSize{860.0f, 1180.0f};
constexpr glm::vec2 kToggleSize{340.0f, 130.0f};
// The toggle centres are 370 apart and each toggle is 340 wide, which leaves a gap of 30 between
// them.
constexpr float kToggleColumn = 185.0f, kToggleRowY = 330.0f;
constexpr glm::vec2 kWideSize{600.0f, 120.0f};
constexpr glm::vec2 kHowToPos{0.0f, 170.0f}, kPrivacyPos{0.0f, 30.0f}, kRatePos{0.0f, -110.0f};
constexpr glm::vec2 kLanguageSize{220.0f, 120.0f};
// Centres at -240, 0 and 240 with buttons 220 wide leave gaps of 20.
constexpr float kLanguageColumn = 240.0f, kLanguageRowY = -250.0f;
constexpr glm::vec2 kBackPos{0.0f, -420.0f}, kBackSize{400.0f, 130.0f};
}  // namespace

SettingsController* BuildSettingsScreen(wh::World& w, wh::GameObject* canvas, const kit::Sprites& art,
                                        const SettingsLinks& links) {
  // PopupPanel fills this in, so it has to run before the first button is made.
  wh::GameObject* card = nullptr;
  auto* c = PopupPanel<SettingsController>(w, canvas, art, "SettingsScreen", "SETTINGS", kCardSize, &card);
  c->PrivacyPolicyLink = links.PrivacyPolicyLink;
  c->RateusLink = links.RateusLink;
  // Set before the toggles are made, because they take c->On as their first picture.
  c->On = art.buttonGreen;
  c->Off = art.buttonOrange;
  auto bind = [&](wh::Button* b) {
    BindClick(*b, *c, &SettingsController::OnBtnClick);
    return b;
  };
  // Each toggle's own picture is its icon: green for on, orange for off.
  auto icon = [](wh::Button* b) { return b->gameObject().GetComponent<wh::UiImage>()->ref<wh::UiImage>(); };
  // Both toggles start with the on picture whatever is stored; the controller's Start puts the
  // right one in.
  c->Sound =
      icon(bind(TextButton(w, card, "Sound", "SOUND", {-kToggleColumn, kToggleRowY}, kToggleSize, c->On)));
  c->Music =
      icon(bind(TextButton(w, card, "Music", "MUSIC", {kToggleColumn, kToggleRowY}, kToggleSize, c->On)));
  bind(TextButton(w, card, "HowToPlay", "HOW TO PLAY", kHowToPos, kWideSize, art.buttonBlue));
  bind(TextButton(w, card, "Privacy Policy", "PRIVACY POLICY", kPrivacyPos, kWideSize, art.buttonPurple));
  bind(TextButton(w, card, "RateUs", "RATE US", kRatePos, kWideSize, art.buttonPurple));
  const struct {
    const char* name;
    const char* label;
    float column;
  } languages[] = {{"English", "EN", -1.0f}, {"Japan", "JA", 0.0f}, {"Germany", "DE", 1.0f}};
  for (const auto& l : languages)
    bind(TextButton(w, card, l.name, l.label, {l.column * kLanguageColumn, kLanguageRowY}, kLanguageSize,
                    art.buttonBlue));
  wh::Button* back = bind(TextButton(w, card, "Back", "BACK", kBackPos, kBackSize, art.buttonOrange));
  c->gameObject().AddComponent<BackAction>()->button = back->ref<wh::Button>();
  // Built on the canvas and not inside the card, so MoveToFront can place it over the settings.
  c->HowToPlayScreen = BuildHowtoPlayScreen(w, canvas, art)->gameObject().ref();
  return c;
}
