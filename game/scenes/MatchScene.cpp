#include "game/scenes/MatchScene.h"

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Particles.h"
#include "game/content/GameData.h"
#include "game/content/Templates.h"
#include "game/match/ComboBarController.h"
#include "game/match/GameManager.h"
#include "game/match/OutlineSelection.h"
#include "game/match/Timer.h"
#include "game/match/WorldSpaceToUI.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/SharedObjects.h"
#include "game/screens/GamePlayController.h"
#include "game/screens/MenuManager.h"
#include "game/screens/UiUtil.h"
#include "game/state/SoundManager.h"

using namespace kit;

namespace {

// --- the 3D stage ----------------------------------------------------------------------------
// The camera looks down into the tray from the bar's side; screen-right is world -x.
constexpr float kTrayX = -0.25f, kTrayZ = -6.5f;
constexpr float kTrayW = 5.0f, kTrayD = 6.6f;
constexpr float kBarZ = -10.55f, kBarY = -0.35f;
constexpr float kWordZ = -1.75f, kWordY = -0.05f;
constexpr float kSlotStep = 0.74f;
// The floor lies below the lowest height (-1) at which a continue puts pieces back.
constexpr float kFloorTop = -1.35f;

std::shared_ptr<const wh::MeshData> SharedMesh(int which) {
  static const std::shared_ptr<const wh::MeshData> meshes[] = {
      std::make_shared<const wh::MeshData>(wh::MeshBuilder::RoundedBox({kTrayW + 0.5f, 0.4f, kTrayD + 0.5f}, 0.18f)),
      std::make_shared<const wh::MeshData>(wh::MeshBuilder::RoundedBox({0.3f, 0.9f, kTrayD + 0.5f}, 0.12f)),
      std::make_shared<const wh::MeshData>(wh::MeshBuilder::RoundedBox({kTrayW + 1.1f, 0.9f, 0.3f}, 0.12f)),
      std::make_shared<const wh::MeshData>(wh::MeshBuilder::RoundedBox({0.62f, 0.08f, 0.62f}, 0.1f)),
      std::make_shared<const wh::MeshData>(wh::MeshBuilder::RoundedBox({7 * kSlotStep + 0.3f, 0.12f, 1.0f}, 0.2f)),
      std::make_shared<const wh::MeshData>(wh::MeshBuilder::RoundedBox({30.0f, 0.2f, 40.0f}, 0.0f, 1)),
  };
  return meshes[which];
}
enum Mesh { kTrayFloor, kTraySide, kTrayEnd, kSlotTile, kShelf, kGround };

wh::GameObject* Solid(wh::World& w, const std::string& name, Mesh mesh, glm::vec3 pos, glm::vec4 colour,
                      wh::GameObject* parent = nullptr) {
  wh::GameObject* o = w.CreateObject(name, parent);
  o->transform().SetLocalPosition(pos);
  auto* mr = o->AddComponent<wh::MeshRenderer>();
  mr->mesh = SharedMesh(mesh);
  mr->colour = colour;
  mr->roughness = 0.7f;
  mr->specular = 0.15f;
  return o;
}

void AddStaticBox(wh::GameObject* o, glm::vec3 size) { o->AddComponent<wh::BoxCollider>()->size = size; }

void BuildStage(wh::World& w) {
  wh::GameObject* cam = w.CreateObject("Main Camera");
  cam->tag = "MainCamera";
  auto* camera = cam->AddComponent<wh::Camera>();
  camera->fieldOfView = 44.0f;
  camera->clearColour = {0.56f, 0.80f, 0.96f, 1.0f};
  const glm::vec3 look(kTrayX, -0.7f, -6.75f);
  const glm::quat q = wh::QuatFromEuler({72.0f, 0.0f, 0.0f});
  cam->transform().SetRotation(q);
  cam->transform().SetPosition(look - (q * glm::vec3(0, 0, 1)) * 15.0f);

  wh::GameObject* light = w.CreateObject("Sun");
  light->transform().SetEulerAngles({58.0f, -25.0f, 0.0f});
  auto* sun = light->AddComponent<wh::DirectionalLight>();
  sun->shadowBoxMin = {-5.0f, -2.0f, -12.0f};
  sun->shadowBoxMax = {4.5f, 4.0f, -1.5f};

  Solid(w, "Ground", kGround, {kTrayX, kFloorTop - 0.5f, -6.0f}, {0.50f, 0.74f, 0.45f, 1.0f});
  wh::GameObject* tray = w.CreateObject("Tray");
  const glm::vec4 wood{0.96f, 0.80f, 0.58f, 1.0f}, rim{0.86f, 0.58f, 0.38f, 1.0f};
  wh::GameObject* floor = Solid(w, "Floor", kTrayFloor, {kTrayX, kFloorTop - 0.2f, kTrayZ}, wood, tray);
  AddStaticBox(floor, {kTrayW + 0.5f, 0.4f, kTrayD + 0.5f});
  const float hx = kTrayW * 0.5f + 0.2f, hz = kTrayD * 0.5f + 0.2f;
  for (float s : {-1.0f, 1.0f}) {
    wh::GameObject* side = Solid(w, "Side", kTraySide, {kTrayX + s * hx, kFloorTop + 0.35f, kTrayZ}, rim, tray);
    AddStaticBox(side, {0.3f, 0.9f, kTrayD + 0.5f});
    wh::GameObject* end = Solid(w, "End", kTrayEnd, {kTrayX, kFloorTop + 0.35f, kTrayZ + s * hz}, rim, tray);
    AddStaticBox(end, {kTrayW + 1.1f, 0.9f, 0.3f});
  }
  // Invisible walls above the rims keep a lively heap in the tray. A finger's ray passes
  // through them: the end ones stand between the camera and the copies along those walls.
  for (float s : {-1.0f, 1.0f}) {
    wh::GameObject* g = w.CreateObject("Guard", tray);
    g->transform().SetLocalPosition({kTrayX + s * hx, kFloorTop + 2.8f, kTrayZ});
    AddStaticBox(g, {0.3f, 4.0f, kTrayD + 0.5f});
    g->GetComponent<wh::BoxCollider>()->raycastTarget = false;
    wh::GameObject* h = w.CreateObject("Guard", tray);
    h->transform().SetLocalPosition({kTrayX, kFloorTop + 2.8f, kTrayZ + s * hz});
    AddStaticBox(h, {kTrayW + 1.1f, 4.0f, 0.3f});
    h->GetComponent<wh::BoxCollider>()->raycastTarget = false;
  }
}

// A row of 7 slots centred on the tray; slot 0 on the left of the screen (world +x).
glm::vec3 SlotPosition(int i, float y, float z) { return {kTrayX + (3 - i) * kSlotStep, y, z}; }

wh::GameObject* BuildTileBar(wh::World& w) {
  Solid(w, "Shelf", kShelf, {kTrayX, kBarY - 0.2f, kBarZ}, {0.42f, 0.27f, 0.62f, 1.0f});
  wh::GameObject* bar = w.CreateObject("TargetBar");
  for (int i = 0; i < 7; ++i) {
    wh::GameObject* slot = w.CreateObject("Slot" + std::to_string(i), bar);
    slot->transform().SetLocalPosition(SlotPosition(i, kBarY + 0.12f, kBarZ));
    wh::GameObject* tile = Solid(w, "Tile", kSlotTile, {0, -0.18f, 0}, {0.93f, 0.90f, 1.0f, 1.0f}, slot);
    tile->GetComponent<wh::MeshRenderer>()->texture = SlotTexture();
  }
  return bar;
}

wh::GameObject* BuildWordRow(wh::World& w) {
  Solid(w, "WordBoard", kShelf, {kTrayX, kWordY - 0.3f, kWordZ}, {0.98f, 0.62f, 0.30f, 1.0f});
  wh::GameObject* layout = w.CreateObject("LevelLayout");
  for (int i = 0; i < 7; ++i) {
    wh::GameObject* slot = Solid(w, "LetterSlot" + std::to_string(i), kSlotTile,
                                 SlotPosition(i, kWordY - 0.1f, kWordZ), {1.0f, 0.98f, 0.88f, 1.0f}, layout);
    slot->GetComponent<wh::MeshRenderer>()->texture = SlotTexture();
  }
  return layout;
}

// --- templates for effects ---------------------------------------------------------------------

wh::GameObject* MakeBurstTemplate(wh::World& w) {
  wh::GameObject* t = w.CreateObject("Match3Burst", w.TemplateHolder());
  auto* p = t->AddComponent<wh::ParticleEffect>();
  p->burstCount = 36;
  p->lifetime = 0.7f;
  p->speedMin = 1.5f;
  p->speedMax = 4.0f;
  p->spread = 0.9f;
  p->colours = {{1.0f, 0.86f, 0.25f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 0.55f, 0.75f, 1.0f}};
  return t;
}

wh::GameObject* MakeStarPointTemplate(wh::World& w) {
  wh::GameObject* t = w.CreateObject("StarPoint", w.TemplateHolder());
  t->AddComponent<WorldSpaceToUI>();
  return t;
}

// --- the HUD -----------------------------------------------------------------------------------

struct Hud {
  GamePlayController* controller;
  wh::GameObject* starIcon;
  wh::Text* timeText;
  wh::Button* pencil;
  wh::Button* eraser;
  wh::Button* clock;
  wh::Button* shuffle;
};

wh::GameObject* Chip(wh::World& w, wh::GameObject* parent, const std::string& name, glm::vec2 pos,
                     std::shared_ptr<const wh::Sprite> icon, wh::Text** value, wh::GameObject** iconObj) {
  wh::GameObject* chip = Ui(w, parent, name, pos, {230.0f, 86.0f});
  AddImage(chip, GameSprites().chip, kWhite, true);
  wh::GameObject* ic = Ui(w, chip, "Icon", {-88.0f, 0.0f}, {92.0f, 92.0f});
  AddImage(ic, std::move(icon));
  *value = Label(w, chip, "Value", "0", {22.0f, 2.0f}, {160.0f, 80.0f}, 46, kWhite, true);
  if (iconObj) *iconObj = ic;
  return chip;
}

Hud BuildHud(wh::World& w, wh::GameObject* canvas) {
  Hud hud{};
  // The HUD rests off to the right and slides in when the scene starts. Its bars sit at the
  // places its slide-away routine expects (top at local y 1029, bottom at -687).
  wh::GameObject* root = Ui(w, canvas, "HUD", {2000.0f, -179.0f}, {1080.0f, 1920.0f});
  wh::GameObject* top = Ui(w, root, "Top", {0.0f, 1029.0f}, {1060.0f, 200.0f});
  AddImage(top, GameSprites().bar, kWhite, true);
  wh::Text* coins = nullptr;
  wh::Text* stars = nullptr;
  Chip(w, top, "Coins", {-270.0f, -22.0f}, GameSprites().coin, &coins, nullptr);
  Chip(w, top, "Stars", {270.0f, -22.0f}, GameSprites().star, &stars, &hud.starIcon);
  wh::Text* level = Label(w, top, "Level", "LEVEL", {0.0f, 48.0f}, {320.0f, 60.0f}, 40, {1.0f, 0.9f, 0.5f, 1.0f});
  hud.timeText = Label(w, top, "Time", "05:00", {0.0f, -28.0f}, {260.0f, 90.0f}, 64, kWhite);
  wh::GameObject* bottom = Ui(w, root, "Buttom", {0.0f, -687.0f}, {1060.0f, 190.0f});
  AddImage(bottom, GameSprites().bar, kWhite, true);
  wh::Text* counts[4] = {};
  wh::Button* buttons[4] = {};
  const std::shared_ptr<const wh::Sprite> icons[4] = {GameSprites().pencil, GameSprites().eraser, GameSprites().clock,
                                                      GameSprites().shuffle};
  const char* names[4] = {"Pencil", "Eraser", "Clock", "Shuffle"};
  for (int i = 0; i < 4; ++i) {
    const glm::vec2 pos{-390.0f + 260.0f * static_cast<float>(i), 4.0f};
    buttons[i] = IconButton(w, bottom, names[i], pos, 150.0f, icons[i], nullptr);
    wh::GameObject* badge = Ui(w, &buttons[i]->gameObject(), "Badge", {52.0f, -48.0f}, {70.0f, 70.0f});
    AddImage(badge, GameSprites().circle, kRed);
    counts[i] = Label(w, badge, "Count", "0", {0.0f, 2.0f}, {70.0f, 70.0f}, 40, kWhite);
  }
  auto* c = root->AddComponent<GamePlayController>();
  c->Top = top->ref();
  c->Buttom = bottom->ref();
  c->Hints = counts[0]->ref<wh::Text>();
  c->Restorers = counts[1]->ref<wh::Text>();
  c->Timers = counts[2]->ref<wh::Text>();
  c->AirBlows = counts[3]->ref<wh::Text>();
  c->TotalCoins = coins->ref<wh::Text>();
  c->TotalStars = stars->ref<wh::Text>();
  c->levelNumber = level->ref<wh::Text>();
  hud.controller = c;
  hud.pencil = buttons[0];
  hud.eraser = buttons[1];
  hud.clock = buttons[2];
  hud.shuffle = buttons[3];
  return hud;
}

// --- pop-ups -------------------------------------------------------------------------------

MenuManager* Flow() { return MenuManager::instance; }

wh::GameObject* BuildWinPopup(wh::World& w, wh::GameObject* canvas) {
  wh::GameObject* card = nullptr;
  wh::GameObject* p = PopupPanel(w, canvas, "WinPopup", "LEVEL COMPLETE!", {880.0f, 980.0f}, &card);
  for (int i = 0; i < 3; ++i) {
    wh::GameObject* s = Ui(w, card, "Star", {-190.0f + 190.0f * i, 250.0f + (i == 1 ? 40.0f : 0.0f)},
                           {i == 1 ? 200.0f : 160.0f, i == 1 ? 200.0f : 160.0f});
    AddImage(s, GameSprites().star);
  }
  Label(w, card, "Reward", "Next level pays  +50 coins  +5 stars", {0.0f, 70.0f}, {780.0f, 80.0f}, 40, kInk);
  TextButton(w, card, "NextLevel", "NEXT LEVEL", {0.0f, -110.0f}, {560.0f, 150.0f}, GameSprites().buttonGreen,
             [](const std::string&) {
               ClickOpen();
               if (Flow()) Flow()->StartCoroutine(MenuManager::kDelayVictoryAnim);
             });
  TextButton(w, card, "Home", "HOME", {-160.0f, -300.0f}, {280.0f, 120.0f}, GameSprites().buttonBlue,
             [](const std::string&) {
               ClickOpen();
               if (Flow()) Flow()->ReturnToMainMenu();
             });
  TextButton(w, card, "Restart", "RETRY", {160.0f, -300.0f}, {280.0f, 120.0f}, GameSprites().buttonOrange,
             [](const std::string&) {
               ClickOpen();
               if (Flow()) Flow()->RestartGame();
             });
  return p;
}

wh::GameObject* BuildLosePopup(wh::World& w, wh::GameObject* canvas) {
  wh::GameObject* card = nullptr;
  wh::GameObject* p = PopupPanel(w, canvas, "LosePopup", "OUT OF MOVES", {880.0f, 1080.0f}, &card);
  Label(w, card, "Message", "Put the bar's pieces back\ninto the tray and play on?", {0.0f, 300.0f}, {780.0f, 160.0f},
        44, kInk);
  TextButton(w, card, "UseCoins", "CONTINUE  100", {0.0f, 110.0f}, {600.0f, 150.0f}, GameSprites().buttonGreen,
             [](const std::string&) {
               ClickOpen();
               if (Flow()) Flow()->ContinueButtonPay();
             });
  wh::Button* ad = TextButton(w, card, "WatchAd", "WATCH AD", {0.0f, -80.0f}, {600.0f, 140.0f},
                              GameSprites().buttonPurple, [](const std::string&) {
                                ClickOpen();
                                wh::Log("Rewarded Ad not ready, reloading...");
                              });
  // The watch-ad offer's ten-second count sits on the button.
  wh::GameObject* adRing = Ui(w, &ad->gameObject(), "Ring", {-230.0f, 0.0f}, {96.0f, 96.0f});
  auto* adFill = AddImage(adRing, GameSprites().ring, {1.0f, 0.9f, 0.4f, 1.0f});
  adFill->type = wh::ImageType::Filled;
  adFill->fillMethod = wh::FillMethod::Radial360;
  adFill->fillOrigin = wh::FillOrigin::Top;
  wh::Text* adText = Label(w, adRing, "Count", "00:10", {0.0f, 0.0f}, {96.0f, 40.0f}, 22, kWhite);
  auto* lose = card->AddComponent<TimerLoseLevel>();
  lose->uiFill = adFill->ref<wh::UiImage>();
  lose->uiText = adText->ref<wh::Text>();
  lose->WatchAdBtn = ad->gameObject().ref();
  TextButton(w, card, "Home", "HOME", {0.0f, -290.0f}, {360.0f, 120.0f}, GameSprites().buttonBlue,
             [](const std::string&) {
               ClickOpen();
               if (Flow()) Flow()->ReturnToMainMenu();
             });
  // The ring clock: when nobody chooses, the match goes back to the menu.
  wh::GameObject* clock = Ui(w, card, "RingClock", {330.0f, 420.0f}, {120.0f, 120.0f});
  // The ring is a child: the drained ring hides its own object, while the clock's wait before
  // the menu runs on the parent.
  wh::GameObject* ringObj = Ui(w, clock, "Ring", {0.0f, 0.0f}, {120.0f, 120.0f});
  auto* ring = AddImage(ringObj, GameSprites().ring, {0.47f, 0.29f, 0.71f, 1.0f});
  ring->type = wh::ImageType::Filled;
  ring->fillMethod = wh::FillMethod::Radial360;
  ring->fillOrigin = wh::FillOrigin::Top;
  wh::Text* secs = Label(w, clock, "Seconds", "30", {0.0f, 0.0f}, {110.0f, 110.0f}, 48, kInk);
  auto* over = clock->AddComponent<GameOverTimer>();
  over->ringTime = 30.0f;
  over->timeText = secs->ref<wh::Text>();
  auto* ringCtl = clock->AddComponent<TimerRingController>();
  ringCtl->filledRingTimer = ring->ref<wh::UiImage>();
  return p;
}

wh::GameObject* BuildSmallPopup(wh::World& w, wh::GameObject* canvas, const std::string& name,
                                const std::string& title, const std::string& message, const std::string& button) {
  wh::GameObject* card = nullptr;
  wh::GameObject* p = PopupPanel(w, canvas, name, title, {820.0f, 620.0f}, &card);
  Label(w, card, "Message", message, {0.0f, 60.0f}, {720.0f, 200.0f}, 44, kInk);
  wh::Ref<wh::GameObject> self = p->ref();
  TextButton(w, card, "Close", button, {0.0f, -170.0f}, {360.0f, 130.0f}, GameSprites().buttonOrange,
             [self](const std::string&) {
               SoundManager::instance ? SoundManager::instance->PlaySound(1) : void();
               if (self) self->SetActive(false);
             });
  return p;
}

wh::GameObject* BuildNewItemsScreen(wh::World& w, wh::GameObject* canvas) {
  wh::GameObject* card = nullptr;
  wh::GameObject* p = PopupPanel(w, canvas, "UnlockedNewItems", "NEW ITEMS!", {880.0f, 900.0f}, &card);
  Label(w, card, "Message", "New things will tumble into\nthe tray from the next level.", {0.0f, 150.0f},
        {780.0f, 160.0f}, 44, kInk);
  for (const char* name : {"Claim", "Back"}) {
    const bool claim = std::string(name) == "Claim";
    TextButton(w, card, name, claim ? "CLAIM" : "BACK", {claim ? 170.0f : -170.0f, -200.0f}, {300.0f, 130.0f},
               claim ? GameSprites().buttonGreen : GameSprites().buttonBlue, [](const std::string& n) {
                 ClickOpen();
                 if (n != "Claim" && n != "Back") return;
                 if (Flow() && Flow()->WinPopup) MoveToFront(*Flow()->WinPopup);
                 if (Flow() && Flow()->UnlockedNewItemsScreen) Flow()->UnlockedNewItemsScreen->SetActive(false);
               });
  }
  return p;
}

wh::GameObject* BuildPauseScreen(wh::World& w, wh::GameObject* canvas, wh::Ref<Timer> timer) {
  wh::GameObject* card = nullptr;
  wh::GameObject* p = PopupPanel(w, canvas, "PauseScreen", "PAUSED", {820.0f, 1040.0f}, &card);
  wh::Ref<wh::GameObject> self = p->ref();
  TextButton(w, card, "Resume", "RESUME", {0.0f, 260.0f}, {520.0f, 140.0f}, GameSprites().buttonGreen,
             [self, timer](const std::string&) {
               ClickOpen();
               if (Flow()) Flow()->ResumeGame();
               if (timer) timer->timerIsRunning = true;
               if (self) self->SetActive(false);
             });
  TextButton(w, card, "Restart", "RESTART", {0.0f, 90.0f}, {520.0f, 130.0f}, GameSprites().buttonOrange,
             [](const std::string&) {
               ClickOpen();
               if (Flow()) Flow()->RestartGame();
             });
  TextButton(w, card, "Home", "HOME", {0.0f, -70.0f}, {520.0f, 130.0f}, GameSprites().buttonBlue,
             [](const std::string&) {
               ClickOpen();
               if (Flow()) Flow()->ReturnToMainMenu();
             });
  const struct {
    const char* name;
    const char* label;
    glm::vec2 pos;
    void (MenuManager::*fn)();
  } toggles[] = {{"SoundOn", "SOUND ON", {-185.0f, -240.0f}, &MenuManager::SoundOn},
                 {"SoundOff", "SOUND OFF", {185.0f, -240.0f}, &MenuManager::SoundOff},
                 {"MusicOn", "MUSIC ON", {-185.0f, -380.0f}, &MenuManager::MusicOn},
                 {"MusicOff", "MUSIC OFF", {185.0f, -380.0f}, &MenuManager::MusicOff}};
  for (const auto& t : toggles) {
    auto fn = t.fn;
    TextButton(w, card, t.name, t.label, t.pos, {340.0f, 110.0f}, GameSprites().buttonPurple,
               [fn](const std::string&) {
                 if (Flow()) (Flow()->*fn)();
               });
  }
  return p;
}

wh::GameObject* BuildHowToPlay(wh::World& w, wh::GameObject* canvas) {
  wh::GameObject* screen = Ui(w, canvas, "HowToPlay", {0.0f, 0.0f}, {1080.0f, 1920.0f});
  const char* pages[3][2] = {
      {"HOW TO PLAY", "Tap a piece in the tray.\nIt flies down into the bar."},
      {"MATCH THREE", "Three of a kind in the bar\nmerge and pay stars.\nMerge fast for a combo!"},
      {"SPELL THE WORD", "Merged letters fly to the word.\nClear the word and every item\nbefore the clock runs out,\nand keep the bar from filling up."}};
  for (int i = 0; i < 3; ++i) {
    wh::GameObject* page = Ui(w, screen, "Page" + std::to_string(i), {0.0f, 0.0f}, {1080.0f, 1920.0f});
    wh::GameObject* dim = Ui(w, page, "Backdrop", {0.0f, 0.0f}, {1400.0f, 2200.0f});
    AddImage(dim, GameSprites().white, {0.08f, 0.04f, 0.16f, i == 0 ? 0.55f : 0.0f}, true);
    wh::GameObject* card = Ui(w, page, "Card", {0.0f, -40.0f * i}, {860.0f, 800.0f});
    AddImage(card, GameSprites().panel, kWhite, true);
    Label(w, card, "Title", pages[i][0], {0.0f, 300.0f}, {760.0f, 100.0f}, 62, kPanelBorder);
    Label(w, card, "Text", pages[i][1], {0.0f, 40.0f}, {760.0f, 380.0f}, 46, kInk);
    TextButton(w, card, "IKnow", i < 2 ? "NEXT" : "GOT IT!", {0.0f, -280.0f}, {420.0f, 130.0f},
               GameSprites().buttonGreen, [](const std::string&) {
                 ClickOpen();
                 if (Flow()) Flow()->IKnowButton();
               });
    if (i > 0) page->SetActive(false);
  }
  screen->SetActive(false);
  return screen;
}

}  // namespace

