// get, set and call: a component's registered fields and methods reached by name, with the
// Transform of every object as a pseudo-component (position, localPosition, rotation in Euler
// degrees, uniform scale). Without a path or id the request acts on the single live object that
// carries the component; static fields and methods need no object at all.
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
