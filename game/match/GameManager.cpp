/*
 * Runs one match from the saved level to its win or loss. Awake picks the record to play, Start
 * numbers the templates, spawns the heap and counts the open letters, and Update then sorts the
 * bar, looks for a triple and tests for win or loss. A triple is handled by a chain of delayed
 * steps that share collectedList; MergeItemDelay ends the chain by paying stars and emptying that
 * list. The power-ups work on the same lists, and copies the eraser sent back stay in tileBar for
 * a while, so the rules read the bar through LiveBar.
 */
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
#include "game/match/CopyRules.h"
#include "game/match/ItemId.h"
#include "game/match/LevelSetup.h"
#include "game/match/MergeSequence.h"
#include "game/match/PowerUps.h"
#include "game/match/StarPayout.h"
#include "game/match/TileBar.h"
#include "game/match/Timer.h"
#include "game/match/WorldSpaceToUI.h"
#include "game/screens/GamePlayController.h"
#include "game/screens/MenuManager.h"
#include "game/screens/UiUtil.h"
#include "game/state/SaveKeys.h"
#include "game/state/SoundEffects.h"
#include "game/state/prefmanager.h"

// These statics outlive a single manager object: Awake reads levelNo again from the saved value
// and Start puts comboCounter back to 0, so no combo carries over into a new match.
GameManager* GameManager::instance = nullptr;
std::int32_t GameManager::levelNo = 0;
std::int32_t GameManager::comboCounter = 0;

namespace {
// A countdown that ran out gets this much time back from a continue, so the player does not pay
// for a second loss on the very next frame.
constexpr float kContinueTimeAfterTimeout = 60.0f;
// The loss waits this long of game time before the lose pop-up.
constexpr float kGameOverWait = 2.0f;
constexpr float kStarSpawnWait = 0.1f;
// A cleared level pays this at once (the next-level bonus comes from the win pop-up).
constexpr std::int32_t kWinCoins = 2, kWinStars = 1;

// Gives null for an unset parent or an index outside its children, so callers can pass a looped or
// random index without testing it first.
wh::GameObject* Child(const wh::Ref<wh::GameObject>& parent, int i) {
  if (!parent || i < 0 || i >= parent->transform().childCount()) return nullptr;
  return &parent->transform().GetChild(i)->gameObject();
}
// An unset parent counts as having no children, which turns the slot loops in SetLevel into
// no-ops.
int ChildCount(const wh::Ref<wh::GameObject>& parent) { return parent ? parent->transform().childCount() : 0; }

// A level record reads as {"level": [letter templates], "itemNo": n}.
wh::Json LevelsToJson(const std::vector<GameManager::Level>& levels) {
  wh::Json a = wh::Json::array();
  for (const auto& l : levels) a.push_back({{"level", wh::ToJson(l.level)}, {"itemNo", l.itemNo}});
  return a;
}
// Reads into a separate vector and moves it to `out` at the very end, so a bad record leaves the
// old levels untouched. The returned text names the place: a wrong itemNo in the second record
// gives "record 1: itemNo: ...".
std::string LevelsFromJson(const wh::Json& j, std::vector<GameManager::Level>& out) {
  if (!j.is_array()) return "expected an array of level records, got " + std::string(j.type_name());
  std::vector<GameManager::Level> levels(j.size());
  for (std::size_t i = 0; i < j.size(); ++i) {
    const wh::Json& r = j[i];
    const std::string at = "record " + std::to_string(i) + ": ";
    // The size test refuses extra keys as well, so a stray field is reported rather than silently
    // dropped.
    if (!r.is_object() || !r.contains("level") || !r.contains("itemNo") || r.size() != 2)
      return at + "expected {\"level\": [...], \"itemNo\": n}";
    if (auto e = wh::FromJson(r["level"], levels[i].level); !e.empty()) return at + "level: " + e;
    if (auto e = wh::FromJson(r["itemNo"], levels[i].itemNo); !e.empty()) return at + "itemNo: " + e;
  }
  out = std::move(levels);
  return {};
}
}  // namespace

