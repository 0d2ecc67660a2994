#include "game/match/GameManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/match/ComboBarController.h"
#include "game/match/CopyPhysics.h"
#include "game/match/ItemId.h"
#include "game/match/Timer.h"
#include "game/match/WorldSpaceToUI.h"
#include "game/screens/GamePlayController.h"
#include "game/screens/MenuManager.h"
#include "game/screens/UiUtil.h"
#include "game/state/SaveKeys.h"
#include "game/state/SoundManager.h"
#include "game/state/prefmanager.h"

GameManager* GameManager::instance = nullptr;
std::int32_t GameManager::levelNo = 0;
std::int32_t GameManager::comboCounter = 0;

namespace {
void Play(int n) {
  if (SoundManager::instance) SoundManager::instance->PlaySound(n);
}
wh::TweenSystem& Tweens() { return *wh::World::Current()->GetSystem<wh::TweenSystem>(); }
wh::GameObject* Child(const wh::Ref<wh::GameObject>& parent, int i) {
  if (!parent || i < 0 || i >= parent->transform().childCount()) return nullptr;
  return &parent->transform().GetChild(i)->gameObject();
}
int ChildCount(const wh::Ref<wh::GameObject>& parent) { return parent ? parent->transform().childCount() : 0; }

// A level record reads as {"level": [letter templates], "itemNo": n}.
wh::Json LevelsToJson(const std::vector<GameManager::Level>& levels) {
  wh::Json a = wh::Json::array();
  for (const auto& l : levels) a.push_back({{"level", wh::ToJson(l.level)}, {"itemNo", l.itemNo}});
  return a;
}
std::string LevelsFromJson(const wh::Json& j, std::vector<GameManager::Level>& out) {
  if (!j.is_array()) return "expected an array of level records, got " + std::string(j.type_name());
  std::vector<GameManager::Level> levels(j.size());
  for (std::size_t i = 0; i < j.size(); ++i) {
    const wh::Json& r = j[i];
    const std::string at = "record " + std::to_string(i) + ": ";
    if (!r.is_object() || !r.contains("level") || !r.contains("itemNo") || r.size() != 2)
      return at + "expected {\"level\": [...], \"itemNo\": n}";
    if (auto e = wh::FromJson(r["level"], levels[i].level); !e.empty()) return at + "level: " + e;
    if (auto e = wh::FromJson(r["itemNo"], levels[i].itemNo); !e.empty()) return at + "itemNo: " + e;
  }
  out = std::move(levels);
  return {};
}
}  // namespace

