// Per-class registration table: a component class describes, once, the fields and operations
// that other code reaches by name (automation, steps started by name, Invoke). The table is
// checked when the class registers: an empty or duplicate name is refused there, loudly, so a
// misspelt step cannot fail silently at its call.
//
//   static void Describe(wh::TypeBuilder<GameManager>& t) {
//     t.Field("gameOver", &GameManager::gameOver)
//      .Static("levelNo", &GameManager::levelNo)
//      .Step(kDelayCollider)          // a StepHandle: Routine(Args...)
//      .Invokable(kEnableBtns)        // an InvokeHandle: void()
//      .Method("GameOver", &GameManager::GameOver)    // any (Args...) -> R
//      .ReadOnly("starCount", [](GameManager& g) { return g.stars().size(); });
//   }
//
// A field without a setter (ReadOnly, a constant or a pointer given to Static) refuses writes.
//
// Steps and invokables are declared as typed handles (engine/core/Handles.h); the table makes
// their names reachable by the automation protocol, which starts them with JSON arguments.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Convert.h"
#include "engine/core/Handles.h"
#include "engine/core/Routine.h"

namespace wh {

class Component;
using Json = nlohmann::json;

struct FieldInfo {
  std::string name;
  bool isStatic = false;
  std::function<Json(Component*)> get;
  // Returns an empty string on success, else what was wrong with the value. Empty for a field
  // that cannot be written.
  std::function<std::string(Component*, const Json&)> set;
};

struct MethodInfo {
  std::string name;
  std::size_t arity = 0;
  bool isStatic = false;
  // Converts the JSON arguments, calls, and returns the result (null for void).
  std::function<Json(Component*, const Json& args)> call;
};

struct StepInfo {
  std::string name;
  std::size_t arity = 0;
  // Converts the JSON arguments (an array of `arity` values) and makes the routine; a value of
  // the wrong kind throws std::invalid_argument with what was wrong.
  std::function<Routine(Component*, const Json& args)> start;
};

struct InvokableInfo {
  std::string name;
  std::function<void(Component*)> call;
};

struct TypeInfo {
  std::string name;
  std::map<std::string, FieldInfo, std::less<>> fields;
  std::map<std::string, MethodInfo, std::less<>> methods;
  std::map<std::string, StepInfo, std::less<>> steps;
  std::map<std::string, InvokableInfo, std::less<>> invokables;

  const FieldInfo* FindField(std::string_view n) const;
  const MethodInfo* FindMethod(std::string_view n) const;
  const StepInfo* FindStep(std::string_view n) const;
  const InvokableInfo* FindInvokable(std::string_view n) const;
};

// Thrown when a registration table is malformed or a name is used that the class never
// registered. Both are programming errors; the message says what to fix.
struct RegistrationError : std::logic_error {
  using std::logic_error::logic_error;
};

namespace detail {
void CheckNewName(const TypeInfo& t, std::string_view kind, std::string_view name);

}  // namespace detail

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class V>
  TypeBuilder& Field(std::string name, V T::*member) {
    detail::CheckNewName(info_, "field", name);
    FieldInfo f;
    f.name = name;
    f.get = [member](Component* c) { return ToJson(static_cast<T*>(c)->*member); };
    f.set = [member](Component* c, const Json& j) { return FromJson(j, static_cast<T*>(c)->*member); };
    info_.fields.emplace(name, std::move(f));
    return *this;
  }

  // A field computed by functions (e.g. a text on a child object). The setter may return a
  // text: empty when the value was taken, else what was wrong with it.
  template <class Get, class Set>
  TypeBuilder& Property(std::string name, Get get, Set set) {
    detail::CheckNewName(info_, "field", name);
    FieldInfo f;
    f.name = name;
    f.get = [get](Component* c) { return ToJson(get(*static_cast<T*>(c))); };
    f.set = [get, set](Component* c, const Json& j) {
      using V = std::decay_t<decltype(get(*static_cast<T*>(c)))>;
      V v{};
      std::string err = FromJson(j, v);
      if (!err.empty()) return err;
      if constexpr (std::is_convertible_v<std::invoke_result_t<Set, T&, V>, std::string>) {
        return std::string(set(*static_cast<T*>(c), v));
      } else {
        set(*static_cast<T*>(c), v);
        return err;
      }
    };
    info_.fields.emplace(name, std::move(f));
    return *this;
  }

  // A field computed by a function that cannot be written: `set` is refused with an error.
  template <class Get>
  TypeBuilder& ReadOnly(std::string name, Get get) {
    detail::CheckNewName(info_, "field", name);
    FieldInfo f;
    f.name = name;
    f.get = [get](Component* c) { return ToJson(get(*static_cast<T*>(c))); };
    info_.fields.emplace(name, std::move(f));
    return *this;
  }

  // A class-wide field (lives outside any object). A constant, or a pointer such as the
  // class's live `instance`, is read-only: the pointer reads as its object's descriptor.
  template <class V>
  TypeBuilder& Static(std::string name, V* variable) {
    detail::CheckNewName(info_, "field", name);
    FieldInfo f;
    f.name = name;
    f.isStatic = true;
    f.get = [variable](Component*) { return ToJson(*variable); };
    if constexpr (!std::is_const_v<V> && !std::is_pointer_v<V>)
      f.set = [variable](Component*, const Json& j) { return FromJson(j, *variable); };
    info_.fields.emplace(name, std::move(f));
    return *this;
  }