// Binds names to members for access from outside the class. The "itemNo" property goes through
// CurrentLevel, so it reads and writes the live count of triples still to merge, and with an empty
// level list even reading it adds a blank record.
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
      .Method("EraserPowerup", &G::EraserPowerup)
      .Method("ClockPowerup", &G::ClockPowerup)
      .Method("ShufflePowerup", &G::ShufflePowerup)
      .Method("PencilPowerup", &G::PencilPowerup)
      .Step(G::kMergeItem)
      .Step(G::kEffectAndSpawn)
      .Step(G::kMergeItemDelay)
      .Step(G::kDelaySpawnStar)
      .Step(G::kDelayStarDisable)
      .Step(G::kDelayClearTilebar)
      .Step(G::kWindEffectDuration)
      .Step(G::kDelayShuffle);
}

// --- creation and set-up -------------------------------------------------------------------

void GameManager::Awake() {
  instance = this;
  levelNo = wh::Prefs::GetInt(keys::kSavedLevel, 0);
  if (GamePlayController::instance)
    SetLabel(GamePlayController::instance->levelNumber, levelNo == 0 ? "TUTORIAL" : "LEVEL " + std::to_string(levelNo));
  totalStars = prefmanager::instance ? prefmanager::instance->GetStarvalue() : 0;
  // A generated record has no word, just a random number of item triples, so such a level is won
  // on items alone.
  auto generated = [this] {
    Level r;
    r.itemNo = gameObject().world().random.Range(LevelSetup::kGeneratedItemsLow, LevelSetup::kGeneratedItemsHigh);
    dataLevel.push_back(r);
  };
  if (levelNo >= LevelSetup::kFirstGeneratedLevel) generated();
  // Past the end of the authored records the level plays a generated record instead of
  // reading beyond the list; a stored negative level plays record 0.
  if (levelNo >= static_cast<int>(dataLevel.size()) && levelNo < LevelSetup::kFirstGeneratedLevel) generated();
  // Example: with 20 records (0 to 19) and levelNo 25 below kFirstGeneratedLevel, one record is
  // appended at index 20 and the clamp brings 25 down to it. A levelNo of 3 stays 3.
  playIndex_ = std::clamp<int>(levelNo, 0, static_cast<int>(dataLevel.size()) - 1);
}

void GameManager::OnDestroy() {
  // A newer manager may already have put itself in `instance`; the comparison keeps this one from
  // wiping that pointer.
  if (instance == this) instance = nullptr;
}

// Goes by playIndex_ and not levelNo, because AdvanceLevel raises levelNo while this match still
// exists. The reference points into dataLevel, so don't hold it across anything that adds records.
GameManager::Level& GameManager::CurrentLevel() {
  if (dataLevel.empty()) dataLevel.push_back({});
  return dataLevel[static_cast<size_t>(std::clamp<int>(playIndex_, 0, static_cast<int>(dataLevel.size()) - 1))];
}

void GameManager::Start() {
  gameOver = false;
  // One empty entry per layout slot. SetLevel leaves it this way on hidden-word levels, and
  // WinableSetting then finds no letters to count.
  levelMapping.assign(static_cast<size_t>(ChildCount(levelLayout)), nullptr);
  comboCounter = 0;
  originalTime = timer ? timer->timeRemaining : 0.0f;
  if (prefmanager* p = prefmanager::instance) {
    pencilAmount = p->Gethintvalue();
    eraserAmount = p->GetRestorevalue();
    clockAmount = p->GetTimervalue();
    shuffleAmount = p->GetAirBlowvalue();
  }
  // The order matters: kinds are numbered before SpawnItem copies the templates, and SetLevel
  // fills levelMapping before WinableSetting counts it.
  AsignLetterId();
  AsignItemId();
  SetLevel();
  SpawnItem();
  WinableSetting();
}

