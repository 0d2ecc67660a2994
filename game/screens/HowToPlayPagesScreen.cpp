/*
 * Builds one full-screen page for each row of the text table, all under a single screen object
 * that holds the controller and the back-key action. Each page has its own backdrop, card and
 * button, and every button calls the same controller method. The first page stays active inside
 * the hidden screen, so activating the screen shows it at once, while the later pages wait
 * inactive.
 */
#include "game/screens/HowToPlayPagesScreen.h"

#include "game/scenes/SceneKit.h"
#include "game/screens/HowToPlayPagesController.h"
#include "game/ui/BackAction.h"
#include "game/ui/ClickBinding.h"

using namespace kit;

namespace {
constexpr glm::vec2 kScreenSize{1080.0f, 1920.0f}, kBackdropSize{1400.0f, 2200.0f};
constexpr glm::vec4 kBackdrop{0.08f, 0.04f, 0.16f, 0.55f};
constexpr glm::vec2 kCardSize{860.0f, 800.0f};
// Each later page sits a little lower, so the pages read as a stack.
constexpr float kPageDrop = 40.0f;
constexpr glm::vec2 kTitlePos{0.0f, 300.0f}, kTitleSize{760.0f, 100.0f};
constexpr glm::vec2 kTextPos{0.0f, 40.0f}, kTextSize{760.0f, 380.0f};
constexpr int kTitleFont = 62, kTextFont = 46;
constexpr glm::vec2 kButtonPos{0.0f, -280.0f}, kButtonSize{420.0f, 130.0f};

constexpr const char* kPages[][2] = {
    {"HOW TO PLAY", "Tap a piece in the tray.\nIt flies down into the bar."},
    {"MATCH THREE", "Three of a kind in the bar\nmerge and pay stars.\nMerge fast for a combo!"},
    {"SPELL THE WORD",
     "Merged letters fly to the word.\nClear the word and every item\nbefore the clock runs out,\nand keep "
     "the bar "
     "from filling up."}};
// Taken from the table, so a new row adds a page here and moves the "GOT IT!" caption to it.
constexpr int kPageCount = static_cast<int>(std::size(kPages));
}  // namespace

wh::GameObject* BuildHowToPlayPagesScreen(wh::World& w, wh::GameObject* canvas, const kit::Sprites& art) {
  wh::GameObject* screen = Ui(w, canvas, "HowToPlay", {0.0f, 0.0f}, kScreenSize);
  auto* c = screen->AddComponent<HowToPlayPagesController>();
  for (int i = 0; i < kPageCount; ++i) {
    wh::GameObject* page = Ui(w, screen, "Page" + std::to_string(i), {0.0f, 0.0f}, kScreenSize);
    wh::GameObject* dim = Ui(w, page, "Backdrop", {0.0f, 0.0f}, kBackdropSize);
    // Only the first page darkens the match; the later ones lie over it.
    glm::vec4 shade = kBackdrop;
    if (i > 0) shade.a = 0.0f;
    AddImage(dim, art.white, shade, true);
    // The three cards sit at y 0, -40 and -80. Only the card is lowered; the page and its backdrop
    // stay centred.
    wh::GameObject* card = Ui(w, page, "Card", {0.0f, -kPageDrop * i}, kCardSize);
    AddImage(card, art.panel, kWhite, true);
    Label(w, card, "Title", kPages[i][0], kTitlePos, kTitleSize, kTitleFont, kPanelBorder);
    Label(w, card, "Text", kPages[i][1], kTextPos, kTextSize, kTextFont, kInk);
    // With three rows, pages 0 and 1 say "NEXT" and page 2 says "GOT IT!". The buttons share the
    // name "IKnow" because the controller compares that name and does not need to know which page
    // was pressed.
    wh::Button* next = TextButton(w, card, "IKnow", i < kPageCount - 1 ? "NEXT" : "GOT IT!", kButtonPos,
                                  kButtonSize, art.buttonGreen);
    BindClick(*next, *c, &HowToPlayPagesController::OnBtnClick);
    // The back key turns the pages as this button does (the first page stays up beneath the rest).
    if (i == 0) screen->AddComponent<BackAction>()->button = next->ref<wh::Button>();
    if (i > 0) page->SetActive(false);
  }
  screen->SetActive(false);
  return screen;
}