void GameManager::Describe(wh::TypeBuilder<GameManager>& t) {
  using G = GameManager;
  t.Static("instance", &G::instance)
      .Static("levelNo", &G::levelNo)
      .Static("comboCounter", &G::comboCounter)
      // Editor data.
      .Property(
          "dataLevel", [](G& g) { return LevelsToJson(g.dataLevel); },
          [](G& g, const wh::Json& v) { return LevelsFromJson(v, g.dataLevel); })
      .Field("letterTemplates", &G::letterTemplates)
      .Field("itemTemplates", &G::itemTemplates)
      .Field("levelLayout", &G::levelLayout)
      .Field("targetBar", &G::targetBar)
      .ReadOnly("starIcon", [](G& g) { return g.starIcon ? wh::Json(g.starIcon->name) : wh::Json(nullptr); })
      .Field("starEnd", &G::starEnd)
      .Field("parentUI", &G::parentUI)
      .Field("starPoint", &G::starPoint)
      .Field("match3ExplosionVFX", &G::match3ExplosionVFX)
      .Field("comboBarController", &G::comboBarController)
      .Field("timer", &G::timer)
      .Field("eraserSpawnLocation", &G::eraserSpawnLocation)
      .Field("windEffect", &G::windEffect)
      .Field("InGameShowScreen", &G::InGameShowScreen)
      .Field("pencilAmountText", &G::pencilAmountText)
      .Field("eraserAmountText", &G::eraserAmountText)
      .Field("clockAmountText", &G::clockAmountText)
      .Field("shuffleAmountText", &G::shuffleAmountText)
      // Match state.
      .Field("levelMapping", &G::levelMapping)
      .Field("tileBar", &G::tileBar)
      .Field("itemsInCurrentLevel", &G::itemsInCurrentLevel)
      .Field("collectedList", &G::collectedList)
      .Field("group", &G::group)
      .Field("listStar", &G::listStar)
      .Field("starImage", &G::starImage)
      .Field("point", &G::point)
      .Field("pencilAmount", &G::pencilAmount)
      .Field("eraserAmount", &G::eraserAmount)
      .Field("clockAmount", &G::clockAmount)
      .Field("shuffleAmount", &G::shuffleAmount)
      .Field("clockPowerup", &G::clockPowerup)
      .Field("clockPowerupTimeRemaining", &G::clockPowerupTimeRemaining)
      .Field("originalTime", &G::originalTime)
      .Field("shuffleTimer", &G::shuffleTimer)
      .Field("shuffleReady", &G::shuffleReady)
      .Field("numberOfLetterLeft", &G::numberOfLetterLeft)
      .Field("collectedStars", &G::collectedStars)
      .Field("totalStars", &G::totalStars)
      .Field("starFlyingSpeed", &G::starFlyingSpeed)
      .Field("starOffset", &G::starOffset)
      .Field("gameOver", &G::gameOver)
      .Field("isMerging", &G::isMerging)
      .Field("hasAddGold", &G::hasAddGold)
      .Field("hasAddPoint", &G::hasAddPoint)
      .Field("isNotExplodeYet", &G::isNotExplodeYet)
      // The record in play and two counts, for quick checks.
      .Property(
          "itemNo", [](G& g) { return g.CurrentLevel().itemNo; },
          [](G& g, std::int32_t v) { g.CurrentLevel().itemNo = v; })
      .ReadOnly("levelCount", [](G& g) { return static_cast<int>(g.dataLevel.size()); })
      .ReadOnly("starCount", [](G& g) { return static_cast<int>(g.listStar.size()); })
      // Operations.
      .Method("AsignLetterId", &G::AsignLetterId)
      .Method("AsignItemId", &G::AsignItemId)
      .Method("SetLevel", &G::SetLevel)
      .Method("SpawnItem", &G::SpawnItem)
      .Method("SpwanLevels", &G::SpwanLevels)
      .Method("WinableSetting", &G::WinableSetting)
      .Method("MoveItemToItemList", &G::MoveItemToItemList)
      .Method("Match3PointsAndMove", &G::Match3PointsAndMove)
      .Method("WinCondition", &G::WinCondition)
      .Method("GameOver", &G::GameOver)
      .Step(G::kDelayCollider)
      .Step(G::kGameOverDelay)
      .Step(G::kMergeItem)
      .Step(G::kEffectAndSpawn)
      .Step(G::kMergeItemDelay)
      .Step(G::kDelaySpawnStar)
      .Step(G::kDelayStarDisable);
}

// --- creation and set-up -------------------------------------------------------------------

void GameManager::Awake() {
  instance = this;
  levelNo = wh::Prefs::GetInt(keys::kSavedLevel, 0);
  if (GamePlayController::instance)
    SetLabel(GamePlayController::instance->levelNumber, levelNo == 0 ? "TUTORIAL" : "LEVEL " + std::to_string(levelNo));
  totalStars = prefmanager::instance ? prefmanager::instance->GetStarvalue() : 0;
  auto generated = [this] {
    Level r;
    r.itemNo = gameObject().world().random.Range(10, 35);
    dataLevel.push_back(r);
  };
  if (levelNo >= 36) generated();
  // Past the end of the authored records the level plays a generated record instead of
  // reading beyond the list; a stored negative level plays record 0.
  if (levelNo >= static_cast<int>(dataLevel.size()) && levelNo < 36) generated();
  playIndex_ = std::clamp<int>(levelNo, 0, static_cast<int>(dataLevel.size()) - 1);
}

void GameManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

GameManager::Level& GameManager::CurrentLevel() {
  if (dataLevel.empty()) dataLevel.push_back({});
  return dataLevel[static_cast<size_t>(std::clamp<int>(playIndex_, 0, static_cast<int>(dataLevel.size()) - 1))];
}

void GameManager::Start() {
  gameOver = false;
  levelMapping.assign(static_cast<size_t>(ChildCount(levelLayout)), nullptr);
  comboCounter = 0;
  originalTime = timer ? timer->timeRemaining : 0.0f;
  if (prefmanager* p = prefmanager::instance) {
    pencilAmount = p->Gethintvalue();
    eraserAmount = p->GetRestorevalue();
    clockAmount = p->GetTimervalue();
    shuffleAmount = p->GetAirBlowvalue();
  }
  AsignLetterId();
  AsignItemId();
  SetLevel();
  SpawnItem();
  WinableSetting();
}

void GameManager::AsignLetterId() {
  for (size_t i = 0; i < letterTemplates.size(); ++i)
    if (letterTemplates[i])
      if (auto* id = letterTemplates[i]->GetComponent<ItemId>()) id->id = static_cast<std::int32_t>(i) + 1;
}

void GameManager::AsignItemId() {
  for (size_t i = 0; i < itemTemplates.size(); ++i)
    if (itemTemplates[i])
      if (auto* id = itemTemplates[i]->GetComponent<ItemId>()) id->id = static_cast<std::int32_t>(i) + 37;
}

namespace {
void SetSlotDrawn(wh::GameObject* slot, bool drawn) {
  if (!slot) return;
  for (auto& c : slot->components())
    if (c->Type().name == "MeshRenderer" || c->Type().name == "SpriteRenderer") c->SetEnabled(drawn);
}
}  // namespace

void GameManager::SetLevel() {
  const int c = ChildCount(levelLayout);
  if (levelNo >= 60) {
    for (int i = 0; i < c; ++i) SetSlotDrawn(Child(levelLayout, i), false);
    return;
  }
  const Level& r = CurrentLevel();
  const int n = static_cast<int>(r.level.size());
  const int s = c / 2 - n / 2;
  for (int i = 0; i < n; ++i) {
    const int slot = s + i;
    if (slot >= 0 && slot < c) levelMapping[static_cast<size_t>(slot)] = r.level[static_cast<size_t>(i)];
  }
  for (int i = 0; i < c; ++i) SetSlotDrawn(Child(levelLayout, i), static_cast<bool>(levelMapping[static_cast<size_t>(i)]));
}

wh::GameObject* GameManager::PlaceCopy(const wh::GameObject* templ) {
  wh::Random& rnd = gameObject().world().random;
  const float x = rnd.Range(-1.5f, 1.0f);
  const float y = rnd.Range(1.0f, 2.0f);
  const float z = rnd.Range(-5.0f, -8.0f);
  const int a = rnd.Range(0, 180), b = rnd.Range(0, 180), cAngle = rnd.Range(0, 180);
  wh::GameObject* copy = gameObject().world().Instantiate(
      templ, {x, y, z}, wh::QuatFromEuler({static_cast<float>(a), static_cast<float>(b), static_cast<float>(cAngle)}));
  itemsInCurrentLevel.push_back(copy->ref());
  StartCoroutine(kDelayCollider, copy->ref());
  return copy;
}

void GameManager::SpawnItem() {
  Play(8);
  const Level& r = CurrentLevel();
  for (const auto& letter : r.level) {
    if (!letter) continue;
    for (int k = 0; k < 3; ++k) PlaceCopy(letter.get());
  }
  SpwanLevels();
}