// A letter's kind is its list index plus kFirstLetterKind, so the template at index 2 gets
// kFirstLetterKind + 2. An empty entry is skipped but still uses up its index, which keeps the
// later numbers stable.
void GameManager::AsignLetterId() {
  for (size_t i = 0; i < letterTemplates.size(); ++i)
    if (letterTemplates[i])
      if (auto* id = letterTemplates[i]->GetComponent<ItemId>()) id->id = static_cast<std::int32_t>(i) + copyrules::kFirstLetterKind;
}

// Same scheme as the letters but from kFirstItemKind, and again an empty entry uses up its number.
void GameManager::AsignItemId() {
  for (size_t i = 0; i < itemTemplates.size(); ++i)
    if (itemTemplates[i])
      if (auto* id = itemTemplates[i]->GetComponent<ItemId>()) id->id = static_cast<std::int32_t>(i) + copyrules::kFirstItemKind;
}

void GameManager::SetLevel() {
  const int c = ChildCount(levelLayout);
  // From this level on, the slots are hidden and levelMapping keeps the empty entries Start gave
  // it.
  if (levelNo >= LevelSetup::kFirstHiddenWordLevel) {
    for (int i = 0; i < c; ++i) LevelSetup::SetSlotDrawn(Child(levelLayout, i), false);
    return;
  }
  // The mapping is made for c slots, so that the loop below can index it by slot; slots without a
  // letter are not drawn.
  levelMapping = LevelSetup::MapWord(CurrentLevel().level, c);
  for (int i = 0; i < c; ++i)
    LevelSetup::SetSlotDrawn(Child(levelLayout, i), static_cast<bool>(levelMapping[static_cast<size_t>(i)]));
}

// Spawns one copy, lists it as part of the heap and starts DelayCollider, which later makes it
// tappable.
wh::GameObject* GameManager::PlaceCopy(const wh::GameObject* templ) {
  wh::GameObject* copy = copyrules::SpawnIntoTray(gameObject().world(), *templ);
  itemsInCurrentLevel.push_back(copy->ref());
  StartCoroutine(kDelayCollider, copy->ref());
  return copy;
}

// Puts three copies of each letter in the heap, exactly one triple per letter: a record with two
// letters and a gap gives six copies. The item triples follow.
void GameManager::SpawnItem() {
  PlaySfx(Sfx::HeapDrop);
  const Level& r = CurrentLevel();
  for (const auto& letter : r.level) {
    if (!letter) continue;
    for (int k = 0; k < 3; ++k) PlaceCopy(letter.get());
  }
  SpwanLevels();
}

void GameManager::SpwanLevels() {
  // Level 0, the tutorial, and negative levels get no item copies.
  if (levelNo <= 0) return;
  const int bound = LevelSetup::ItemBound(levelNo);
  wh::Random& rnd = gameObject().world().random;
  // The random start decides which items appear; from there the loop walks the templates in order.
  // With a bound of 4 and a draw of 3, k goes 4, 0, 1 and so on, since it is raised before use and
  // wraps after the bound itself.
  int k = rnd.Range(0, bound);
  const int triples = CurrentLevel().itemNo;
  for (int i = 0; i < triples; ++i) {
    ++k;
    if (k > bound) k = 0;
    // ItemBound comes from the level number and not from the scene's list, so the index is checked
    // here before it is used.
    if (k >= static_cast<int>(itemTemplates.size()) || !itemTemplates[static_cast<size_t>(k)]) {
      wh::Log("Level " + std::to_string(levelNo) + " needs item template " + std::to_string(k) +
              ", which the scene does not have");
      continue;
    }
    for (int c = 0; c < 3; ++c) PlaceCopy(itemTemplates[static_cast<size_t>(k)].get());
  }
}

// Adds to numberOfLetterLeft instead of setting it, so a second call on the same manager would
// count the word twice.
void GameManager::WinableSetting() {
  for (const auto& m : levelMapping)
    if (m) ++numberOfLetterLeft;
}

