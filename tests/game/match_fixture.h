// Test helpers for the match: the real match scene on the headless host at a chosen level with
// level records and saved values chosen by the test, plus a tiny scene that holds nothing but a
// match controller over bare templates, for the set-up rules that need exact control of the
// random draws and of the number of letter slots.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Host.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/Prefs.h"
#include "game/content/GameData.h"
#include "game/content/Templates.h"
#include "game/match/CopyPhysics.h"
#include "game/match/GameManager.h"
#include "game/match/ItemCollect.h"
#include "game/match/ItemId.h"
#include "game/scenes/Scenes.h"
#include "game/screens/MenuManager.h"
#include "game/state/SaveKeys.h"
#include "game/state/SoundManager.h"
#include "support/TempDir.h"

namespace matchtest {

// "prefix" followed by n (written out so GCC 12 sees no overlapping copy in a string insert).
inline std::string Named(const char* prefix, int n) {
  return std::string(prefix).append(std::to_string(n));
}

// The kind of a letter ('A' -> 1).
inline int Letter(char c) {
  return LetterIndex(c) + 1;
}
// The kind of item template `t`.
inline int Item(int t) {
  return t + 37;
}

// A level record from a word ("_" is a gap).
inline LevelRecord Record(const std::string& word, int itemNo) {
  LevelRecord r;
  for (char c : word) r.letters.push_back(c == '_' ? -1 : LetterIndex(c));
  r.itemNo = itemNo;
  return r;
}

// `count` copies of one record, the usual start for a test that then sets the records it uses.
inline std::vector<LevelRecord> Records(int count, const std::string& word = "CAT", int itemNo = 0) {
  return std::vector<LevelRecord>(static_cast<size_t>(count), Record(word, itemNo));
}

struct MatchSetup {
  int level = 1;
  std::vector<LevelRecord> records = Records(60);
  std::map<std::string, int> ints;      // saved before the scene is built
  std::map<std::string, float> floats;  // saved before the scene is built
  std::uint64_t seed = 1;
  float dt = 1.0f / 60.0f;
};

// The game's sprites and clips, made once for the test binary as the game makes them once for a run.
inline const GameContent& Media() {
  static const GameContent media = [] {
    GameContent c;
    MakeGameMedia(c);
    return c;
  }();
  return media;
}

// The real match scene ("Game", index 1).
class Match {
 public:
  explicit Match(const MatchSetup& s) : dt_(s.dt) {
    wh::SetLogToStderr(false);
    logStart_ = wh::LogLineCount();
    auto content = std::make_shared<GameContent>();
    content->levels = s.records;
    content->sprites = Media().sprites;
    content->clips = Media().clips;
    host_ = std::make_unique<wh::Host>(wh::HostOptions{
        .dataDir = dir_.path(), .seed = s.seed, .dt = s.dt, .firstScene = 1, .logToFile = false});
    wh::Prefs::SetInt(keys::kSavedLevel, s.level);
    for (const auto& [k, v] : s.ints) wh::Prefs::SetInt(k, v);
    for (const auto& [k, v] : s.floats) wh::Prefs::SetFloat(k, v);
    host_->Start(GameScenes(content));
  }

  wh::Host& host() { return *host_; }
  wh::World& world() { return host_->world(); }
  GameManager& gm() { return *GameManager::instance; }
  MenuManager& flow() { return *MenuManager::instance; }
  float dt() const { return dt_; }

  void Frames(int n) { host_->Step(n); }
  // The set-up frame and the half second before the copies can be tapped.
  void Ready() {
    Frames(1);
    Seconds(0.52f);
  }
  // Lets at least `s` seconds pass (whole frames).
  void Seconds(float s) { host_->Step(FramesFor(s)); }
  int FramesFor(float s) const { return static_cast<int>(std::ceil(s / dt_ - 1e-3f)); }

