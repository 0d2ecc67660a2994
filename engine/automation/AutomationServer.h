// The automation protocol's server: one request line in, one answer out, against the running
// host's world. `wordheap --automation` feeds it standard input (RunAutomation); tests feed it
// strings.
//
// Contents:
//   AutomationHooks  what the app layers provide (taps, pointer moves, screen projection, UI
//                    clicks, screenshots, the sound log, windowed frames); a missing hook gives a
//                    clear error answer
//   AutomationServer request dispatch and the object descriptor
//   RunAutomation    the stdin/stdout loop
//
// An answer is always a JSON object with "ok": true and the command's fields, or "ok": false and
// "error". A failure of any kind (a bad line, a missing object, an exception thrown by reflected
// game code or by a frame) becomes an error answer and the game goes on.
#pragma once
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/app/Host.h"
#include "engine/automation/MemberAccess.h"
#include "engine/automation/Request.h"

namespace wh {

struct AutomationHooks {
  // Queues a press and release at a window point in the input system when `doTap` is true (only
  // finds the target when false); the tap reaches the game on the next stepped frame. Returns
  // the descriptor of the object the tap lands on, or null.
  std::function<Json(glm::vec2 screen, bool doTap)> tapAt;
  // Moves the pointer to a window point through the input system without pressing, as a mouse
  // that comes to rest over something (hover effects see it from the next frame on).
  std::function<void(glm::vec2 screen)> moveTo;
  // An object's centre in window pixels through the main camera; nullopt when behind it.
  std::function<std::optional<glm::vec2>(GameObject*)> screenOf;
  // Pointer down and up at a button's centre through the UI event system. Empty text = done,
  // else why not (inactive, off screen, covered, not interactable).
  std::function<std::string(GameObject* button)> click;
  // Writes the current frame to a PNG file. Empty text = done, else the error.
  std::function<std::string(const std::string& path)> screenshot;
  // Effect numbers played through the sound service from index `since` on; sets *next.
  std::function<std::vector<int>(std::size_t since, std::size_t* next)> sounds;
  // Windowed only: runs `frames` extra frames at the fixed step between real-time frames.
  std::function<void(int frames)> runFrames;
  bool headless = true;
  // Windowed only: the last `count` frames' times and counters (see the README's framestats).
  std::function<Json(int count)> frameStats;
};

class AutomationServer {
 public:
  // Installs the descriptor as the world's object describer (removed again on destruction), so
  // that object references read through fields appear as full descriptors too.
  AutomationServer(Host& host, AutomationHooks hooks);
  ~AutomationServer();
  AutomationServer(const AutomationServer&) = delete;
  AutomationServer& operator=(const AutomationServer&) = delete;

  Json Handle(std::string_view line);
  // Told of each well-formed request line before and after it is handled (a replay recorder).
  std::function<void(const Request&, std::string_view line)> requestHeard;
  std::function<void(const Request&)> requestDone;
  Json Handle(const Request& request);
  bool quitRequested() const { return quit_; }

  // {"id", "name", "path", "tag", "active", "activeInHierarchy", "position", "localPosition",
  //  "rotation", "scale", "screen", and "kind" / "text" when the object has them}.
  Json Describe(const GameObject* object) const;

  static Json ErrorAnswer(std::string_view message);
  // One line of text: non-finite numbers as null, invalid UTF-8 replaced, no newline inside.
  static std::string AnswerLine(const Json& answer);

 private:
  Json Dispatch(const Request& r);
  Json Step(const Request& r);
  Json Load(const Request& r);
  Json List(const Request& r);
  Json Tap(const Request& r, bool doTap);
  Json Move(const Request& r);
  Json Click(const Request& r);
  Json PrefsCommand(const Request& r);
  Json LogSince(const Request& r);
  Json Sounds(const Request& r);
  Json Screenshot(const Request& r);
  Json ClockCommand(const Request& r);
  void RunFrames(std::int64_t frames);

  Host& host_;
  AutomationHooks hooks_;
  MemberAccess members_;
  bool quit_ = false;
  bool clockSet_ = false;
};

// Reads request lines from `in` until "quit" or the end of input, answering each on `out`
// (flushed per line). Returns the process exit code (0).
// `prepare`, when given, sees the server before the first line.
int RunAutomation(Host& host, AutomationHooks hooks, std::istream& in, std::ostream& out,
                  const std::function<void(AutomationServer&)>& prepare = {});

}  // namespace wh