wh::Routine GameManager::DelayCollider(wh::Ref<wh::GameObject> newlySpawnObject) {
  co_await wh::WaitRealtime(copyrules::kSpawnColliderDelay);
  // The copy may have gone or been hidden during the wait, for instance when the eraser put its
  // old bar copy away; then there is nothing to wake.
  wh::GameObject* copy = newlySpawnObject.get();
  if (!copy || !copy->activeInHierarchy()) co_return;
  // The pencil can move a copy into the bar before its collider wakes; there it stays off, or
  // a finger could take it out of the bar a second time.
  const auto* id = copy->GetComponent<ItemId>();
  if ((id && id->isInTileBar) || PowerUps::Holds(tileBar, copy) || PowerUps::Holds(collectedList, copy))
    co_return;
  SetCopyColliderEnabled(*copy, true);
}

// --- the tick ------------------------------------------------------------------------------

void GameManager::ShowCounts() {
  GamePlayController* hud = GamePlayController::instance;
  if (!hud) return;
  using Counter = GamePlayController::Counter;
  hud->ShowCounter(Counter::Hints, pencilAmount);
  hud->ShowCounter(Counter::Restorers, eraserAmount);
  hud->ShowCounter(Counter::Timers, clockAmount);
  hud->ShowCounter(Counter::AirBlows, shuffleAmount);
}

// The counters are refreshed ahead of the early return, so the HUD stays right while the game is
// paused or lost. Sorting comes before matching, and matching before the test for a full bar.
void GameManager::Update() {
  ShowCounts();
  if (gameOver || MenuManager::gameIsPause) return;
  MoveItemToItemList();
  Match3PointsAndMove();
  // Match3PointsAndMove has just run, so if the copy that filled the last slot also completed a
  // triple, isMerging is set and the bar is not lost. Until the merge empties its slots, such a
  // full bar counts as neither win nor loss.
  if (LiveBar().size() < static_cast<size_t>(copyrules::kBarSlots)) {
    WinCondition();
  } else if (!isMerging) {
    SetClockRunning(false);
    GameOver();
  }
}

void GameManager::MoveItemToItemList() {
  // Entries the eraser sent back wait at the end until the bar lets them go, so the copies that
  // still count keep their slots.
  std::vector<wh::Ref<wh::GameObject>> live = LiveBar();
  TileBar::Sort(live);
  // Glides are worked out from the live entries alone, before the erased ones are added back, so
  // erased copies take up no slot. With A, B, A in the bar and B erased, the two A copies get the
  // first two places.
  barGlides_.Update(live, targetBar);
  for (const auto& e : tileBar)
    if (PowerUps::Holds(erased_, e.get())) live.push_back(e);
  // The whole list is replaced, so positions in tileBar do not last from one tick to the next.
  tileBar = std::move(live);
}

// Handles one kind at a time, the first in `group`; another triple waits until this one has left
// the bar. The triple is still in the bar during its merge, so later ticks find it again and start
// MergeItem again, which the size checks in the steps allow for.
void GameManager::Match3PointsAndMove() {
  const std::vector<wh::Ref<wh::GameObject>> live = LiveBar();
  group = TileBar::Triples(live);
  if (group.empty()) return;
  collectedList = TileBar::OfKind(live, group.front());
  // Set in the same tick the triple is found, because Update reads it right afterwards to decide
  // about a full bar.
  isMerging = true;
  StartCoroutine(kMergeItem, 0);
}

// --- the merge -----------------------------------------------------------------------------

wh::Routine GameManager::MergeItem(int i) {
  co_await wh::Wait(MergeSequence::kMergeWait);
  // Needs three entries from i on. A run that wakes after the merge has emptied collectedList
  // stops here.
  if (collectedList.size() < static_cast<size_t>(i) + 3) co_return;
  MergeSequence::FlyTogether(collectedList, i);
  // Both steps start now and run side by side, each with its own wait: one hides the copies and
  // shows the burst, the other does the bookkeeping.
  StartCoroutine(kEffectAndSpawn, i);
  StartCoroutine(kMergeItemDelay);
}

