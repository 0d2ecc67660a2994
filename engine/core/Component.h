// Components: the game's code lives in components attached to scene objects.
//
// Lifecycle, in this order, each at most once per activation:
//   Awake      created (for an object built inactive: when it is first activated)
//   OnEnable   became active and enabled
//   Start      once, before the component's first Update
//   Update     once per frame while active and enabled
//   OnDisable  became inactive or disabled (its object's routines stop here)
//   OnDestroy  destroyed (at the end of the frame that asked), or its scene unloaded
// Within a scene, components are created in the order the scene builder declares them.
// Pointer hooks: OnTap (press and release over this object's collider) and the UI pointer hooks.
// Window hooks, sent to every active and enabled component in creation order:
//   OnApplicationFocus(false/true)  the window lost or regained the keyboard focus
//   OnApplicationPause(true/false)  the window was minimised (the game went to the background)
//                                   or restored from it
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeInfo.h"

namespace wh {

class GameObject;
class Transform;
class World;

struct PointerEvent {
  glm::vec2 screen{0.0f};  // window pixels, origin top-left
  glm::vec2 canvas{0.0f};  // canvas units, origin at the centre, y up
  int pointerId = 0;
};

class Component {
 public:
  Component();
  Component(const Component& other);  // copies the enabled flag; lifecycle state starts fresh
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;
  bool destroyed() const { return destroyed_; }

  template <class T = Component>
  Ref<T> ref() const {
    return Ref<T>(block_);
  }

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Pointer hooks.
  virtual void OnTap() {}
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}
  // Window hooks.
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}

  // Timed routines owned by this component.
  int StartCoroutine(Routine routine);
  // A step of this component's class, by its typed handle: the compiler checks the arguments;
  // a handle of another class, or one missing from the class's table, throws RegistrationError.
  template <class T, class... P, class... A>
  requires std::is_invocable_r_v<Routine, Routine (T::*)(P...), T&, A...>
  int StartCoroutine(const StepHandle<T, P...>& step, A&&... args) {
    T& self = Self<T>(step.name, Type().FindStep(step.name) != nullptr, "step");
    return StartCoroutine((self.*step.member)(std::forward<A>(args)...));
  }
  // A step by its registered name with JSON arguments, exactly as the class would start it (the
  // automation protocol's way in). Unknown names and a wrong number of arguments throw
  // RegistrationError; a value of the wrong kind throws std::invalid_argument.
  int StartStep(std::string_view step, const Json& args);
  void StopCoroutine(int id);
  void StopAllCoroutines();
  int RunningCoroutines() const;

  // Runs a registered invokable member after `delay` seconds of game time.
  template <class T>
  void Invoke(const InvokeHandle<T>& what, float delay) {
    Self<T>(what.name, true, "invokable");
    InvokeByName(what.name, delay);
  }
  template <class T>
  void CancelInvoke(const InvokeHandle<T>& what) {
    CancelInvokeByName(what.name);
  }
  template <class T>
  bool IsInvoking(const InvokeHandle<T>& what) const {
    return IsInvokingByName(what.name);
  }
  void CancelInvoke();
  // By registered name (the automation protocol); an unknown name throws RegistrationError.
  void InvokeByName(std::string_view name, float delay);
  void CancelInvokeByName(std::string_view name);
  bool IsInvokingByName(std::string_view name) const;

  virtual const TypeInfo& Type() const = 0;
  virtual std::unique_ptr<Component> CloneComponent() const = 0;
  // Which of Start, Update and LateUpdate the class has of its own. The frame walks only those
  // components for each hook, so the many that only hold data (renderers, colliders, rectangles)
  // cost nothing, and the few with a LateUpdate are all the late pass visits.
  enum TickHook : unsigned { kStartHook = 1, kUpdateHook = 2, kLateUpdateHook = 4 };
  virtual unsigned Hooks() const { return kStartHook | kUpdateHook | kLateUpdateHook; }
  bool Ticks() const { return Hooks() != 0; }

 private:
  friend class GameObject;
  friend class World;
  template <class T>
  T& Self(std::string_view name, bool registered, const char* kind) {
    T* self = dynamic_cast<T*>(this);
    if (!self || !registered) RefuseHandle(name, kind, self != nullptr);
    return *self;
  }
  [[noreturn]] void RefuseHandle(std::string_view name, const char* kind, bool rightClass) const;

  GameObject* owner_ = nullptr;
  std::shared_ptr<RefBlock> block_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
  bool destroyed_ = false;
  std::uint64_t order_ = 0;  // creation order within the world
};

// Base of every concrete component: gives it its registration table and copying.
// T must define `static void Describe(wh::TypeBuilder<T>&)` (it may register nothing) and
// `static constexpr const char* kTypeName`.
template <class T>
class Behaviour : public Component {
 public:
  static const TypeInfo& StaticType() {
    static const TypeInfo info = [] {
      TypeInfo t;
      t.name = T::kTypeName;
      TypeBuilder<T> b(t);
      T::Describe(b);
      return t;
    }();
    return info;
  }
  const TypeInfo& Type() const override { return StaticType(); }
  unsigned Hooks() const override {
    using Base = void (Component::*)();
    return (std::is_same_v<decltype(&T::Start), Base> ? 0u : kStartHook) |
           (std::is_same_v<decltype(&T::Update), Base> ? 0u : kUpdateHook) |
           (std::is_same_v<decltype(&T::LateUpdate), Base> ? 0u : kLateUpdateHook);
  }
  std::unique_ptr<Component> CloneComponent() const override {
    return std::make_unique<T>(static_cast<const T&>(*this));
  }
};

// Registers a component class for lookups by name; call at start-up for every class.
template <class T>
void RegisterType() {
  TypeRegistry::Get().Add(&T::StaticType());
}

}  // namespace wh
