// A player at the match, working only through the automation protocol: it enters a level from
// the start screen, looks at the heap, taps the pieces that lie on top, waits for merges and
// pop-ups. The match tests share it so that each reads as the flow a person goes through.
#pragma once
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "e2e/GameProcess.h"

namespace e2e {

inline constexpr int kFramesPerSecond = 60;  // the default fixed step of the automation host

// A level's record as the game reads it: its word (with '_' for a gap) and its item triples.
struct LevelRecord {
  std::string word;
  int itemNo = 0;
  // The item kinds of the word's letters, one per letter slot (A-Z are 1-26, 0-9 are 27-36).
  std::vector<int> letterKinds() const {
    std::vector<int> kinds;
    for (char c : word) {
      if (c >= 'A' && c <= 'Z') kinds.push_back(c - 'A' + 1);
      if (c >= '0' && c <= '9') kinds.push_back(c - '0' + 27);
    }
    return kinds;
  }
};

inline LevelRecord ReadLevelRecord(int level) {
  std::ifstream f(std::string(WH_SOURCE_DIR) + "/data/levels.json");
  const Json all = Json::parse(f, nullptr, false);
  LevelRecord r;
  if (all.is_discarded() || !all.contains("levels") || level >= static_cast<int>(all["levels"].size())) {
    ADD_FAILURE() << "no record for level " << level << " in data/levels.json";
    return r;
  }
  r.word = all["levels"][static_cast<size_t>(level)].value("word", std::string());
  r.itemNo = all["levels"][static_cast<size_t>(level)].value("itemNo", 0);
  return r;
}

class MatchPlayer {
 public:
  explicit MatchPlayer(Game& game) : game_(game) {}

  Json Do(const Json& request) { return game_.Ok(request.dump()); }
  Json Step(int frames) { return Do({{"cmd", "step"}, {"frames", frames}}); }
  Json StepSeconds(double s) { return Do({{"cmd", "step"}, {"seconds", s}}); }
  int Frame() { return Step(0)["frame"].get<int>(); }

  // A field or static of the one live component of that type.
  Json Field(const std::string& component, const std::string& field) {
    return Do({{"cmd", "get"}, {"component", component}, {"field", field}})["value"];
  }
  Json Object(const std::string& path) { return Do({{"cmd", "find"}, {"path", path}})["object"]; }
  bool Shown(const std::string& path) { return Object(path).value("activeInHierarchy", false); }
  std::string TextAt(const std::string& path) { return Object(path).value("text", std::string()); }

  int PrefInt(const std::string& key) {
    return Do({{"cmd", "prefs"}, {"op", "get"}, {"key", key}, {"type", "int"}})["value"].get<int>();
  }
  void SetPref(const std::string& key, const Json& value) {
    Do({{"cmd", "prefs"}, {"op", "set"}, {"key", key}, {"value", value}});
  }

  // A fresh install greets the player with the daily rewards calendar over the menu, its first
  // day waiting: the player claims it (two hints), says OK and closes the calendar. Does nothing
  // when the calendar is not showing.
  static constexpr const char* kCalendar = "Canvas/DailyRewardsScreen/Calendar";
  void CloseFirstCalendar() {
    const std::string panel = std::string(kCalendar) + "/PanelDailyRewards";
    // The calendar shows, or not, once it has read its clock (a second after the menu opens).
    for (int i = 0; i < 3 * kFramesPerSecond && Field("DailyRewards", "isInitialized") != true; ++i) Step(1);
    Step(1);
    if (!Shown(kCalendar)) return;
    if (Shown(panel + "/Claim")) {
      ASSERT_TRUE(ClickOnceReady(panel + "/Claim"));
      ASSERT_TRUE(ClickOnceReady(std::string(kCalendar) + "/PanelReward/Card/CloseReward"));
    }
    ASSERT_TRUE(ClickOnceReady(panel + "/Close"));
    for (int i = 0; i < 5 * kFramesPerSecond && Shown(kCalendar); ++i) Step(1);
    ASSERT_FALSE(Shown(kCalendar)) << "the calendar did not close";
  }

  // Taps a button as soon as a player could: once it has slid in and nothing covers it.
  bool ClickOnceReady(const std::string& path, double seconds = 3.0) {
    const std::string click = Json{{"cmd", "click"}, {"path", path}}.dump();
    for (int i = 0; i < seconds * kFramesPerSecond; ++i) {
      if (game_.Ask(click).value("ok", false)) return true;
      Step(1);
    }
    ADD_FAILURE() << "no moment to press " << path << ": " << game_.Ask(click).dump();
    return false;
  }

  // From the main menu: a level chosen through the saved progress, a wait for the menu's
  // entrance to bring the Play button in, the button, the menu's exit into the match, and a wait
  // while the heap comes to rest and every piece's collider switches on (0.5 s in).
  void EnterMatch(int level, double settleSeconds = 2.0) {
    SetPref("SavedLevel", level);
    CloseFirstCalendar();
    for (int i = 0; i < 5 * kFramesPerSecond && Object("Canvas/Play").value("scale", 0.0) < 1.0; ++i) Step(1);
    Do({{"cmd", "click"}, {"path", "Canvas/Play"}});
    for (int i = 0; i < 5 * kFramesPerSecond && Do({{"cmd", "scene"}})["index"] != 1; ++i) Step(1);
    ASSERT_EQ(Do({{"cmd", "scene"}})["name"], "Game") << "Play did not open the match";
    StepSeconds(settleSeconds);
  }

