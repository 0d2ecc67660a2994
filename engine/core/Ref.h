// Ref<T>: a handle to a scene object or component that reads as null once its target is
// destroyed. All handles to one target share one small control block; the target clears it
// when it goes away at the end of a frame.
//
// Copying a handle while a template is being instantiated remaps it: a handle that points
// inside the copied hierarchy comes out pointing at the copy (see Instantiate in World.h).
#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>
#include <unordered_map>

namespace wh {

class GameObject;
class Component;

struct RefBlock {
  GameObject* object = nullptr;    // set for object handles
  Component* component = nullptr;  // set for component handles
  bool alive = true;
};

namespace detail {
// Active only while Instantiate copies components: old control block -> the copy's block.
using RemapTable = std::unordered_map<const RefBlock*, std::shared_ptr<RefBlock>>;
inline thread_local const RemapTable* g_remap = nullptr;

inline std::shared_ptr<RefBlock> Remapped(const std::shared_ptr<RefBlock>& block) {
  if (g_remap && block) {
    auto it = g_remap->find(block.get());
    if (it != g_remap->end()) return it->second;
  }
  return block;
}
}  // namespace detail

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  explicit Ref(std::shared_ptr<RefBlock> block) : block_(std::move(block)) {}
  Ref(const Ref& other) : block_(detail::Remapped(other.block_)) {}
  Ref(Ref&& other) noexcept : block_(detail::Remapped(other.block_)) { other.block_.reset(); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : block_(detail::Remapped(other.block())) {}
  Ref& operator=(const Ref& other) {
    block_ = detail::Remapped(other.block_);
    return *this;
  }
  Ref& operator=(Ref&& other) noexcept {
    block_ = detail::Remapped(other.block_);
    other.block_.reset();
    return *this;
  }
  Ref& operator=(std::nullptr_t) {
    block_.reset();
    return *this;
  }

  T* get() const {
    if (!block_ || !block_->alive) return nullptr;
    if constexpr (std::is_base_of_v<GameObject, T> || std::is_same_v<GameObject, T>) {
      return static_cast<T*>(block_->object);
    } else {
      return static_cast<T*>(block_->component);
    }
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* p) const { return get() == p; }

  const std::shared_ptr<RefBlock>& block() const { return block_; }

 private:
  std::shared_ptr<RefBlock> block_;
};

}  // namespace wh
