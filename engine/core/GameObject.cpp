/*
 * Keeps an object's cached active flag, component list and handle block in step with the world.
 * Switching or reparenting refreshes the flags of the subtree first, then tells the world only if
 * the effective state flipped and no build is running. Attached components are registered at once,
 * but woken here only outside a build and on an object active in its hierarchy.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace wh {

GameObject::GameObject(World* world, std::string n)
    : name(std::move(n)), world_(world), id_(0), block_(std::make_shared<RefBlock>()), transform_(this) {
  block_->object = this;
}

GameObject::~GameObject() { block_->alive = false; }

void GameObject::RefreshActiveInHierarchy() {
  const Transform* p = transform_.parent();
  const bool now = active_ && (!p || p->gameObject().activeInHierarchy_);
  if (now != activeInHierarchy_) world_->NoteActivity();
  activeInHierarchy_ = now;
  // The flag above must be stored before this recursion, because each child reads it from its
  // parent.
  for (Transform* c : transform_.children()) c->gameObject().RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool on) {
  if (active_ == on) return;
  // Under an inactive parent both readings are false, so active_ changes but the world is not
  // told.
  const bool was = activeInHierarchy();
  active_ = on;
  RefreshActiveInHierarchy();
  const bool now = activeInHierarchy();
  if (was != now && !world_->building()) world_->Activate(this, now);
}

void GameObject::OnParentChanged(bool wasActiveInHierarchy) {
  RefreshActiveInHierarchy();
  const bool now = activeInHierarchy();
  if (wasActiveInHierarchy != now && !world_->building()) world_->Activate(this, now);
}

void GameObject::DontDestroyOnLoad() {
  // Only roots survive on their own; a child goes with its root.
  if (transform_.parent()) transform_.SetParent(nullptr, true);
  persistent_ = true;
}

Component* GameObject::GetComponentByTypeName(std::string_view typeName) const {
  for (auto& c : components_)
    if (!c->destroyed_ && c->Type().name == typeName) return c.get();
  return nullptr;
}

std::string GameObject::Path() const {
  std::string p = name;
  for (const Transform* t = transform_.parent(); t; t = t->parent()) p = t->gameObject().name + "/" + p;
  return p;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->owner_ = this;
  // An existing block is kept, so handles that already share it lead to this component.
  if (!raw->block_) raw->block_ = std::make_shared<RefBlock>();
  raw->block_->component = raw;
  components_.push_back(std::move(c));
  world_->RegisterComponent(raw);
  if (!world_->building() && activeInHierarchy()) world_->AwakeAndEnable(raw);
}

}  // namespace wh
