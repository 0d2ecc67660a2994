// The automation protocol's request parser: one line of text in, either a checked request or a
// sentence saying what is wrong with it. It is pure (no world, no I/O) so that the fuzz target
// and the tests can hammer it on its own.
//
// Contents:
//   limits        the caps a line must stay within
//   Request       one checked request; which members are filled depends on the command
//   ParseRequest  text -> Request | error
//
// Everything hostile is refused here, before the game sees it: lines over the size cap, values
// nested deeper than the depth cap (checked by a scan before any JSON value is built), NaN and
// Infinity literals (invalid JSON), numbers that overflow to infinity, fields of the wrong type,
// unknown fields, fields given twice and unknown commands.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace wh {

using Json = nlohmann::json;

inline constexpr std::size_t kMaxRequestBytes = 1u << 20;  // 1 MiB per line
inline constexpr int kMaxRequestDepth = 64;                // nesting of arrays and objects
inline constexpr std::int64_t kMaxStepFrames = 1'000'000;  // one step request
inline constexpr double kMaxStepSeconds = 100'000.0;
inline constexpr int kMaxFrameStats = 1024;  // frames a framestats request can ask for

enum class Command {
  Step,
  Scene,
  Load,
  Find,
  List,
  Get,
  Set,
  Call,
  Start,
  Invoke,
  Tap,
  Probe,
  Move,
  Click,
  Prefs,
  Log,
  Sounds,
  Screenshot,
  Clock,
  Lifecycle,
  FrameStats,
  Quit
};

// The window events a test can send as if the player had switched away and back.
enum class LifecycleEvent { FocusLost, FocusGained, Minimised, Restored };

// An object named by "path" or "id" (at most one of them).
struct ObjectSelector {
  std::optional<std::string> path;
  std::optional<std::uint64_t> id;
  bool given() const { return path.has_value() || id.has_value(); }
};

enum class ListBy { Tag, Component, Name };
enum class PrefsOp { Get, Set, Delete };
enum class PrefsType { Int, Float, Text };

struct Request {
  Command command = Command::Quit;
  std::string commandName;

  // step: exactly one of them
  std::optional<std::int64_t> frames;
  std::optional<double> seconds;

  // load: by index or by name
  std::optional<int> sceneIndex;
  std::optional<std::string> sceneName;

  // find, screenshot
  std::string path;

  // list
  ListBy listBy = ListBy::Name;
  std::string listValue;

  // get, set, call, start, invoke
  std::string component;
  std::string field;
  std::string method;
  std::string step;            // start: the step's registered name
  std::string invokable;       // invoke: the invokable's registered name
  double delay = 0.0;          // invoke: seconds of game time
  Json value;                  // set
  Json args = Json::array();   // call, start

  // get, set, call, start, invoke, tap, probe, click: the object (tap and probe may give a point instead;
  // move always gives one)
  ObjectSelector target;
  std::optional<glm::vec2> point;

  // prefs
  PrefsOp prefsOp = PrefsOp::Get;
  std::string key;
  std::optional<PrefsType> prefsType;  // required for get; for set it checks the value's type

  // log, sounds
  std::size_t since = 0;

  // clock: the local date and time to run on from ("O" form); none = the device clock again
  std::optional<std::string> clockNow;
  // framestats: how many of the last frames
  int count = 60;
  // lifecycle
  LifecycleEvent lifecycle = LifecycleEvent::FocusLost;
};

using ParseResult = std::variant<Request, std::string>;

ParseResult ParseRequest(std::string_view line);

// The deepest nesting of arrays and objects in `text`, or kMaxRequestDepth + 1 as soon as it
// goes deeper (the scan stops there). Brackets inside strings do not count.
int JsonNestingDepth(std::string_view text);

}  // namespace wh
