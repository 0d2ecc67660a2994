// A player for one level, working through the automation protocol only: it reads what a person
// at the screen can see (the bar, the letters still missing from the word, the copies a finger
// can reach), taps through the real input path (the camera's ray and the UI tests), steps frames,
// and tells how the level ended. It buys no power-up and writes no game state: the only
// requests it sends that change anything are "tap", "step", "load" and the saved level that a
// player's progress would hold (see Ask).
#pragma once
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

struct LevelOutcome {
  int level = 0;
  std::uint64_t seed = 0;
  bool won = false;
  int taps = 0;
  int merges = 0;
  double secondsLeft = 0.0;  // on the countdown when the level ended
  double secondsPlayed = 0.0;
  std::string why;  // for a loss: "bar full", "time out", "stuck", or the error
};

class LevelBot {
 public:
  using Json = nlohmann::json;
  // One request in, one answer out: an AutomationServer in process, or a pipe to the game.
  using Protocol = std::function<Json(const Json& request)>;

  explicit LevelBot(Protocol protocol) : protocol_(std::move(protocol)) {}

  // Where the bot tells, tap by tap, what it saw, chose and hit (null: silent).
  void SetTrace(std::ostream* trace) { trace_ = trace; }
  // Runs after each tap and the frames that follow it, with the level's outcome so far: the
  // caller acts there as a player would between two taps (a power-up, a screenshot). The bot
  // looks at the table afresh afterwards.
  void SetAfterTap(std::function<void(const LevelOutcome&)> afterTap) { afterTap_ = std::move(afterTap); }

  // Chooses the level as saved progress would, opens the match and plays until it is won or
  // lost (or the bot has waited `giveUpSeconds` of game time without a tap it would make).
  LevelOutcome Play(int level, double giveUpSeconds = 60.0);

 private:
  struct Look;
  // Sends a request and returns its answer; a request that would write game state, and an
  // error answer, throw.
  Json Ask(const Json& request);
  Json Field(const char* component, const char* field);
  void Step(int frames);
  // `corners`: a copy whose centre is covered counts too when a finger can reach a corner of it
  // (it then carries "tapAt", the point to tap).
  Look LookAtTable(bool corners);
  // The copy to tap next, or null when no tap is sensible now.
  const Json* Choose(const Look& look, bool lastResort) const;
  // A tap at (x, y) reaches copy `id`; `withMargin`: so do taps on a small ring around it, so
  // it still does after the copies next to it have moved a little.
  bool Reaches(std::uint64_t id, double x, double y, bool withMargin);
  struct Tap {
    Json copy;
    double x = 0.0, y = 0.0;
    bool withMargin = true;  // false: a sliver
    bool whenStill = false;  // a stray piece would lose the level: only once the heap there rests
  };
  // No copy near (x, y) has moved on the screen since `look` was taken.
  bool StillAround(const Look& look, double x, double y);
  // The chosen copy and a point of it with room around it (see Reaches), else any point that
  // reaches it (with a nearly full bar, to be tapped once the heap around it rests). A copy
  // without one is struck out of `look` and the next choice is tried; none when none is left.
  std::optional<Tap> FirmPick(Look& look, bool lastResort);

  Protocol protocol_;
  std::ostream* trace_ = nullptr;
  std::function<void(const LevelOutcome&)> afterTap_;
};
