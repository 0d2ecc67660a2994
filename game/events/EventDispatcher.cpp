#include "game/events/EventDispatcher.h"

#include <algorithm>

#include "engine/core/World.h"

EventDispatcher* EventDispatcher::s_instance = nullptr;

void EventDispatcher::Describe(wh::TypeBuilder<EventDispatcher>& t) {
  t.StaticMethod("HasInstance", &EventDispatcher::HasInstance).Method("ClearAllListener", &EventDispatcher::ClearAllListener);
}

EventDispatcher* EventDispatcher::Instance() {
  if (!s_instance) {
    wh::World* w = wh::World::Current();
    if (!w) return nullptr;
    w->CreateObject("Singleton - EventDispatcher")->AddComponent<EventDispatcher>();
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
