// A listener of the event dispatcher, as a method of an object that can be compared with
// another (so it can be removed again).
#pragma once
#include <any>
#include <array>
#include <cstring>
#include <functional>
#include <typeinfo>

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