void GameManager::SpwanLevels() {
  if (levelNo <= 0) return;
  int bound = 145;
  if (levelNo <= 50) bound = ((levelNo + 4) / 5) * 5;  // 1-5 -> 5, 6-10 -> 10, ... 46-50 -> 50
  wh::Random& rnd = gameObject().world().random;
  int k = rnd.Range(0, bound);
  const int triples = CurrentLevel().itemNo;
  for (int i = 0; i < triples; ++i) {
    ++k;
    if (k > bound) k = 0;
    if (k >= static_cast<int>(itemTemplates.size()) || !itemTemplates[static_cast<size_t>(k)]) {
      wh::Log("Level " + std::to_string(levelNo) + " needs item template " + std::to_string(k) +
              ", which the scene does not have");
      continue;
    }
    for (int c = 0; c < 3; ++c) PlaceCopy(itemTemplates[static_cast<size_t>(k)].get());
  }
}

void GameManager::WinableSetting() {
  for (const auto& m : levelMapping)
    if (m) ++numberOfLetterLeft;
}

wh::Routine GameManager::DelayCollider(wh::Ref<wh::GameObject> newlySpawnObject) {
  co_await wh::WaitRealtime(0.5f);
  if (newlySpawnObject) SetCopyColliderEnabled(*newlySpawnObject, true);
}

// --- the tick ------------------------------------------------------------------------------

void GameManager::ShowCounts() {
  SetLabel(pencilAmountText, std::to_string(pencilAmount));
  SetLabel(eraserAmountText, std::to_string(eraserAmount));
  SetLabel(clockAmountText, std::to_string(clockAmount));
  SetLabel(shuffleAmountText, std::to_string(shuffleAmount));
}

void GameManager::Update() {
  ShowCounts();
  if (gameOver || MenuManager::gameIsPause) return;
  MoveItemToItemList();
  Match3PointsAndMove();
  if (tileBar.size() < 7) {
    WinCondition();
  } else if (!isMerging) {
    if (timer) timer->timerIsRunning = false;
    GameOver();
  }
}

void GameManager::MoveItemToItemList() {
  std::vector<std::int32_t> orderedList;
  for (const auto& e : tileBar) {
    const std::int32_t k = KindOf(e);
    if (std::find(orderedList.begin(), orderedList.end(), k) == orderedList.end()) orderedList.push_back(k);
  }
  auto rank = [&](const wh::Ref<wh::GameObject>& e) -> int {
    if (!e) return -1;
    return static_cast<int>(std::find(orderedList.begin(), orderedList.end(), KindOf(e)) - orderedList.begin());
  };
  std::vector<wh::Ref<wh::GameObject>> sorted = tileBar;
  std::stable_sort(sorted.begin(), sorted.end(), [&](const auto& a, const auto& b) { return rank(a) < rank(b); });
  tileBar = std::move(sorted);

  const int slots = ChildCount(targetBar);
  for (size_t n = 0; n < tileBar.size(); ++n) {
    wh::GameObject* copy = tileBar[n].get();
    if (!copy) continue;
    copy->transform().SetLocalScale(copy->CompareTag("Letters") ? 0.2f : 0.4f);
    auto* id = copy->GetComponent<ItemId>();
    if (!id || !id->isInTileBar || slots == 0) continue;
    // An entry beyond the last slot (taps while a merge is pending) waits on the last slot.
    wh::GameObject* slot = Child(targetBar, std::min(static_cast<int>(n), slots - 1));
    Tweens().MoveTo(copy, slot->transform().position(), 0.2f);
  }
}

void GameManager::Match3PointsAndMove() {
  group.clear();
  std::vector<std::int32_t> seen;
  for (const auto& e : tileBar) {
    const std::int32_t k = KindOf(e);
    if (std::find(seen.begin(), seen.end(), k) != seen.end()) continue;
    seen.push_back(k);
    const auto count = std::count_if(tileBar.begin(), tileBar.end(), [&](const auto& x) { return KindOf(x) == k; });
    if (count == 3) group.push_back(k);
  }
  if (group.empty()) return;
  collectedList.clear();
  for (const auto& e : tileBar)
    if (KindOf(e) == group.front()) collectedList.push_back(e);
  isMerging = true;
  StartCoroutine(kMergeItem, 0);
}