  // A class-wide value computed by a function (no object needed), read-only.
  template <class Get>
  TypeBuilder& StaticReadOnly(std::string name, Get get) {
    detail::CheckNewName(info_, "field", name);
    FieldInfo f;
    f.name = name;
    f.isStatic = true;
    f.get = [get](Component*) { return ToJson(get()); };
    info_.fields.emplace(name, std::move(f));
    return *this;
  }

  template <class R, class... Args>
  TypeBuilder& Method(std::string name, R (T::*fn)(Args...)) {
    detail::CheckNewName(info_, "method", name);
    MethodInfo m;
    m.name = name;
    m.arity = sizeof...(Args);
    m.call = [fn](Component* c, const Json& args) -> Json {
      return CallWithJson<R, Args...>(args, [&](auto&&... a) { return (static_cast<T*>(c)->*fn)(a...); });
    };
    info_.methods.emplace(name, std::move(m));
    return *this;
  }

  template <class R, class... Args>
  TypeBuilder& Method(std::string name, R (T::*fn)(Args...) const) {
    detail::CheckNewName(info_, "method", name);
    MethodInfo m;
    m.name = name;
    m.arity = sizeof...(Args);
    m.call = [fn](Component* c, const Json& args) -> Json {
      return CallWithJson<R, Args...>(args,
                                      [&](auto&&... a) { return (static_cast<const T*>(c)->*fn)(a...); });
    };
    info_.methods.emplace(name, std::move(m));
    return *this;
  }

  // An operation written as a function of the component, for one whose own signature cannot
  // travel as JSON (e.g. a callback argument): the function adapts it.
  template <class R, class... Args>
  TypeBuilder& Method(std::string name, R (*fn)(T&, Args...)) {
    detail::CheckNewName(info_, "method", name);
    MethodInfo m;
    m.name = name;
    m.arity = sizeof...(Args);
    m.call = [fn](Component* c, const Json& args) -> Json {
      return CallWithJson<R, Args...>(args, [&](auto&&... a) { return fn(*static_cast<T*>(c), a...); });
    };
    info_.methods.emplace(name, std::move(m));
    return *this;
  }

  template <class R, class... Args>
  TypeBuilder& StaticMethod(std::string name, R (*fn)(Args...)) {
    detail::CheckNewName(info_, "method", name);
    MethodInfo m;
    m.name = name;
    m.arity = sizeof...(Args);
    m.isStatic = true;
    m.call = [fn](Component*, const Json& args) -> Json {
      return CallWithJson<R, Args...>(args, [&](auto&&... a) { return fn(a...); });
    };
    info_.methods.emplace(name, std::move(m));
    return *this;
  }

  template <class... Args>
  TypeBuilder& Step(const StepHandle<T, Args...>& handle) {
    std::string name(handle.name);
    detail::CheckNewName(info_, "step", name);
    auto fn = handle.member;
    if (!fn) throw RegistrationError(info_.name + ": step '" + name + "' has no member");
    StepInfo s;
    s.name = name;
    s.arity = sizeof...(Args);
    s.start = [fn](Component* c, const Json& args) -> Routine {
      return CallWithJson<Routine, Args...>(args,
                                            [&](auto&&... a) { return (static_cast<T*>(c)->*fn)(a...); });
    };
    info_.steps.emplace(name, std::move(s));
    return *this;
  }

  TypeBuilder& Invokable(const InvokeHandle<T>& handle) {
    std::string name(handle.name);
    detail::CheckNewName(info_, "invokable", name);
    auto fn = handle.member;
    if (!fn) throw RegistrationError(info_.name + ": invokable '" + name + "' has no member");
    info_.invokables.emplace(name, InvokableInfo{name, [fn](Component* c) { (static_cast<T*>(c)->*fn)(); }});
    return *this;
  }

 private:
  template <class R, class... Args, class F>
  static auto CallWithJson(const Json& args, F&& f) {
    if (!args.is_array() || args.size() != sizeof...(Args))
      throw std::invalid_argument("expects " + std::to_string(sizeof...(Args)) + " argument(s)");
    return CallIndexed<R, Args...>(args, f, std::index_sequence_for<Args...>{});
  }
  template <class R, class... Args, class F, std::size_t... I>
  static auto CallIndexed(const Json& args, F& f, std::index_sequence<I...>) {
    std::tuple<std::decay_t<Args>...> values;
    std::string err;
    ((err.empty() ? (err = FromJson(args[I], std::get<I>(values)), 0) : 0), ...);
    if (!err.empty()) throw std::invalid_argument(err);
    if constexpr (std::is_void_v<R>) {
      f(std::get<I>(values)...);
      return Json(nullptr);
    } else if constexpr (std::is_same_v<R, Routine>) {
      return f(std::get<I>(values)...);
    } else {
      return ToJson(f(std::get<I>(values)...));
    }
  }

  TypeInfo& info_;
};

// Registry of every component class by name, filled by RegisterType<T>() at start-up.
class TypeRegistry {
 public:
  static TypeRegistry& Get();
  void Add(const TypeInfo* info);
  const TypeInfo* Find(std::string_view name) const;
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, const TypeInfo*, std::less<>> types_;
};

}  // namespace wh
