#include "game/bot/LevelBot.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <set>
#include <stdexcept>
#include <vector>

#include "game/match/CopyRules.h"

namespace {

using Json = nlohmann::json;

using copyrules::kBarSlots;
// A person lifts the finger and looks again: about six taps a second at most.
constexpr int kFramesBetweenTaps = 6;
constexpr double kLookAgainSeconds = 0.25;
// After this long without a safe tap the bot accepts a sixth piece in the bar without a pair.
constexpr double kLastResortAfter = 2.0;
// How far from a covered copy's centre the bot looks for a corner of it (window pixels; a
// letter block is about 50 across).
constexpr double kCornerPixels[] = {8.0, 14.0, 20.0, 27.0};
constexpr double kEighthTurn = 0.7853981633974483;
// A tap lands one physics step after the bot last looked (the game takes it in the next frame,
// after that frame's step), so a copy still tumbling next to the chosen one can slide under
// the finger. The bot prefers a point whose surroundings, this far around, are the chosen copy,
// and taps only when the point still reaches it after the heap has taken a step of its own.
constexpr double kMarginPixels = 4.0;
// One frame of the headless host may hold no physics step (60 frames, 50 steps a second).
constexpr int kSettleFrames = 2;
// A sliver is tapped with a full bar only when no copy whose centre is this near it has moved
// more than kStillPixels over those frames.
constexpr double kStillRadiusPixels = 110.0;
constexpr double kStillPixels = 0.3;

std::uint64_t IdOf(const Json& d) {
  return d.value("id", std::uint64_t{0});
}
int KindOf(const Json& d) {
  return d.contains("kind") && d["kind"].is_number_integer() ? d["kind"].get<int>() : 0;
}
// Where a tap at this copy goes: its visible corner, else its centre on the screen.
std::pair<double, double> TapPointOf(const Json& copy) {
  const Json& at = copy.contains("tapAt") ? copy["tapAt"] : copy["screen"];
  return {at[0].get<double>(), at[1].get<double>()};
}
double HeightOf(const Json& d) {
  return d.contains("position") && d["position"].is_array() && d["position"].size() == 3
             ? d["position"][1].get<double>()
             : 0.0;
}

// What the bot may send: reads of any kind, and the few requests a player's own actions (or
// saved progress) would make.
bool Allowed(const Json& r) {
  const std::string cmd = r.value("cmd", std::string());
  static const std::set<std::string> reads{"scene", "find", "list", "get", "probe", "log", "sounds"};
  if (reads.count(cmd) || cmd == "tap" || cmd == "step" || cmd == "load") return true;
  if (cmd == "prefs") {
    const std::string op = r.value("op", std::string());
    return op == "get" || (op == "set" && r.value("key", std::string()) == "SavedLevel");
  }
  return false;
}

}  // namespace

struct LevelBot::Look {
  std::vector<Json> bar;                 // the bar's pieces, left to right
  std::map<int, int> inBar;              // kind -> pieces in the bar
  std::map<int, int> missing;            // kind -> letters of it still missing from the word
  std::map<int, std::vector<Json>> top;  // kind -> copies a tap at their centre reaches, highest first
  std::map<std::uint64_t, std::pair<double, double>> onScreen;  // every copy in the tray, by id
};

Json LevelBot::Ask(const Json& request) {
  if (!Allowed(request)) throw std::logic_error("the level bot does not send " + request.dump());
  Json answer = protocol_(request);
  if (!answer.is_object() || answer.value("ok", false) != true)
    throw std::runtime_error(request.dump() + " -> " + answer.dump());
  return answer;
}

Json LevelBot::Field(const char* component, const char* field) {
  return Ask({{"cmd", "get"}, {"component", component}, {"field", field}})["value"];
}

void LevelBot::Step(int frames) {
  Ask({{"cmd", "step"}, {"frames", frames}});
}

