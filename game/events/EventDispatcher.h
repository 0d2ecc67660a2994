// A process-wide publish and subscribe hub. It lives on a scene object of its own, made the
// first time someone asks for `Instance()`, and goes with the scene that was active then.
#pragma once
#include <any>
#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <typeinfo>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/events/EventID.h"

// A callback is a method of an object. Two callbacks are the same when they name the same
// method of the same object, so one registered twice is called twice and removed one at a time.
struct EventCallback {
  template <class T>
  static EventCallback Of(T* object, void (T::*method)(const std::any&)) {
    EventCallback c;
    c.object_ = object;
    c.type_ = &typeid(T);
    static_assert(sizeof(method) <= sizeof(c.method_));
    std::memcpy(c.method_.data(), &method, sizeof(method));
    c.call_ = [object, method](const std::any& p) { (object->*method)(p); };
    return c;
  }
  bool operator==(const EventCallback& o) const {
    return object_ == o.object_ && *type_ == *o.type_ && method_ == o.method_;
  }
  void operator()(const std::any& param) const { call_(param); }

 private:
  const void* object_ = nullptr;
  const std::type_info* type_ = &typeid(void);
  std::array<unsigned char, 2 * sizeof(void*)> method_{};
  std::function<void(const std::any&)> call_;
};

class EventDispatcher : public wh::Behaviour<EventDispatcher> {
 public:
  static constexpr const char* kTypeName = "EventDispatcher";
  static void Describe(wh::TypeBuilder<EventDispatcher>& t);

  static EventDispatcher* s_instance;
  // The live dispatcher; makes one (object "Singleton - EventDispatcher") when there is none.
  static EventDispatcher* Instance();
  static bool HasInstance();

  void Awake() override;
  void OnDestroy() override;

  void RegisterListener(EventID eventID, const EventCallback& callback);
  void RemoveListener(EventID eventID, const EventCallback& callback);
  void PostEvent(EventID eventID, const std::any& param = {});
  void ClearAllListener();

  // For inspection in tests.
  bool HasEntry(EventID eventID) const { return _listeners.count(eventID) != 0; }
  std::size_t ListenerCount(EventID eventID) const;

 private:
  std::map<EventID, std::vector<EventCallback>> _listeners;
};

// The forms any component can call on itself; each goes through Instance().
namespace EventDispatcherExtension {
void RegisterListener(const wh::Component* listener, EventID eventID, const EventCallback& callback);
void PostEvent(const wh::Component* listener, EventID eventID, const std::any& param);
void PostEvent(const wh::Component* sender, EventID eventID);
}  // namespace EventDispatcherExtension