  // The copies of a kind that lie in the play area, in creation order: live, loose (not under
  // another object) and moved by physics. This also finds copies that a merge took out of
  // itemsInCurrentLevel and copies that a continue returned, which stay tappable.
  std::vector<wh::GameObject*> InPlay(int kind) {
    std::vector<wh::GameObject*> out;
    for (const auto& o : world().objects()) {
      if (o->destroyPending() || o->transform().parent() || !o->activeInHierarchy()) continue;
      if (KindOf(o->ref()) != kind || !o->GetComponent<ItemCollect>()) continue;
      if (o->GetComponent<wh::Rigidbody>() && !CopyKinematic(*o)) out.push_back(o.get());
    }
    return out;
  }
  // Taps the first play-area copy of a kind, as its tap handler would be called by the input.
  wh::GameObject* Tap(int kind) {
    auto copies = InPlay(kind);
    EXPECT_FALSE(copies.empty()) << "no copy of kind " << kind << " left to tap";
    if (copies.empty()) return nullptr;
    EXPECT_TRUE(CopyColliderEnabled(*copies.front())) << "a finger cannot reach a copy whose collider is off";
    copies.front()->GetComponent<ItemCollect>()->OnTap();
    return copies.front();
  }
  void TapAll(const std::vector<int>& kinds) {
    for (int k : kinds) Tap(k);
  }
  // On a level of "ABCDEFG": fills the bar with seven copies that make no triple, and waits the
  // two seconds the lose pop-up takes to come.
  void FillBarToLose() {
    TapAll({Letter('A'), Letter('A'), Letter('B'), Letter('B'), Letter('C'), Letter('C'), Letter('D')});
    Frames(1);
    Seconds(2.0f);
  }
  // Taps three copies of a kind and runs frames up to the one on which their merge ends (at
  // most 0.4 s after the tick that finds them; sooner when a merge step started for an earlier
  // triple is still waiting and picks this one up).
  void Merge(int kind) {
    TapAll({kind, kind, kind});
    Frames(1);
    const int limit = FramesFor(0.3f) + FramesFor(0.1f);
    for (int f = 0; f < limit; ++f) {
      Frames(1);
      const auto& bar = gm().tileBar;
      if (std::none_of(bar.begin(), bar.end(), [&](const auto& r) { return KindOf(r) == kind; })) return;
    }
    ADD_FAILURE() << "the triple of kind " << kind << " did not merge";
  }
  glm::vec3 BarSlot(int n) { return gm().targetBar->transform().GetChild(n)->position(); }
  glm::vec3 LetterSlot(int n) { return gm().levelLayout->transform().GetChild(n)->position(); }
  std::vector<int> BarKinds() {
    std::vector<int> out;
    for (const auto& r : gm().tileBar) out.push_back(KindOf(r));
    return out;
  }
  // The effect numbers played since this match was made.
  std::vector<int> Played() const {
    std::uint64_t next = 0;
    return host_->audio().OneShotTagsSince(0, &next);
  }
  int PlayedCount(int effect) const {
    auto p = Played();
    return static_cast<int>(std::count(p.begin(), p.end(), effect));
  }
  bool Logged(const std::string& line) const {
    auto lines = wh::LogLines(logStart_);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  wh::GameObject* Find(const std::string& name) {
    auto found = world().FindByName(name);
    return found.empty() ? nullptr : found.front();
  }

 private:
  TempDir dir_;
  float dt_;
  std::unique_ptr<wh::Host> host_;
  size_t logStart_ = 0;
};

// A scene with only a match controller, bare templates (a kind and a tag, nothing else), a row
// of `slots` letter slots and the 7 tile-bar slots. Nothing in it draws from the random source
// but the match controller, so a test can tell from the seed what the set-up draws.
struct TinySetup {
  int level = 1;
  std::vector<LevelRecord> records = Records(60);
  int slots = 7;
  int itemTemplates = 146;
  std::uint64_t seed = 1;
};

class TinyMatch {
 public:
  explicit TinyMatch(const TinySetup& s) {
    wh::SetLogToStderr(false);
    MenuManager::gameIsPause = false;
    host_ = std::make_unique<wh::Host>(
        wh::HostOptions{.dataDir = dir_.path(), .seed = s.seed, .firstScene = 1, .logToFile = false});
    wh::Prefs::SetInt(keys::kSavedLevel, s.level);
    host_->Start([s](wh::World& w) {
      w.RegisterScene({1, "Tiny", [s](wh::World& world) { Build(world, s); }});
    });
  }
  wh::World& world() { return host_->world(); }
  GameManager& gm() { return *GameManager::instance; }
  void Frames(int n) { host_->Step(n); }
  wh::GameObject* slot(int i) { return &gm().levelLayout->transform().GetChild(i)->gameObject(); }
  bool SlotDrawn(int i) { return slot(i)->GetComponent<wh::MeshRenderer>()->enabled(); }
  // Kinds of the play-area copies, in creation order.
  std::vector<int> Kinds() {
    std::vector<int> out;
    for (const auto& r : gm().itemsInCurrentLevel) out.push_back(KindOf(r));
    return out;
  }

 private:
  static wh::GameObject* Template(wh::World& w, const std::string& name, const char* tag) {
    wh::GameObject* t = w.CreateObject(name, w.TemplateHolder());
    t->tag = tag;
    t->AddComponent<ItemId>();
    t->AddComponent<ItemCollect>();
    return t;
  }
  static void Build(wh::World& w, const TinySetup& s) {
    auto* gm = w.CreateObject("GameManager")->AddComponent<GameManager>();
    for (int i = 0; i < 36; ++i) gm->letterTemplates.push_back(Template(w, Named("L", i), "Letters")->ref());
    for (int i = 0; i < s.itemTemplates; ++i)
      gm->itemTemplates.push_back(Template(w, Named("I", i), "Items")->ref());
    for (const LevelRecord& rec : s.records) {
      GameManager::Level l;
      for (int idx : rec.letters)
        l.level.push_back(idx >= 0 ? gm->letterTemplates[static_cast<size_t>(idx)] : nullptr);
      l.itemNo = rec.itemNo;
      gm->dataLevel.push_back(l);
    }
    wh::GameObject* layout = w.CreateObject("LevelLayout");
    for (int i = 0; i < s.slots; ++i) {
      wh::GameObject* slot = w.CreateObject(Named("Slot", i), layout);
      slot->transform().SetLocalPosition({static_cast<float>(i), 0.0f, -3.0f});
      slot->AddComponent<wh::MeshRenderer>();
    }
    wh::GameObject* bar = w.CreateObject("TargetBar");
    for (int i = 0; i < 7; ++i)
      w.CreateObject(Named("Bar", i), bar)
          ->transform()
          .SetLocalPosition({static_cast<float>(i), 0.0f, -10.0f});
    gm->levelLayout = layout->ref();
    gm->targetBar = bar->ref();
  }

  TempDir dir_;
  std::unique_ptr<wh::Host> host_;
};

}  // namespace matchtest