bool LevelBot::Reaches(std::uint64_t id, double x, double y, bool withMargin) {
  const double d = withMargin ? kMarginPixels : 0.0, e = d * 0.7071;
  for (const auto& [dx, dy] :
       {std::pair{0.0, 0.0}, {d, 0.0}, {-d, 0.0}, {0.0, d}, {0.0, -d}, {e, e}, {e, -e}, {-e, e}, {-e, -e}}) {
    if (!withMargin && (dx != 0.0 || dy != 0.0)) break;
    const Json hit = Ask({{"cmd", "probe"}, {"x", x + dx}, {"y", y + dy}})["hit"];
    if (!hit.is_object() || IdOf(hit) != id) return false;
  }
  return true;
}

bool LevelBot::StillAround(const Look& look, double x, double y) {
  for (const char* tag : {"Letters", "Items"}) {
    const Json listed = Ask({{"cmd", "list"}, {"tag", tag}})["objects"];
    for (const Json& o : listed) {
      const auto was = look.onScreen.find(IdOf(o));
      if (was == look.onScreen.end() || o["screen"].is_null()) continue;
      const auto [x0, y0] = was->second;
      if (std::hypot(x0 - x, y0 - y) > kStillRadiusPixels) continue;
      if (std::hypot(o["screen"][0].get<double>() - x0, o["screen"][1].get<double>() - y0) > kStillPixels)
        return false;
    }
  }
  return true;
}

std::optional<LevelBot::Tap> LevelBot::FirmPick(Look& look, bool lastResort) {
  while (const Json* pick = Choose(look, lastResort)) {
    // The point the copy was seen at first, else the nearest one around it with room to spare.
    const auto [x0, y0] = TapPointOf(*pick);
    for (const double r : {0.0, kMarginPixels, 2.0 * kMarginPixels}) {
      for (int k = 0; k < (r == 0.0 ? 1 : 8); ++k) {
        const double a = k * kEighthTurn;
        const double x = x0 + r * std::cos(a), y = y0 + r * std::sin(a);
        if (Reaches(IdOf(*pick), x, y, true)) return Tap{*pick, x, y, true};
      }
    }
    // A copy that shows only a sliver is still worth a tap: while a stray piece would leave
    // the bar a free slot for the piece that pairs it, or else once nothing near it moves.
    if (Reaches(IdOf(*pick), x0, y0, false))
      return Tap{*pick, x0, y0, false, static_cast<int>(look.bar.size()) + 2 >= kBarSlots};
    const int kind = KindOf(*pick);
    auto& copies = look.top[kind];
    copies.erase(copies.begin() + (pick - copies.data()));
    if (copies.empty()) look.top.erase(kind);
  }
  return std::nullopt;
}

LevelBot::Look LevelBot::LookAtTable(bool corners) {
  Look look;
  std::set<std::uint64_t> barIds;
  for (const Json& e : Field("GameManager", "tileBar")) {
    if (!e.is_object()) continue;
    look.bar.push_back(e);
    barIds.insert(IdOf(e));
    ++look.inBar[KindOf(e)];
  }
  // The word board shows the letters still to come as empty slots.
  for (const Json& slot : Field("GameManager", "levelMapping"))
    if (slot.is_object()) ++look.missing[KindOf(slot)];
  for (const char* tag : {copyrules::kLetterTag, copyrules::kItemTag}) {
    const Json listed = Ask({{"cmd", "list"}, {"tag", tag}})["objects"];
    for (const Json& o : listed) {
      if (o.value("activeInHierarchy", false) != true || KindOf(o) == 0 || o["screen"].is_null()) continue;
      if (barIds.count(IdOf(o))) continue;
      look.onScreen[IdOf(o)] = {o["screen"][0].get<double>(), o["screen"][1].get<double>()};
      // Seen, and reachable: the finger's ray at its centre lands on this very copy.
      const Json hit = Ask({{"cmd", "probe"}, {"id", IdOf(o)}})["hit"];
      if (hit.is_object() && IdOf(hit) == IdOf(o)) {
        look.top[KindOf(o)].push_back(o);
        continue;
      }
      if (!corners) continue;
      // A copy under another, or behind the rim, often shows a corner, and a finger can tap
      // that: the nearest point around its centre that reaches it.
      const double x = o["screen"][0].get<double>(), y = o["screen"][1].get<double>();
      bool found = false;
      for (const double r : kCornerPixels) {
        for (int k = 0; k < 8 && !found; ++k) {
          const double a = k * kEighthTurn;
          const double cx = x + r * std::cos(a), cy = y + r * std::sin(a);
          const Json edge = Ask({{"cmd", "probe"}, {"x", cx}, {"y", cy}})["hit"];
          if (edge.is_object() && IdOf(edge) == IdOf(o)) {
            Json c = o;
            c["tapAt"] = Json::array({cx, cy});
            look.top[KindOf(o)].push_back(c);
            found = true;
          }
        }
        if (found) break;
      }
    }
  }
  for (auto& [kind, copies] : look.top)
    std::stable_sort(copies.begin(), copies.end(),
                     [](const Json& a, const Json& b) { return HeightOf(a) > HeightOf(b); });
  return look;
}

