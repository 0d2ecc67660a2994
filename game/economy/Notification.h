// A list of listeners, each held with a handle to the component that listens: a listener whose
// component is gone is skipped and dropped, so a screen destroyed without unsubscribing (its
// scene unloaded) is never called. Raise walks a copy, so a listener may subscribe or leave.
#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

template <class... Args>
class Notification {
 public:
  using Listener = std::function<void(Args...)>;

  int Add(const wh::Component& owner, Listener fn) {
    entries_.push_back({nextId_, owner.ref(), std::move(fn)});
    return nextId_++;
  }
  void Remove(int id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
  }
  int count() const { return static_cast<int>(entries_.size()); }

  void Raise(Args... args) {
    std::erase_if(entries_, [](const Entry& e) { return !e.owner; });
    const std::vector<Entry> now = entries_;
    for (const Entry& e : now)
      if (e.owner) e.fn(args...);
  }

 private:
  struct Entry {
    int id;
    wh::Ref<wh::Component> owner;
    Listener fn;
  };
  std::vector<Entry> entries_;
  int nextId_ = 1;
};
