// A scene object: name, tag, active flag, transform and an ordered list of components.
// Objects are owned by the world; code keeps Ref<GameObject> handles, which read as null
// once the object is destroyed.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace wh {

class World;

class GameObject {
 public:
  GameObject(World* world, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  std::string name;
  std::string tag = "Untagged";

  std::uint64_t id() const { return id_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  World& world() const { return *world_; }
  Ref<GameObject> ref() const { return Ref<GameObject>(block_); }

  bool activeSelf() const { return active_; }
  // Kept up to date when this object or a parent is switched or moved (it is read every frame).
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool on);
  bool CompareTag(std::string_view t) const { return tag == t; }

  // Survives scene loads (moved to the world's persistent set).
  void DontDestroyOnLoad();
  bool survivesLoads() const { return persistent_; }
  bool destroyPending() const { return destroyPending_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  Component* GetComponentByTypeName(std::string_view typeName) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // "A/B/C": names from the scene root joined by "/".
  std::string Path() const;

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  void Attach(std::unique_ptr<Component> c);
  void OnParentChanged(bool wasActiveInHierarchy);
  // Recomputes the cached active-in-hierarchy flag of this object and everything below it.
  void RefreshActiveInHierarchy();

  World* world_;
  std::uint64_t id_;
  std::shared_ptr<RefBlock> block_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  bool active_ = true;
  bool activeInHierarchy_ = true;
  bool persistent_ = false;
  bool destroyPending_ = false;
  bool isTemplateHolder_ = false;
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* c : transform_.children())
    if (T* t = c->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy()) return out;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
  for (Transform* ch : transform_.children()) {
    auto sub = ch->gameObject().GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), sub.begin(), sub.end());
  }
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (T* c = t->gameObject().GetComponent<T>()) return c;
  return nullptr;
}

template <class T>
Ref<T> ObjectRefOf(GameObject* object) {
  if (!object) return nullptr;
  if constexpr (std::is_base_of_v<GameObject, T> || std::is_same_v<GameObject, T>) {
    return object->ref();
  } else {
    T* c = object->GetComponent<T>();
    return c ? c->template ref<T>() : Ref<T>();
  }
}

}  // namespace wh
