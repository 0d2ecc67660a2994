// get, set, call, start and invoke: a component's registered fields, methods, steps and
// invokables reached by name, with the Transform of every object as a pseudo-component
// (position, localPosition, rotation in Euler degrees, uniform scale) and the enabled flag of
// every component as a field of its own ("enabled": a disabled collider takes no taps and
// touches nothing, a disabled renderer draws nothing). Without a path or id the request acts on
// the single live object that carries the component; static fields and methods need no object.
#pragma once
#include "engine/automation/ObjectLookup.h"
#include "engine/automation/Request.h"

namespace wh {

class MemberAccess {
 public:
  explicit MemberAccess(World& world) : lookup_(world) {}

  Json Get(const Request& r) const;
  void Set(const Request& r) const;
  Json Call(const Request& r) const;
  // Starts a registered step with JSON arguments, as the class would; returns the routine's id.
  int Start(const Request& r) const;
  // Runs a registered invokable after the request's delay in game time.
  void Invoke(const Request& r) const;

 private:
  struct Target {
    const TypeInfo* type = nullptr;
    GameObject* object = nullptr;  // null when no path or id was given
  };
  Target Find(const Request& r) const;
  Component* Instance(const Request& r, const Target& t) const;

  static Json GetTransform(GameObject* o, const std::string& field);
  static void SetTransform(GameObject* o, const std::string& field, const Json& v);

  ObjectLookup lookup_;
};

}  // namespace wh
