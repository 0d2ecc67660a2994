/*
 * Answers automation requests by acting on the host's world and returning JSON. A line is parsed,
 * passed to Dispatch and handled by one method per larger command; handlers report failure by
 * throwing, and Handle turns that into an error answer, so they need no error paths of their own.
 * Commands that need game time go through RunFrames, which hides whether the host or the window
 * runs the frames. Two pieces of process-wide state outlive a request, the object describer and
 * the clock override, and the destructor takes back what this server installed. RunAutomation
 * wraps it all in a read, answer, flush loop.
 */
#include "engine/automation/AutomationServer.h"

#include <cmath>
#include <istream>
#include <ostream>

#include "engine/automation/AutomationError.h"
#include "engine/automation/JsonNumbers.h"
#include "engine/automation/LineReader.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectJson.h"
#include "engine/storage/Prefs.h"
#include "engine/system/LocalClock.h"

namespace wh {

namespace {

// A descriptor reads fields through reflection, and a field may hold an object reference whose
// descriptor would read fields again; nested descriptors stay plain to end that chain.
thread_local int g_describing = 0;

// The server whose describer is installed: a server replaced by a newer one must not take the
// newer one's describer away when it goes.
const void* g_describerOwner = nullptr;

Json Ok() { return Json{{"ok", true}}; }

// Frames a load may take to happen: it happens at the end of the frame that asks, so one is
// enough; the slack covers a load that a component's frame code replaces with another.
constexpr int kMaxLoadFrames = 8;

}  // namespace

// The host is kept by reference and must outlive the server. The describer captures this object,
// so the newest server becomes its owner and the destructor has to release it.
AutomationServer::AutomationServer(Host& host, AutomationHooks hooks)
    : host_(host), hooks_(std::move(hooks)), members_(host.world()) {
  SetObjectDescriber([this](const GameObject* o) { return Describe(o); });
  g_describerOwner = this;
}

AutomationServer::~AutomationServer() {
  // Must come before the ownership test, whose early return would leave the override in place. The
  // override reads the host's world through a pointer, so it must not outlast that world.
  if (clockSet_) SetLocalNowOverride({});
  if (g_describerOwner != this) return;
  SetObjectDescriber(nullptr);
  g_describerOwner = nullptr;
}

Json AutomationServer::ErrorAnswer(std::string_view message) {
  return Json{{"ok", false}, {"error", std::string(message)}};
}

std::string AutomationServer::AnswerLine(const Json& answer) {
  // An indent of -1 keeps the answer on one line. Replacing bad UTF-8 matters because the default
  // handler throws, and RunAutomation calls this outside the try in Handle.
  return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json AutomationServer::Handle(std::string_view line) {
  ParseResult parsed = ParseRequest(line);
  // A line that does not parse reaches neither callback, and its error carries no command name.
  if (auto* err = std::get_if<std::string>(&parsed)) return ErrorAnswer(*err);
  const Request& request = std::get<Request>(parsed);
  if (requestHeard) requestHeard(request, line);
  Json answer = Handle(request);
  // Also called when the command failed, because the inner Handle has already turned the exception
  // into an answer. Each heard request therefore gets its matching done call unless a callback
  // itself throws.
  if (requestDone) requestDone(request);
  return answer;
}

// Catches whatever a command throws and puts the command's name in front of the message. Nothing
// is rolled back: frames run or fields set before the throw keep their effect.
Json AutomationServer::Handle(const Request& r) {
  try {
    return Dispatch(r);
  } catch (const AutomationError& e) {
    return ErrorAnswer(r.commandName + ": " + e.what());
  } catch (const std::exception& e) {
    return ErrorAnswer(r.commandName + ": " + e.what());
  } catch (...) {
    return ErrorAnswer(r.commandName + ": failed with an unknown error");
  }
}

Json AutomationServer::Dispatch(const Request& r) {
  World& w = host_.world();
  switch (r.command) {
    case Command::Step:
      return Step(r);
    case Command::Scene:
      return Json{{"ok", true}, {"index", w.activeSceneIndex()}, {"name", w.activeSceneName()}};
    case Command::Load:
      return Load(r);
    case Command::Find:
      return Json{{"ok", true}, {"object", Describe(ObjectLookup(w).Resolve(ObjectSelector{r.path, {}}))}};
    case Command::List:
      return List(r);
    case Command::Get:
      return Json{{"ok", true}, {"value", members_.Get(r)}};
    case Command::Set:
      members_.Set(r);
      return Ok();
    case Command::Call: {
      Json a = Ok();
      Json v = members_.Call(r);
      // A null result leaves "value" out, so the answer is then just "ok".
      if (!v.is_null()) a["value"] = std::move(v);
      return a;
    }
    case Command::Start:
      return Json{{"ok", true}, {"routine", members_.Start(r)}};
    case Command::Invoke:
      members_.Invoke(r);
      return Ok();
    case Command::Tap:
      return Tap(r, true);
    case Command::Probe:
      return Tap(r, false);
    case Command::Move:
      return Move(r);
    case Command::Click:
      return Click(r);
    case Command::Prefs:
      return PrefsCommand(r);
    case Command::Log:
      return LogSince(r);
    case Command::Sounds:
      return Sounds(r);
    case Command::Screenshot:
      return Screenshot(r);
    case Command::Clock:
      return ClockCommand(r);
    case Command::Lifecycle:
      // The two flags point opposite ways: true for focus means the game is in front, true for
      // pause means it is not.
      switch (r.lifecycle) {
        case LifecycleEvent::FocusLost:
          w.SendApplicationFocus(false);
          break;
        case LifecycleEvent::FocusGained:
          w.SendApplicationFocus(true);
          break;
        case LifecycleEvent::Minimised:
          w.SendApplicationPause(true);
          break;
        case LifecycleEvent::Restored:
          w.SendApplicationPause(false);
          break;
      }
      return Ok();
    case Command::FrameStats:
      if (hooks_.headless || !hooks_.frameStats)
        throw AutomationError("frame statistics need a window; this game runs headless");
      // The hook's result is the whole answer, so the hook has to supply "ok" itself.
      return hooks_.frameStats(r.count);
    case Command::Quit:
      // Only raises a flag; the loop in RunAutomation writes this answer first and then stops.
      quit_ = true;
      return Ok();
  }
  throw AutomationError("command not handled");
}

// The clock set here runs on with the world's real time, so that stepping a second of frames moves
// it a second, as the device clock would.
Json AutomationServer::ClockCommand(const Request& r) {
  // Without a "now" the command drops the override and returns to the normal clock.
  if (!r.clockNow) {
    SetLocalNowOverride({});
    clockSet_ = false;
    return Ok();
  }
  // Parsed before anything is changed, so a malformed date leaves the current clock running.
  const std::optional<LocalDateTime> start = ParseRoundTrip(*r.clockNow);
  if (!start)
    throw AutomationError("\"now\" is not a date in the round-trip form (2026-12-24T10:00:00.0000000+01:00)");
  World* w = &host_.world();
  const double from = w->time.realtime;
  const std::int64_t base = UtcTicks(*start);
  const int offset = start->utcOffsetMinutes;
  // Captures the world pointer and plain values, not locals by reference, because it runs long
  // after this method returns. A tick is 100 ns: if realtime was 5.0 at the start and is 6.5 now,
  // 15,000,000 ticks are added and 10:00:00 reads as 10:00:01.5.
  SetLocalNowOverride([w, from, base, offset] {
    const auto elapsed = static_cast<std::int64_t>((w->time.realtime - from) * 1e7);
    return FromUtcTicks(base + elapsed, offset);
  });
  clockSet_ = true;
  return Json{{"ok", true}, {"now", FormatRoundTrip(LocalNow())}};
}

// Runs frames at once in a headless game and through the hook in a windowed one. Zero or fewer is
// a quiet no-op, so a windowed game without the hook fails only when frames are really wanted.
void AutomationServer::RunFrames(std::int64_t frames) {
  if (frames <= 0) return;
  if (hooks_.headless) {
    host_.Step(static_cast<int>(frames));
    return;
  }
  if (!hooks_.runFrames) throw AutomationError("stepping a windowed game is not available in this build yet");
  hooks_.runFrames(static_cast<int>(frames));
}

Json AutomationServer::Step(const Request& r) {
  // With neither frames nor seconds this stays 0, and the answer simply reports the current time.
  // When both are given, seconds wins.
  std::int64_t frames = r.frames.value_or(0);
  if (r.seconds) {
    // Rounded up to whole frames, with a little slack so that 0.5 s at 1/60 s is 30 frames and
    // not 31 (0.5 / float(1/60) is 29.9999...).
    const double dt = host_.options().dt;
    const double exact = *r.seconds / dt;
    // A quotient of 30.00005 gives 30 frames, while 30.2 gives 31. The limit below is tested
    // before any frame runs, so a refused step changes nothing.
    frames = static_cast<std::int64_t>(std::ceil(exact - 1e-4));
    if (frames > kMaxStepFrames)
      throw AutomationError("that is " + std::to_string(frames) + " frames; one step runs at most " +
                            std::to_string(kMaxStepFrames));
  }
  RunFrames(frames);
  const Time& t = host_.world().time;
  return Json{{"ok", true}, {"frame", t.frameCount}, {"time", t.time}, {"realtime", t.realtime}};
}

Json AutomationServer::Load(const Request& r) {
  World& w = host_.world();
  int index = 0;
  // A name takes precedence over an index, and with neither the scene at index 0 is loaded.
  if (r.sceneName) {
    auto found = w.SceneIndexByName(*r.sceneName);
    if (!found) throw AutomationError("no scene named " + ObjectLookup::Quoted(*r.sceneName));
    index = *found;
  } else {
    index = r.sceneIndex.value_or(0);
    if (!w.HasScene(index)) throw AutomationError("no scene with index " + std::to_string(index));
  }
  // Loads are counted because the active index would not change when a scene is loaded again. The
  // count must be read before the request is made.
  const std::int64_t before = w.sceneLoadCount();
  if (!w.LoadScene(index)) throw AutomationError("the scene could not be loaded");
  // The load happens at the end of a frame; the answer waits for the new scene's first frame.
  for (int i = 0; i < kMaxLoadFrames && w.sceneLoadCount() == before; ++i) RunFrames(1);
  if (w.sceneLoadCount() == before) throw AutomationError("the scene did not load within a few frames");
  // The loop above ends as soon as the load has happened; this extra frame is the new scene's
  // first.
  RunFrames(1);
  return Json{{"ok", true}, {"index", w.activeSceneIndex()}, {"name", w.activeSceneName()},
              {"frame", w.time.frameCount}};
}

Json AutomationServer::List(const Request& r) {
  World& w = host_.world();
  ObjectLookup lookup(w);
  std::vector<GameObject*> found;
  switch (r.listBy) {
    case ListBy::Tag:
      found = w.FindWithTag(r.listValue);
      break;
    case ListBy::Name:
      found = w.FindByName(r.listValue);
      break;
    case ListBy::Component:
      // A mistyped component name is an error and not an empty list, which would look like a real
      // result. "Transform" is accepted without a type lookup. Tags and names that match nothing
      // do give an empty list.
      if (r.listValue != "Transform" && !lookup.TypeNamed(r.listValue))
        throw AutomationError("unknown component " + ObjectLookup::Quoted(r.listValue));
      found = lookup.Carrying(r.listValue);
      break;
  }
  Json objects = Json::array();
  for (GameObject* o : found) objects.push_back(Describe(o));
  return Json{{"ok", true}, {"objects", std::move(objects)}};
}

// Serves both tap and probe; they share the target search and differ only in the flag handed to
// the hook and the word used in errors.
Json AutomationServer::Tap(const Request& r, bool doTap) {
  const char* what = doTap ? "tap" : "probe";
  if (!hooks_.tapAt) throw AutomationError(std::string(what) + " is not available in this build yet");
  glm::vec2 at{0.0f};
  if (r.point) {
    at = *r.point;
  } else {
    // A target object is resolved first and then projected to a window point, so from here on both
    // kinds of request follow the same path.
    GameObject* o = ObjectLookup(host_.world()).Resolve(r.target);
    if (!hooks_.screenOf)
      throw AutomationError(std::string(what) + " by object is not available in this build yet (no camera)");
    auto screen = hooks_.screenOf(o);
    if (!screen) throw AutomationError("object " + ObjectLookup::Label(o) + " is behind the camera");
    at = *screen;
  }
  return Json{{"ok", true}, {"hit", hooks_.tapAt(at, doTap)}};
}

Json AutomationServer::Move(const Request& r) {
  if (!hooks_.moveTo) throw AutomationError("move is not available in this build yet");
  // The point is read without a test, so a move request must arrive with one.
  hooks_.moveTo(*r.point);
  return Ok();
}

Json AutomationServer::Click(const Request& r) {
  if (!hooks_.click) throw AutomationError("click is not available in this build yet");
  GameObject* o = ObjectLookup(host_.world()).Resolve(r.target);
  // The hook explains a refusal in text; throwing it gives the client the same error form as other
  // failures.
  if (std::string err = hooks_.click(o); !err.empty()) throw AutomationError(err);
  return Ok();
}

Json AutomationServer::PrefsCommand(const Request& r) {
  switch (r.prefsOp) {
    case PrefsOp::Get: {
      Json v;
      // Get and set both need a type in the request; delete does not look at it.
      switch (*r.prefsType) {
        case PrefsType::Int:
          v = wh::Prefs::GetInt(r.key, 0);
          break;
        case PrefsType::Float:
          v = ShortFloat(wh::Prefs::GetFloat(r.key, 0.0f));
          break;
        case PrefsType::Text:
          v = wh::Prefs::GetString(r.key, "");
          break;
      }
      // A missing key yields the default 0 or empty text, so "exists" is what tells it from a
      // stored value of the same kind.
      return Json{{"ok", true}, {"value", std::move(v)}, {"exists", wh::Prefs::HasKey(r.key)}};
    }
    case PrefsOp::Set:
      switch (*r.prefsType) {
        case PrefsType::Int:
          // A value of the wrong JSON kind, such as text for an int, makes get throw before
          // anything is stored, and Handle answers with the error.
          wh::Prefs::SetInt(r.key, r.value.get<std::int32_t>());
          break;
        case PrefsType::Float:
          wh::Prefs::SetFloat(r.key, static_cast<float>(r.value.get<double>()));
          break;
        case PrefsType::Text:
          wh::Prefs::SetString(r.key, r.value.get<std::string>());
          break;
      }
      return Ok();
    case PrefsOp::Delete:
      wh::Prefs::DeleteKey(r.key);
      return Ok();
  }
  throw AutomationError("unknown prefs operation");
}

Json AutomationServer::LogSince(const Request& r) {
  std::size_t next = 0;
  std::vector<std::string> lines = LogLines(r.since, &next);
  // A client that sends "next" back as its following "since" continues where this answer ended.
  return Json{{"ok", true}, {"lines", std::move(lines)}, {"next", next}};
}

Json AutomationServer::Sounds(const Request& r) {
  if (!hooks_.sounds) throw AutomationError("sounds are not available in this build yet");
  // Starts at the requested index, so a hook that leaves it alone makes the client ask from the
  // same place again.
  std::size_t next = r.since;
  std::vector<int> played = hooks_.sounds(r.since, &next);
  return Json{{"ok", true}, {"played", std::move(played)}, {"next", next}};
}

Json AutomationServer::Screenshot(const Request& r) {
  // Tested before the hook, so a headless game is told the real reason and not that the build
  // lacks the feature.
  if (hooks_.headless) throw AutomationError("a screenshot needs a window; this game runs headless");
  if (!hooks_.screenshot) throw AutomationError("screenshot is not available in this build yet");
  if (std::string err = hooks_.screenshot(r.path); !err.empty()) throw AutomationError(err);
  return Ok();
}

Json AutomationServer::Describe(const GameObject* o) const {
  if (!o) return nullptr;
  // Reached when a field read further down holds an object and the installed describer calls back
  // into this method.
  if (g_describing > 0) return DefaultObjectDescriptor(o);
  ++g_describing;
  // Lowers the counter on every way out, including an exception; otherwise later descriptors on
  // this thread would all stay plain.
  struct Leave {
    ~Leave() { --g_describing; }
  } leave;

  const Transform& t = o->transform();
  Json d{{"id", o->id()},
         {"name", o->name},
         {"path", o->Path()},
         {"tag", o->tag},
         {"active", o->activeSelf()},
         {"activeInHierarchy", o->activeInHierarchy()},
         {"position", ShortVec(t.position())},
         {"localPosition", ShortVec(t.localPosition())},
         {"rotation", ShortVec(t.eulerAngles())},
         {"scale", ShortFloat(t.localScale())},
         {"screen", nullptr}};
  // The engine knows no game classes: the item kind and the shown text are read by name.
  try {
    // "screen" stays null when there is no projection hook or the object is behind the camera.
    if (hooks_.screenOf)
      if (auto s = hooks_.screenOf(const_cast<GameObject*>(o))) d["screen"] = ShortVec(*s);
    if (Component* c = o->GetComponentByTypeName("ItemId"))
      if (const FieldInfo* f = c->Type().FindField("id")) d["kind"] = f->get(c);
    Component* text = o->GetComponentByTypeName("Text");
    // A component named Text is preferred, but only if it has a "text" field; failing that, the
    // first component with such a field is used.
    if (!text || !text->Type().FindField("text")) {
      text = nullptr;
      for (const auto& c : o->components())
        if (c->Type().FindField("text")) {
          text = c.get();
          break;
        }
    }
    if (text) d["text"] = text->Type().FindField("text")->get(text);
  } catch (const std::exception& e) {
    // A field that throws does not lose the descriptor: what was gathered so far is kept. The
    // reads run in order, so if the projection throws, "kind" and "text" are missing too.
    d["describeError"] = e.what();
  }
  return d;
}

int RunAutomation(Host& host, AutomationHooks hooks, std::istream& in, std::ostream& out,
                  const std::function<void(AutomationServer&)>& prepare) {
  AutomationServer server(host, std::move(hooks));
  if (prepare) prepare(server);
  LineReader reader(in, kMaxRequestBytes);
  std::string line;
  for (;;) {
    const LineReader::Result got = reader.Next(line);
    if (got == LineReader::Result::End) break;
    // An overlong line still gets exactly one answer, so a client that counts answers stays in
    // step with its requests.
    const Json answer = got == LineReader::Result::TooLong
                            ? AutomationServer::ErrorAnswer("line too long: more than " +
                                                            std::to_string(kMaxRequestBytes) +
                                                            " bytes; the line was skipped")
                            : server.Handle(line);
    // Flushed per answer, because a client waiting on a pipe for this line before sending the next
    // would otherwise hang.
    out << AutomationServer::AnswerLine(answer) << '\n' << std::flush;
    if (!out) {
      Log("Automation: the answer stream is closed; quitting");
      break;
    }
    // Tested after writing, so the client receives the answer to "quit". End of input, a closed
    // output and quit all lead to exit code 0.
    if (server.quitRequested()) break;
  }
  return 0;
}

}  // namespace wh
