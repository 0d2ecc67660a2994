#include "game/events/EventDispatcher.h"

#include <algorithm>
#include <any>
#include <string>

#include "engine/core/World.h"

EventDispatcher* EventDispatcher::s_instance = nullptr;

namespace {
// An event parameter given as JSON, as the game's own posters pass it.
std::any EventParam(const wh::Json& j) {
  if (j.is_boolean()) return j.get<bool>();
  if (j.is_number_integer()) {
    wh::Json::number_integer_t n = 0;
    int small = 0;
    if (wh::FromJson(j, small).empty()) return small;
    if (wh::FromJson(j, n).empty()) return static_cast<std::int64_t>(n);
    return j.get<std::uint64_t>();
  }
  if (j.is_number()) return j.get<float>();
  if (j.is_string()) return j.get<std::string>();
  return {};
}
}  // namespace

void EventDispatcher::Describe(wh::TypeBuilder<EventDispatcher>& t) {
  using D = EventDispatcher;
  t.Static("s_instance", &D::s_instance)
      // Reading it makes the dispatcher when there is none, as every other reader does.
      .StaticReadOnly("Instance", [] { return D::Instance(); })
      .ReadOnly("_listeners",
                [](D& d) {
                  wh::Json a = wh::Json::array();
                  for (const auto& [id, list] : d._listeners)
                    a.push_back({{"eventID", static_cast<std::int32_t>(id)}, {"callbacks", list.size()}});
                  return a;
                })
      .StaticMethod("HasInstance", &D::HasInstance)
      // The parameter travels as JSON: null is no parameter, else a number, flag or text.
      .Method(
          "PostEvent", +[](D& d, EventID id, wh::Json param) { d.PostEvent(id, EventParam(param)); })
      .Method("ClearAllListener", &D::ClearAllListener);
}

EventDispatcher* EventDispatcher::Instance() {
  if (!s_instance) {
    wh::World* w = wh::World::Current();
    if (!w) return nullptr;
    // Recorded here rather than left to Awake: while a scene is being built Awake waits for the
    // whole scene, and a caller in between would get nothing, or make a second dispatcher
    // whose registrations the first one's Awake throws away.
    s_instance = w->CreateObject("Singleton - EventDispatcher")->AddComponent<EventDispatcher>();
  }
  return s_instance;
}

bool EventDispatcher::HasInstance() { return s_instance != nullptr; }

void EventDispatcher::Awake() {
  if (s_instance && s_instance != this) {
    gameObject().world().Destroy(&gameObject());
    return;
  }
  s_instance = this;
}

void EventDispatcher::OnDestroy() {
  if (s_instance == this) {
    ClearAllListener();
    s_instance = nullptr;
  }
}

void EventDispatcher::RegisterListener(EventID eventID, const EventCallback& callback) {
  _listeners[eventID].push_back(callback);
}

void EventDispatcher::RemoveListener(EventID eventID, const EventCallback& callback) {
  auto it = _listeners.find(eventID);
  if (it == _listeners.end()) return;
  auto& list = it->second;
  auto last = std::find(list.rbegin(), list.rend(), callback);
  if (last != list.rend()) list.erase(std::next(last).base());
}

void EventDispatcher::PostEvent(EventID eventID, const std::any& param) {
  auto it = _listeners.find(eventID);
  if (it == _listeners.end()) return;
  if (it->second.empty()) {
    _listeners.erase(it);
    return;
  }
  // The list as it stood when the post began: changes made by callbacks count from the next post.
  const std::vector<EventCallback> snapshot = it->second;
  for (const auto& cb : snapshot) cb(param);
}

void EventDispatcher::ClearAllListener() { _listeners.clear(); }

std::size_t EventDispatcher::ListenerCount(EventID eventID) const {
  auto it = _listeners.find(eventID);
  return it == _listeners.end() ? 0 : it->second.size();
}

namespace EventDispatcherExtension {
void RegisterListener(const wh::Component*, EventID eventID, const EventCallback& callback) {
  if (auto* d = EventDispatcher::Instance()) d->RegisterListener(eventID, callback);
}
void PostEvent(const wh::Component*, EventID eventID, const std::any& param) {
  if (auto* d = EventDispatcher::Instance()) d->PostEvent(eventID, param);
}
void PostEvent(const wh::Component*, EventID eventID) {
  if (auto* d = EventDispatcher::Instance()) d->PostEvent(eventID, std::any{});
}
}  // namespace EventDispatcherExtension