// --- the merge -----------------------------------------------------------------------------

wh::Routine GameManager::MergeItem(int i) {
  co_await wh::Wait(0.3f);
  if (collectedList.size() < static_cast<size_t>(i) + 3) co_return;
  wh::GameObject* a = collectedList[static_cast<size_t>(i)].get();
  wh::GameObject* mid = collectedList[static_cast<size_t>(i) + 1].get();
  wh::GameObject* b = collectedList[static_cast<size_t>(i) + 2].get();
  if (a)
    if (auto* id = a->GetComponent<ItemId>()) id->isInTileBar = false;
  if (b)
    if (auto* id = b->GetComponent<ItemId>()) id->isInTileBar = false;
  if (mid) {
    const glm::vec3 target = mid->transform().position();
    if (a) Tweens().MoveTo(a, target, 0.1f);
    if (b) Tweens().MoveTo(b, target, 0.1f);
  }
  StartCoroutine(kEffectAndSpawn, i);
  StartCoroutine(kMergeItemDelay);
}

wh::Routine GameManager::EffectAndSpawn(int j) {
  co_await wh::Wait(0.1f);
  if (collectedList.empty()) co_return;
  for (const auto& e : collectedList)
    if (e) e->SetActive(false);
  if (isNotExplodeYet && match3ExplosionVFX && static_cast<size_t>(j) + 1 < collectedList.size() &&
      collectedList[static_cast<size_t>(j) + 1]) {
    const glm::vec3 p = collectedList[static_cast<size_t>(j) + 1]->transform().position();
    gameObject().world().Instantiate(match3ExplosionVFX.get(), {p.x, p.y + 0.36f, p.z - 0.39f}, glm::quat(1, 0, 0, 0));
    isNotExplodeYet = false;
  }
}

wh::Routine GameManager::MergeItemDelay() {
  co_await wh::Wait(0.1f);
  if (collectedList.size() < 2) co_return;
  wh::GameObject* m = collectedList[1].get();
  if (m && m->CompareTag("Letters")) {
    wh::GameObject* copy = gameObject().world().Instantiate(m, m->transform().position(), m->transform().rotation());
    copy->transform().SetLocalScale(0.2f);
    copy->SetActive(true);
    point = copy->ref();
    --numberOfLetterLeft;
  } else {
    point = m ? m->ref() : wh::Ref<wh::GameObject>();
    --CurrentLevel().itemNo;
  }
  MergePayout();
  for (const auto& g : collectedList) {
    const std::int32_t k = KindOf(g);
    auto it = std::find_if(itemsInCurrentLevel.begin(), itemsInCurrentLevel.end(),
                           [&](const auto& x) { return KindOf(x) == k; });
    if (it != itemsInCurrentLevel.end()) itemsInCurrentLevel.erase(it);
  }
  for (const auto& g : collectedList) {
    auto it = std::find(tileBar.begin(), tileBar.end(), g);
    if (it != tileBar.end()) tileBar.erase(it);
  }
  collectedList.clear();
  isMerging = false;
  isNotExplodeYet = true;
  if (wh::GameObject* p = point.get()) {
    const std::int32_t k = KindOf(point);
    for (size_t s = 0; s < levelMapping.size(); ++s) {
      if (levelMapping[s] && KindOf(levelMapping[s]) == k) {
        if (wh::GameObject* slot = Child(levelLayout, static_cast<int>(s)))
          Tweens().MoveTo(p, slot->transform().position(), 0.2f);
        levelMapping[s] = nullptr;
        break;
      }
    }
  }
}