  // Live copies on the table or in the bar (not the inactive templates, not merged pieces).
  std::vector<Json> Copies() {
    std::vector<Json> out;
    for (const char* tag : {"Letters", "Items"}) {
      const Json listed = Do({{"cmd", "list"}, {"tag", tag}})["objects"];
      for (const Json& o : listed)
        if (o["activeInHierarchy"] == true && o.contains("kind")) out.push_back(o);
    }
    return out;
  }
  std::vector<Json> TileBar() {
    std::vector<Json> out;
    for (const Json& e : Field("GameManager", "tileBar"))
      if (!e.is_null()) out.push_back(e);
    return out;
  }
  std::set<std::uint64_t> TileBarIds() {
    std::set<std::uint64_t> ids;
    for (const Json& e : TileBar()) ids.insert(e["id"].get<std::uint64_t>());
    return ids;
  }

  // The pieces a tap can reach, each with the point to tap: its centre (tapped by id) when nothing
  // lies in front of it there, else a visible edge of it (a corner under another piece or under
  // the combo bar) tapped by point.
  std::vector<Json> OnTop() {
    const std::set<std::uint64_t> inBar = TileBarIds();
    std::vector<Json> out;
    for (Json c : Copies()) {
      const auto id = c["id"].get<std::uint64_t>();
      if (inBar.count(id) || c["screen"].is_null()) continue;
      const Json hit = Do({{"cmd", "probe"}, {"id", id}})["hit"];
      if (hit.is_object() && hit["id"] == id) {
        out.push_back(c);
        continue;
      }
      const double x = c["screen"][0].get<double>(), y = c["screen"][1].get<double>();
      for (const auto& [dx, dy] : {std::pair{0, 14}, {0, -14}, {14, 0}, {-14, 0}}) {
        const Json edge = Do({{"cmd", "probe"}, {"x", x + dx}, {"y", y + dy}})["hit"];
        if (edge.is_object() && edge["id"] == id) {
          c["tapAt"] = Json::array({x + dx, y + dy});
          out.push_back(c);
          break;
        }
      }
    }
    return out;
  }

  // Taps a piece through the real input (by id, or at its visible edge) and lets the frame that
  // delivers it run; true when the piece left the table: into the bar, or straight through it
  // when it closed a triple that merged on that same frame.
  bool Tap(const Json& copy) {
    const Json hit = copy.contains("tapAt")
                         ? Do({{"cmd", "tap"}, {"x", copy["tapAt"][0]}, {"y", copy["tapAt"][1]}})["hit"]
                         : Do({{"cmd", "tap"}, {"id", copy["id"]}})["hit"];
    Step(1);
    if (!hit.is_object() || hit["id"] != copy["id"]) return false;
    const auto id = copy["id"].get<std::uint64_t>();
    if (TileBarIds().count(id)) return true;
    for (const Json& c : Copies())
      if (c["id"] == id) return false;
    return true;
  }

  // A piece on top chosen by `prefer` (the highest score wins, ties go to the first found, a
  // negative score never plays). When nothing fits the heap gets a moment to settle before the
  // player looks again.
  bool TapBest(const std::function<int(const Json& copy)>& prefer) {
    for (int look = 0; look < 6; ++look) {
      std::vector<Json> top = OnTop();
      const Json* best = nullptr;
      for (const Json& c : top)
        if (prefer(c) >= 0 && (!best || prefer(c) > prefer(*best))) best = &c;
      if (best && Tap(*best)) return true;
      StepSeconds(0.5);
    }
    return false;
  }

  std::map<int, int> KindsInBar() {
    std::map<int, int> n;
    for (const Json& e : TileBar()) ++n[e["kind"].get<int>()];
    return n;
  }

  // Waits out a pending merge (it takes 0.4 s), stopping on the frame it ends.
  void SettleMerges() {
    for (int i = 0; i < 3 * kFramesPerSecond && Field("GameManager", "isMerging") == true; ++i) Step(1);
  }

  // Plays until every letter is placed and every item triple merged: always a piece of the kind
  // the bar holds most of, so that triples close before the bar fills. It stops on the frame the
  // last merge ends, before the game has seen the win. Returns the taps made, or -1 when the
  // player got stuck.
  int PlayToWin(int maxTaps = 200) {
    int taps = 0;
    while (!Won()) {
      if (taps >= maxTaps || Field("GameManager", "gameOver") == true) return -1;
      const std::map<int, int> inBar = KindsInBar();
      std::map<int, int> onTable;
      for (const Json& c : OnTop()) ++onTable[c["kind"].get<int>()];
      if (!TapBest([&](const Json& c) {
            const int k = c["kind"].get<int>();
            const auto b = inBar.find(k);
            return 100 * (b == inBar.end() ? 0 : b->second) + onTable[k];
          }))
        return -1;
      ++taps;
      SettleMerges();
    }
    return taps;
  }

  bool Won() {
    return Field("GameManager", "numberOfLetterLeft") == 0 && Field("GameManager", "itemNo") == 0;
  }

  // Fills the bar with `n` pieces of different kinds; false when the table ran out of new kinds.
  bool FillBarWithDifferentKinds(int n) {
    while (static_cast<int>(TileBar().size()) < n) {
      const std::map<int, int> inBar = KindsInBar();
      if (!TapBest([&](const Json& c) { return inBar.count(c["kind"].get<int>()) ? -1 : 0; })) return false;
    }
    return true;
  }

  // Steps one frame at a time until `done`, at most `maxFrames`; the frames it took, or -1.
  int StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i <= maxFrames; ++i) {
      if (done()) return i;
      Step(1);
    }
    return -1;
  }

 private:
  Game& game_;
};

}  // namespace e2e