const Json* LevelBot::Choose(const Look& look, bool lastResort) const {
  const int n = static_cast<int>(look.bar.size());
  const Json* best = nullptr;
  int bestScore = -1;
  for (const auto& [kind, copies] : look.top) {
    const auto b = look.inBar.find(kind);
    const int have = b == look.inBar.end() ? 0 : b->second;
    if (have >= 3) continue;  // its merge is on its way
    const int need = 3 - have;
    const int seen = static_cast<int>(copies.size());
    const int wanted = look.missing.count(kind) ? 1 : 0;
    int score = -1;
    if (seen >= need && n + need <= kBarSlots) {
      // A triple that closes with what is in sight: fewest taps first, then the word's letters.
      score = 3000 - 100 * need + 20 * wanted + std::min(seen, 9);
    } else if (n + 1 <= kBarSlots - 2) {
      // Room to spare: build on a piece in the bar, else the kind most in sight.
      score = 2000 + 100 * have + 10 * std::min(seen, 3) + 5 * wanted;
    } else if (lastResort && n + 1 <= kBarSlots - 1) {
      score = 1000 + 100 * have + 10 * std::min(seen, 3);
    }
    // Never the seventh piece without a triple: that loses the level.
    if (score > bestScore) {
      bestScore = score;
      best = &copies.front();
    }
  }
  return best;
}