void GameManager::MergePayout() {
  collectedStars += 1;
  comboCounter += 1;
  if (comboCounter >= 2) {
    collectedStars += 2;
    if (comboBarController && comboBarController->filledComboBar) comboBarController->filledComboBar->fillAmount = 1.0f;
    Play(3);
    Play(4);
  } else {
    Play(6);
  }
  if (!collectedList.empty() && collectedList.size() > 1 && collectedList[1]) {
    const glm::vec3 mid = collectedList[1]->transform().position();
    for (size_t n = 0; n < tileBar.size(); ++n) {
      if (!tileBar[n]) continue;
      const glm::vec3 d = tileBar[n]->transform().position() - mid;
      if (glm::dot(d, d) < 1e-10f) {
        const float f = static_cast<float>(static_cast<int>(n) - 1);
        starOffset = n >= 3 ? f * 0.328574f : f * 0.278574f;
      }
    }
  }
  wh::World& world = gameObject().world();
  const glm::vec3 p = point ? point->transform().position() : glm::vec3(0.0f);
  for (int i = 0; i < comboCounter; ++i) {
    wh::GameObject* star = MakeImageObject(world, "Star", starIcon, 68.0f, 68.0f);
    star->SetActive(false);
    starImage = star->ref();
    listStar.push_back(star->ref());
    if (starPoint)
      if (auto* follower = starPoint->GetComponent<WorldSpaceToUI>()) follower->starPic = star->ref();
    if (parentUI) star->transform().SetParent(&parentUI->transform(), false);
    if (starPoint) world.Instantiate(starPoint.get(), {starOffset + (p.x - 0.641426f), p.y - 3.18f, 0.0f}, glm::quat(1, 0, 0, 0));
    if (prefmanager* pm = prefmanager::instance) {
      pm->SetStarValue(pm->GetStarvalue() + 1);
      if (MenuManager::instance) SetLabel(MenuManager::instance->totalPointText, std::to_string(pm->GetStarvalue()));
    }
  }
  StartCoroutine(kDelaySpawnStar);
}

wh::Routine GameManager::DelaySpawnStar() {
  co_await wh::WaitRealtime(0.1f);
  starFlyingSpeed = 0.3f;
  const auto stars = listStar;
  for (const auto& s : stars) {
    if (!s) continue;
    s->SetActive(true);
    if (starEnd) TweenUiTo(*s, *starEnd, starFlyingSpeed);
    StartCoroutine(kDelayStarDisable, s);
    starFlyingSpeed += 0.02f;
    if (starFlyingSpeed >= 0.5f - 1e-6f) starFlyingSpeed = 0.3f;
  }
}

wh::Routine GameManager::DelayStarDisable(wh::Ref<wh::GameObject> star) {
  const float flight = starFlyingSpeed;
  co_await wh::WaitRealtime(flight);
  if (star) star->SetActive(false);
}

// --- win and loss --------------------------------------------------------------------------

void GameManager::WinCondition() {
  if (numberOfLetterLeft > 0 || CurrentLevel().itemNo != 0) return;
  prefmanager* pm = prefmanager::instance;
  if (!hasAddGold) {
    if (MenuManager::instance) MenuManager::instance->goldCoin += 2;
    if (pm) {
      pm->SetCoinsValue(pm->GetCoinsvalue() + 2);
      if (GamePlayController::instance) SetLabel(GamePlayController::instance->TotalCoins, std::to_string(pm->GetCoinsvalue()));
    }
    hasAddGold = true;
  }
  if (!hasAddPoint) {
    totalStars += collectedStars;
    if (pm) {
      pm->SetStarValue(pm->GetStarvalue() + 1);
      if (GamePlayController::instance) SetLabel(GamePlayController::instance->TotalStars, std::to_string(pm->GetStarvalue()));
    }
    hasAddPoint = true;
  }
  if (MenuManager::instance) MenuManager::instance->WinScreen();
}

void GameManager::GameOver() {
  gameOver = true;
  StartCoroutine(kGameOverDelay);
}

wh::Routine GameManager::GameOverDelay() {
  co_await wh::Wait(2.0f);
  if (MenuManager::instance) MenuManager::instance->GameOverScreen(false);
}
