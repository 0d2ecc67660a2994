// Finding the objects and component classes a request names: by path or id, the single live
// object that carries a component, and a component class by name (registered classes, or any
// class a live object carries). Every miss throws an AutomationError whose words say what to do.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/automation/Request.h"
#include "engine/core/World.h"

namespace wh {

class ObjectLookup {
 public:
  explicit ObjectLookup(World& world) : world_(world) {}

  // The object named by path or id (throws when there is none).
  GameObject* Resolve(const ObjectSelector& sel) const;
  // Live objects (not being destroyed, inactive included) carrying a component of that class.
  std::vector<GameObject*> Carrying(std::string_view typeName) const;
  // The one live object carrying that component; none or several is an error.
  GameObject* Single(std::string_view typeName) const;
  // The component class of that name: registered, or carried by some live object; else null.
  const TypeInfo* TypeNamed(std::string_view typeName) const;
  // The component of that class on `object` (throws when it has none).
  Component* ComponentOn(GameObject* object, std::string_view typeName) const;

  // "'Root/Child' (id 7)", for messages.
  static std::string Label(const GameObject* object);
  // A name in quotes, cut short: a hostile request may name a megabyte-long component.
  static std::string Quoted(std::string_view name);

 private:
  World& world_;
};

}  // namespace wh
