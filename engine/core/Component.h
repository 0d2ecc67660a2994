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
#pragma once
#include <any>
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

  // Timed routines owned by this component.
  int StartCoroutine(Routine routine);
  // A step registered by name in this class's table; unknown names or wrong arguments throw.
  template <class... Args>
  int StartCoroutine(std::string_view step, Args&&... args) {
    return StartNamed(step, {std::any(std::forward<Args>(args))...});
  }
  void StopCoroutine(int id);
  void StopAllCoroutines();
  int RunningCoroutines() const;

  // Runs a registered invokable member after `delay` seconds of game time.
  void Invoke(std::string_view name, float delay);
  void CancelInvoke();
  void CancelInvoke(std::string_view name);
  bool IsInvoking(std::string_view name) const;

  virtual const TypeInfo& Type() const = 0;
  virtual std::unique_ptr<Component> CloneComponent() const = 0;
  // Whether the class has a Start, Update or LateUpdate of its own. The frame walks only those
  // components, so the many that only hold data (renderers, colliders, rectangles) cost nothing.
  virtual bool Ticks() const { return true; }

 private:
  friend class GameObject;
  friend class World;
  int StartNamed(std::string_view step, std::vector<std::any> args);

  GameObject* owner_ = nullptr;
  std::shared_ptr<RefBlock> block_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
  bool destroyed_ = false;
  std::uint64_t order_ = 0;     // creation order within the world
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
  bool Ticks() const override {
    using Hook = void (Component::*)();
    return !std::is_same_v<decltype(&T::Start), Hook> || !std::is_same_v<decltype(&T::Update), Hook> ||
           !std::is_same_v<decltype(&T::LateUpdate), Hook>;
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