wh::Routine GameManager::EffectAndSpawn(int j) {
  co_await wh::Wait(MergeSequence::kBurstWait);
  if (collectedList.empty()) co_return;
  for (const auto& e : collectedList)
    if (e) e->SetActive(false);
  // isNotExplodeYet limits a merge to one burst even if this step runs again for the same triple;
  // MergeItemDelay sets it back. With j = 0 the burst appears at entry 1, the middle copy.
  if (isNotExplodeYet && match3ExplosionVFX && static_cast<size_t>(j) + 1 < collectedList.size() &&
      collectedList[static_cast<size_t>(j) + 1]) {
    MergeSequence::Burst(gameObject().world(), *match3ExplosionVFX,
                         collectedList[static_cast<size_t>(j) + 1]->transform().position());
    isNotExplodeYet = false;
  }
}

// The step that makes a merge count. It lowers the letter or item count, pays, then takes the
// copies out of the lists. A repeated run finds collectedList empty and returns, so a triple is
// not paid twice.
wh::Routine GameManager::MergeItemDelay() {
  co_await wh::Wait(MergeSequence::kPlaceWait);
  if (collectedList.size() < 2) co_return;
  wh::GameObject* m = collectedList[1].get();
  // The middle copy stands for the whole triple. A letter gets a new object to go into the word,
  // while an item keeps the copy itself as `point`.
  if (m && copyrules::IsLetter(*m)) {
    point = MergeSequence::PlacedLetter(gameObject().world(), *m)->ref();
    --numberOfLetterLeft;
  } else {
    point = m ? m->ref() : wh::Ref<wh::GameObject>();
    // This lowers the count in the record in play, which WinCondition tests against zero.
    --CurrentLevel().itemNo;
  }
  // Must come before the lists are emptied, since the payout reads collectedList and tileBar to
  // place its stars, and before PlaceInWord, since it reads where `point` is now.
  MergePayout();
  MergeSequence::ForgetMerged(itemsInCurrentLevel, collectedList);
  TileBar::Remove(tileBar, collectedList);
  collectedList.clear();
  // Cleared after the copies have left tileBar; the other way round, a full bar could be taken for
  // a loss.
  isMerging = false;
  isNotExplodeYet = true;
  if (wh::GameObject* p = point.get()) MergeSequence::PlaceInWord(*p, levelMapping, levelLayout);
}

void GameManager::MergePayout() {
  // Raised first, so the merge counts itself: the third merge of a combo makes three star pictures
  // and adds 3 to the saved stars. collectedStars is a separate sum that grows by StarsFor(3) and
  // goes into totalStars on a win.
  comboCounter += 1;
  collectedStars = prefmanager::SaturatingAdd(collectedStars, StarPayout::StarsFor(comboCounter));
  if (comboCounter >= StarPayout::kComboFromCount) {
    if (comboBarController && comboBarController->filledComboBar) comboBarController->filledComboBar->fillAmount = 1.0f;
    PlaySfx(Sfx::ComboChime);
    PlaySfx(Sfx::ComboSparkle);
  } else {
    PlaySfx(Sfx::Merge);
  }
  // Passes the previous offset in and stores the new one, so the star position depends on the
  // merge before it as well.
  if (collectedList.size() > 1 && collectedList[1])
    starOffset = StarPayout::Offset(tileBar, collectedList[1]->transform().position(), starOffset);
  wh::World& world = gameObject().world();
  const glm::vec3 p = point ? point->transform().position() : glm::vec3(0.0f);
  for (int i = 0; i < comboCounter; ++i) {
    wh::GameObject* star = StarPayout::MakeStar(world, starIcon, parentUI);
    starImage = star->ref();
    listStar.push_back(star->ref());
    if (starPoint) {
      // Set on the template before it is instantiated below, so that the template refers to this
      // star when the copy is made.
      if (auto* follower = starPoint->GetComponent<WorldSpaceToUI>()) follower->starPic = star->ref();
      world.Instantiate(starPoint.get(), StarPayout::RisePoint(starOffset, p), glm::quat(1, 0, 0, 0));
    }
    if (prefmanager* pm = prefmanager::instance) {
      pm->AddStars(1);
      if (GamePlayController* hud = GamePlayController::instance)
        hud->ShowCounter(GamePlayController::Counter::Stars, pm->GetStarvalue());
    }
  }
  StartCoroutine(kDelaySpawnStar);
}

