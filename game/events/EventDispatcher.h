// A process-wide publish and subscribe hub. It lives on a scene object of its own, made the
// first time someone asks for `Instance()`, and goes with the scene that was active then.
#pragma once
#include <any>
#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/events/EventCallback.h"
#include "game/events/EventID.h"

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
