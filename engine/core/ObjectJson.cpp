/*
 * Converts object handles to JSON and back. Writing goes through one process-wide describer, or
 * the default descriptor while none is installed, and a null object becomes JSON null. Reading
 * takes a bare id or a JSON object, in which "id" wins over "path", and looks the target up in the
 * current world.
 */
#include "engine/core/ObjectJson.h"

#include "engine/core/World.h"

namespace wh {

namespace {
std::function<Json(const GameObject*)>& Describer() {
  static std::function<Json(const GameObject*)> d;
  return d;
}
}  // namespace

void SetObjectDescriber(std::function<Json(const GameObject*)> describer) { Describer() = std::move(describer); }

Json DefaultObjectDescriptor(const GameObject* o) {
  if (!o) return nullptr;
  return Json{{"id", o->id()}, {"name", o->name}, {"path", o->Path()}};
}

Json DescribeObjectForJson(const GameObject* o) {
  if (!o) return nullptr;
  if (auto& d = Describer()) return d(o);
  return DefaultObjectDescriptor(o);
}

// `error` must not be null, since each failure path writes its reason there; on success it is left
// untouched.
GameObject* ResolveObjectFromJson(const Json& j, std::string* error) {
  World* w = World::Current();
  if (!w) {
    *error = "no world is running";
    return nullptr;
  }
  const Json* idField = &j;
  if (j.is_object()) {
    auto it = j.find("id");
    if (it == j.end()) {
      auto p = j.find("path");
      if (p != j.end() && p->is_string()) {
        if (GameObject* o = w->FindByPath(p->get<std::string>())) return o;
        *error = "no object at path " + p->dump();
        return nullptr;
      }
      *error = "an object is given as {\"id\": N} or {\"path\": P}";
      return nullptr;
    }
    idField = &*it;
  }
  if (!idField->is_number_unsigned() && !idField->is_number_integer()) {
    *error = "an object id must be a whole number";
    return nullptr;
  }
  GameObject* o = w->FindById(idField->get<std::uint64_t>());
  if (!o) *error = "no live object with id " + idField->dump();
  return o;
}

}  // namespace wh