LevelOutcome LevelBot::Play(int level, double giveUpSeconds) {
  LevelOutcome out;
  out.level = level;
  try {
    Ask({{"cmd", "prefs"}, {"op", "set"}, {"key", "SavedLevel"}, {"value", level}});
    Ask({{"cmd", "load"}, {"scene", "Game"}});
    const double start = Ask({{"cmd", "step"}, {"frames", 0}})["time"].get<double>();
    auto now = [&] { return Ask({{"cmd", "step"}, {"frames", 0}})["time"].get<double>(); };
    const int letters0 = Field("GameManager", "numberOfLetterLeft").get<int>();
    const int items0 = Field("GameManager", "itemNo").get<int>();
    auto merges = [&] {
      return letters0 - Field("GameManager", "numberOfLetterLeft").get<int>() + items0 -
             Field("GameManager", "itemNo").get<int>();
    };
    double idle = 0.0;
    for (;;) {
      const bool over = Field("GameManager", "gameOver").get<bool>();
      const int letters = Field("GameManager", "numberOfLetterLeft").get<int>();
      const int items = Field("GameManager", "itemNo").get<int>();
      out.secondsLeft = Field("Timer", "timeRemaining").get<double>();
      if (!over && letters == 0 && items == 0) {
        // The win pop-up comes a second after the last merge, and the match pauses under it.
        Ask({{"cmd", "step"}, {"seconds", 1.2}});
        out.won = Field("MenuManager", "gameIsPause") == true && Field("GameManager", "gameOver") == false;
        if (!out.won) out.why = "no win pop-up";
        break;
      }
      if (over) {
        const Json bar = Field("GameManager", "tileBar");
        const auto inBar = std::count_if(bar.begin(), bar.end(), [](const Json& e) { return e.is_object(); });
        out.why = out.secondsLeft <= 0.0 ? "time out" : inBar >= kBarSlots ? "bar full" : "game over";
        break;
      }
      if (Field("GameManager", "isMerging") == true) {
        Step(1);
        continue;
      }
      // Centres first; when they offer nothing for a while, corners too, and then a sixth piece.
      Look look = LookAtTable(false);
      std::optional<Tap> pick = FirmPick(look, false);
      if (!pick && idle >= kLastResortAfter) {
        look = LookAtTable(true);
        pick = FirmPick(look, false);
        if (!pick) pick = FirmPick(look, true);
      }
      if (!pick) {
        if (idle >= giveUpSeconds) {
          // What the bot saw when it gave up: the bar's kinds, and the kinds within reach.
          if (trace_) {
            // Every copy left out of the bar, where it is, and what a tap at its centre reaches.
            for (const char* tag : {"Letters", "Items"}) {
              const Json listed = Ask({{"cmd", "list"}, {"tag", tag}})["objects"];
              for (const Json& o : listed) {
                if (o.value("activeInHierarchy", false) != true || KindOf(o) == 0) continue;
                const Json hit =
                    o["screen"].is_null() ? Json() : Ask({{"cmd", "probe"}, {"id", IdOf(o)}})["hit"];
                *trace_ << "  left " << KindOf(o) << "#" << IdOf(o) << " at " << o["position"].dump()
                        << " screen " << o["screen"].dump() << " centre reaches "
                        << (hit.is_object()
                                ? hit.value("name", std::string()) + " " + std::to_string(KindOf(hit)) + "#" +
                                      std::to_string(IdOf(hit))
                                : "nothing")
                        << "\n";
              }
            }
          }
          out.why = "stuck; bar";
          for (const Json& e : look.bar) out.why += " " + std::to_string(KindOf(e));
          out.why += "; in reach";
          for (const auto& [kind, copies] : look.top)
            out.why += " " + std::to_string(kind) + "x" + std::to_string(copies.size());
          break;
        }
        Ask({{"cmd", "step"}, {"seconds", kLookAgainSeconds}});
        idle += kLookAgainSeconds;
        continue;
      }
      // Let the heap take a step and look at the spot again: what moves there now may cover
      // the copy by the time the tap lands.
      const Json& copy = pick->copy;
      const double x = pick->x, y = pick->y;
      Step(kSettleFrames);
      if (!Reaches(IdOf(copy), x, y, pick->withMargin) || (pick->whenStill && !StillAround(look, x, y))) {
        if (trace_)
          *trace_ << "t=" << now() << " " << KindOf(copy) << "#" << IdOf(copy) << " moved; looking again\n";
        continue;
      }
      idle = 0.0;
      const Json hit = Ask({{"cmd", "tap"}, {"x", x}, {"y", y}})["hit"];
      ++out.taps;
      if (trace_) {
        *trace_ << "t=" << now() << " bar[";
        for (const Json& e : look.bar) *trace_ << " " << KindOf(e) << "#" << IdOf(e);
        *trace_ << " ] tap " << KindOf(copy) << "#" << IdOf(copy) << " at " << x << "," << y << " probe "
                << (hit.is_object() ? std::to_string(KindOf(hit)) + "#" + std::to_string(IdOf(hit)) : "none");
      }
      Step(kFramesBetweenTaps);
      if (trace_) {
        // What the tap took is what joined the bar.
        *trace_ << " -> bar[";
        for (const Json& e : Field("GameManager", "tileBar"))
          if (e.is_object()) *trace_ << " " << KindOf(e) << "#" << IdOf(e);
        *trace_ << " ]\n";
      }
      if (afterTap_) afterTap_(out);
    }
    out.merges = merges();
    out.secondsPlayed = now() - start;
  } catch (const std::exception& e) {
    out.won = false;
    out.why = e.what();
  }
  return out;
}