void BuildMatchScene(wh::World& w) {
  AddProgressStore(w);
  AddSoundService(w);
  AddSoundSettings(w);
  BuildStage(w);
  wh::GameObject* targetBar = BuildTileBar(w);
  wh::GameObject* levelLayout = BuildWordRow(w);

  wh::GameObject* canvas = AddCanvas(w);
  // Star images fly in their own layer, over the 3D view and under the bars.
  wh::GameObject* starLayer = Ui(w, canvas, "StarLayer", {0.0f, 0.0f}, {1080.0f, 1920.0f});
  wh::GameObject* comboRoot = Ui(w, canvas, "Combo", {0.0f, 470.0f}, {520.0f, 120.0f});
  wh::GameObject* comboTrack = Ui(w, comboRoot, "Track", {0.0f, -30.0f}, {460.0f, 36.0f});
  AddImage(comboTrack, GameSprites().track, {1.0f, 1.0f, 1.0f, 0.55f}, true)->raycastTarget = false;
  wh::GameObject* comboFillObj = Ui(w, comboTrack, "Fill", {0.0f, 0.0f}, {452.0f, 28.0f});
  auto* comboFill = AddImage(comboFillObj, GameSprites().fill, kWhite, false);
  comboFill->raycastTarget = false;  // the combo bar lies over the tray and must not catch taps
  comboFill->type = wh::ImageType::Filled;
  comboFill->fillMethod = wh::FillMethod::Horizontal;
  comboFill->fillOrigin = wh::FillOrigin::Left;
  comboFill->preserveAspect = false;
  wh::Text* comboText = Label(w, comboRoot, "ComboText", "Combo x2", {0.0f, 30.0f}, {460.0f, 70.0f}, 56,
                              {1.0f, 0.85f, 0.25f, 1.0f});
  comboText->gameObject().SetActive(false);
  auto* combo = comboRoot->AddComponent<ComboBarController>();
  combo->filledComboBar = comboFill->ref<wh::UiImage>();
  combo->comboText = comboText->ref<wh::Text>();

  Hud hud = BuildHud(w, canvas);
  IconButton(w, hud.controller->Top.get(), "Pause", {-440.0f, -20.0f}, 120.0f, GameSprites().pause,
             [](const std::string&) {
               if (Flow()) Flow()->PauseGame();
             });
  IconButton(w, hud.controller->Top.get(), "Help", {440.0f, -20.0f}, 120.0f, GameSprites().help,
             [](const std::string&) {
               ClickOpen();
               if (Flow()) Flow()->HowToPlayButton();
             });

  wh::GameObject* howTo = BuildHowToPlay(w, canvas);
  wh::GameObject* newItems = BuildNewItemsScreen(w, canvas);
  wh::GameObject* win = BuildWinPopup(w, canvas);
  wh::GameObject* lose = BuildLosePopup(w, canvas);
  wh::GameObject* noCoins =
      BuildSmallPopup(w, canvas, "NotEnoughCoins", "NOT ENOUGH COINS", "A continue costs 100 coins.\nWin levels to earn more!", "OK");

  // The match flow, then the match controller, then the countdown that reads its level number.
  wh::GameObject* flowObj = w.CreateObject("MenuManager");
  auto* flow = flowObj->AddComponent<MenuManager>();
  wh::GameObject* gmObj = w.CreateObject("GameManager");
  auto* gm = gmObj->AddComponent<GameManager>();
  wh::GameObject* timerObj = w.CreateObject("Timer");
  auto* timer = timerObj->AddComponent<Timer>();
  timer->timeText = hud.timeText->ref<wh::Text>();
  wh::GameObject* pause = BuildPauseScreen(w, canvas, timer->ref<Timer>());

  flow->howToPlayScreen = howTo->ref();
  flow->losePopup = lose->ref();
  flow->WinPopup = win->ref();
  flow->pauseScreen = pause->ref();
  flow->timer = timer->ref<Timer>();
  flow->totalPointText = hud.controller->TotalStars;
  flow->totalGoldText = hud.controller->TotalCoins;
  flow->LevelFailedNotECoins = noCoins->ref();
  flow->UnlockedNewItemsScreen = newItems->ref();

  // Templates and level records.
  for (wh::GameObject* t : MakeLetterTemplates(w)) gm->letterTemplates.push_back(t->ref());
  for (wh::GameObject* t : MakeItemTemplates(w)) gm->itemTemplates.push_back(t->ref());
  for (const LevelRecord& rec : GameLevels()) {
    GameManager::Level level;
    for (int idx : rec.letters)
      level.level.push_back(idx >= 0 && idx < static_cast<int>(gm->letterTemplates.size())
                                ? gm->letterTemplates[static_cast<size_t>(idx)]
                                : wh::Ref<wh::GameObject>());
    level.itemNo = rec.itemNo;
    gm->dataLevel.push_back(std::move(level));
  }
  gm->levelLayout = levelLayout->ref();
  gm->targetBar = targetBar->ref();
  gm->starIcon = GameSprites().star;
  gm->starEnd = hud.starIcon->ref();
  gm->parentUI = starLayer->ref();
  gm->starPoint = MakeStarPointTemplate(w)->ref();
  gm->match3ExplosionVFX = MakeBurstTemplate(w)->ref();
  gm->comboBarController = combo->ref<ComboBarController>();
  gm->timer = timer->ref<Timer>();
  gm->pencilAmountText = hud.controller->Hints;
  gm->eraserAmountText = hud.controller->Restorers;
  gm->clockAmountText = hud.controller->Timers;
  gm->shuffleAmountText = hud.controller->AirBlows;

  w.CreateObject("Selection")->AddComponent<OutlineSelection>();
}