wh::Routine GameManager::DelaySpawnStar() {
  co_await wh::WaitRealtime(kStarSpawnWait);
  starFlyingSpeed = StarPayout::kFirstFlight;
  // Loops over a copy of the list, so a star added to listStar meanwhile cannot upset the
  // iteration.
  const auto stars = listStar;
  for (const auto& s : stars) {
    if (!s) continue;
    s->SetActive(true);
    if (starEnd) TweenUiTo(*s, *starEnd, starFlyingSpeed);
    StartCoroutine(kDelayStarDisable, s);
    starFlyingSpeed = StarPayout::NextFlight(starFlyingSpeed);
  }
}

wh::Routine GameManager::DelayStarDisable(wh::Ref<wh::GameObject> star) {
  // Read before the wait, because starFlyingSpeed is shared and DelaySpawnStar moves it on for the
  // next star.
  const float flight = starFlyingSpeed;
  co_await wh::WaitRealtime(flight);
  if (star) star->SetActive(false);
}

// --- win and loss --------------------------------------------------------------------------

void GameManager::WinCondition() {
  // Both counts must be used up: no letter left to place and no item triple left to merge. Update
  // calls this on each running tick with room in the bar, so what follows has to bear repeated
  // calls.
  if (numberOfLetterLeft > 0 || CurrentLevel().itemNo != 0) return;
  prefmanager* pm = prefmanager::instance;
  // hasAddGold and hasAddPoint make the reward a single payment however often the win is seen. The
  // coins go both to the menu's running count and to the saved total.
  if (!hasAddGold) {
    if (MenuManager* flow = MenuManager::instance) flow->goldCoin = prefmanager::SaturatingAdd(flow->goldCoin, kWinCoins);
    if (pm) {
      pm->AddCoins(kWinCoins);
      if (GamePlayController* hud = GamePlayController::instance)
        hud->ShowCounter(GamePlayController::Counter::Coins, pm->GetCoinsvalue());
    }
    hasAddGold = true;
  }
  if (!hasAddPoint) {
    // Adds the stars gathered during the match to this object's total; the saved total gets just
    // kWinStars here, as MergePayout has already saved one for each star picture.
    totalStars = prefmanager::SaturatingAdd(totalStars, collectedStars);
    if (pm) {
      pm->AddStars(kWinStars);
      if (GamePlayController* hud = GamePlayController::instance)
        hud->ShowCounter(GamePlayController::Counter::Stars, pm->GetStarvalue());
    }
    hasAddPoint = true;
  }
  if (MenuManager::instance) MenuManager::instance->WinScreen();
}

void GameManager::GameOver() {
  // One loss, one lose pop-up: a second report of the same loss changes nothing.
  if (gameOver) return;
  gameOver = true;
  StartCoroutine(kGameOverDelay);
}

// The wait leaves the lost bar on screen for two seconds before the pop-up.
wh::Routine GameManager::GameOverDelay() {
  co_await wh::Wait(kGameOverWait);
  if (MenuManager::instance) MenuManager::instance->GameOverScreen(false);
}

// --- what other classes change in the match ----------------------------------------------

void GameManager::TakeIntoBar(wh::GameObject& copy) {
  // No capacity check here: a full bar is the tick's business.
  tileBar.push_back(copy.ref());
  auto it = std::find_if(itemsInCurrentLevel.begin(), itemsInCurrentLevel.end(),
                         [&](const wh::Ref<wh::GameObject>& r) { return r.get() == &copy; });
  // A copy that is not in the heap list is simply left out of this step; it has joined the bar
  // already.
  if (it != itemsInCurrentLevel.end()) itemsInCurrentLevel.erase(it);
}

void GameManager::SetClockRunning(bool running) {
  if (timer) timer->SetRunning(running);
}

std::vector<wh::Ref<wh::GameObject>> GameManager::BeginContinue() {
  // Just a clock that ran out is refilled: at 0 it goes to 60 seconds, while one with 12 seconds
  // left keeps its 12.
  if (timer && timer->timeRemaining <= 0.0f) timer->timeRemaining = kContinueTimeAfterTimeout;
  wh::World& w = gameObject().world();
  std::vector<wh::Ref<wh::GameObject>> returned;
  const auto bar = tileBar;
  for (const auto& entry : bar) {
    wh::GameObject* src = entry.get();
    if (!src) continue;
    returned.push_back(copyrules::ScatterIntoTray(w, *src)->ref());
    // tileBar still refers to the destroyed copies after this, so EndContinue has to follow. While
    // gameOver is set, Update returns early and does not touch them.
    w.Destroy(src);
  }
  return returned;
}

// The bar is emptied before gameOver is lifted, so the next tick does not see the same full bar
// and lose again.
void GameManager::EndContinue() {
  tileBar.clear();
  gameOver = false;
}

// The time may end a little below zero: 0.01 left minus a step of 0.016 gives -0.006. Tests for a
// running freeze therefore compare with zero by order, not by equality.
void GameManager::RunDownClockFreeze(float dt) {
  clockPowerupTimeRemaining -= dt;
  if (clockPowerupTimeRemaining <= 0.0f) clockPowerup = false;
}

void GameManager::EndCombo() { comboCounter = 0; }

// The saved value is what the next manager reads in Awake. The match in play keeps its record, as
// playIndex_ does not change.
void GameManager::AdvanceLevel() {
  levelNo += 1;
  wh::Prefs::SetInt(keys::kSavedLevel, levelNo);
}

// --- the power-ups -------------------------------------------------------------------------

std::vector<wh::Ref<wh::GameObject>> GameManager::LiveBar() const {
  // Returns a new list in bar order, so callers can sort or keep it without touching tileBar.
  if (erased_.empty()) return tileBar;
  std::vector<wh::Ref<wh::GameObject>> live;
  for (const auto& e : tileBar)
    if (!PowerUps::Holds(erased_, e.get())) live.push_back(e);
  return live;
}

void GameManager::OpenShop() {
  if (InGameShowScreen) {
    MoveToFront(*InGameShowScreen);
  } else {
    wh::Log("No power-up left, and this scene has no shop to open");
  }
}

void GameManager::EraserPowerup() {
  if (eraserAmount <= 0) return OpenShop();
  // The copies of a merge under way stay in the bar: the merge has counted them already, and
  // copies of theirs back in the tray would be a fourth, fifth and sixth of that kind.
  std::vector<wh::Ref<wh::GameObject>> back;
  for (const auto& e : LiveBar())
    if (e && !PowerUps::Holds(collectedList, e.get())) back.push_back(e);
  // Nothing to send back means no charge is spent.
  if (back.empty() || gameOver) return;
  wh::World& w = gameObject().world();
  for (const auto& e : back) {
    wh::GameObject* old = e.get();
    wh::GameObject* copy = PowerUps::ReturnToTray(w, *old);
    const int r = w.random.Range(0, PowerUps::kDropPoints);
    // With no drop point under that index the copy stays where ReturnToTray put it and skips the
    // glide.
    if (wh::GameObject* drop = Child(eraserSpawnLocation, r))
      w.GetSystem<wh::TweenSystem>()->MoveTo(copy, drop->transform().position(), PowerUps::kEraserFlight);
    StartCoroutine(kDelayCollider, copy->ref());
    // The old copy is hidden at once but stays in tileBar until the delayed clear; its place in
    // erased_ makes LiveBar skip it from now on.
    old->SetActive(false);
    erased_.push_back(e);
    std::erase(itemsInCurrentLevel, e);
    StartCoroutine(kDelayClearTilebar);
  }
  // Outside the loop: one use costs one charge, however many copies went back.
  PowerUps::Spend(eraserAmount, prefmanager::instance, &prefmanager::GetRestorevalue,
                  &prefmanager::SetRestoreValue);
}

wh::Routine GameManager::DelayClearTilebar() {
  co_await wh::WaitRealtime(PowerUps::kClearWait);
  // Only what the eraser sent back leaves: a copy tapped in the meantime stays in the bar.
  TileBar::Remove(tileBar, erased_);
  // A clear is started for each copy sent back. The first to wake removes everything in erased_,
  // and the rest find the list empty and change nothing.
  erased_.clear();
}

void GameManager::ClockPowerup() {
  if (clockAmount <= 0) return OpenShop();
  // Freezes do not add up: a press while one is running changes nothing and costs nothing.
  if (gameOver || clockPowerupTimeRemaining > 0.0f) return;
  PowerUps::Spend(clockAmount, prefmanager::instance, &prefmanager::GetTimervalue,
                  &prefmanager::SetTimerValue);
  clockPowerup = true;
  clockPowerupTimeRemaining = PowerUps::kFreeze;
}

void GameManager::ShufflePowerup() {
  if (shuffleAmount <= 0) return OpenShop();
  if (!shuffleReady || gameOver) return;
  wh::Random& rnd = gameObject().world().random;
  for (const auto& c : itemsInCurrentLevel)
    if (c && c->activeInHierarchy()) PushCopy(*c, PowerUps::ShufflePush(rnd));
  if (windEffect) windEffect->SetActive(true);
  StartCoroutine(kWindEffectDuration);
  // Blocks further use until DelayShuffle has run its wait.
  shuffleReady = false;
  PowerUps::Spend(shuffleAmount, prefmanager::instance, &prefmanager::GetAirBlowvalue,
                  &prefmanager::SetAirBlowValue);
  StartCoroutine(kDelayShuffle);
}

wh::Routine GameManager::WindEffectDuration() {
  co_await wh::Wait(PowerUps::kWindShow);
  if (windEffect) windEffect->SetActive(false);
}

wh::Routine GameManager::DelayShuffle() {
  co_await wh::Wait(shuffleTimer);
  shuffleReady = true;
  // Set after the wait, so the first recharge uses the starting value of shuffleTimer (3 seconds
  // by default) and later ones use kRecharge.
  shuffleTimer = PowerUps::kRecharge;
}

void GameManager::PencilPowerup() {
  if (pencilAmount <= 0) return OpenShop();
  // A lost match keeps its bar as it was lost.
  if (gameOver) return;
  const auto picks = PowerUps::PencilPicks(LiveBar(), itemsInCurrentLevel, gameObject().world().random);
  // Without copies to pick, the press leaves the stock as it was.
  if (picks.empty()) return;
  for (const auto& c : picks) PencilIntoBar(*c);
  PowerUps::Spend(pencilAmount, prefmanager::instance, &prefmanager::Gethintvalue,
                  &prefmanager::SetHintValue);
}

void GameManager::PencilIntoBar(wh::GameObject& copy) {
  // Unlike a tap, the copy stays in the play-area list until its merge takes it out.
  tileBar.push_back(copy.ref());
  // DelayCollider checks this flag, so a copy picked soon after it spawned does not get its
  // collider back in the bar.
  if (auto* id = copy.GetComponent<ItemId>()) id->isInTileBar = true;
  // Clears the tumbled rotation first, so the turn below gives the same pose however the copy lay
  // in the heap.
  copy.transform().SetRotation(glm::quat(1, 0, 0, 0));
  copy.transform().Rotate(PowerUps::kPencilTurn);
  // Takes the copy out of the physics simulation's hands, so the glide to its slot is not
  // disturbed by forces.
  SetCopyKinematic(copy, true);
  SetCopyColliderEnabled(copy, false);
}
