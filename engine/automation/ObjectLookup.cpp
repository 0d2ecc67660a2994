/*
 * Searches the world for what a request names and throws an AutomationError when a search that
 * must succeed finds nothing. Carrying and TypeNamed report a miss as an empty list or null
 * instead. Objects waiting to be destroyed are skipped as if already gone. Single is built on
 * Carrying and insists on exactly one hit.
 */
#include "engine/automation/ObjectLookup.h"

#include "engine/automation/AutomationError.h"

namespace wh {

// The cut is at 80 bytes: a name of exactly 80 stays whole, a longer one ends in "..." before the
// closing quote.
std::string ObjectLookup::Quoted(std::string_view s) {
  // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) about "'" + std::string.
  constexpr std::size_t kMax = 80;
  std::string out(1, '\'');
  out.append(s.substr(0, kMax));
  out.append(s.size() > kMax ? "...'" : "'");
  return out;
}

std::string ObjectLookup::Label(const GameObject* o) {
  std::string out(1, '\'');
  out.append(o->Path()).append("' (id ").append(std::to_string(o->id())).append(")");
  return out;
}

// If both were set the path would win; the request parser refuses that combination beforehand.
GameObject* ObjectLookup::Resolve(const ObjectSelector& sel) const {
  if (sel.path) {
    GameObject* o = world_.FindByPath(*sel.path);
    if (!o || o->destroyPending()) throw AutomationError("no object at path " + Quoted(*sel.path));
    return o;
  }
  if (sel.id) {
    GameObject* o = world_.FindById(*sel.id);
    if (!o || o->destroyPending()) throw AutomationError("no live object with id " + std::to_string(*sel.id));
    return o;
  }
  throw AutomationError("give \"path\" or \"id\" of the object");
}

std::vector<GameObject*> ObjectLookup::Carrying(std::string_view typeName) const {
  std::vector<GameObject*> out;
  for (const auto& o : world_.objects()) {
    if (o->destroyPending()) continue;
    // "Transform" is matched by name without asking the object, so each live object counts. The
    // pointers handed out are borrowed; the world keeps ownership.
    if (typeName == "Transform" || o->GetComponentByTypeName(typeName)) out.push_back(o.get());
  }
  return out;
}

GameObject* ObjectLookup::Single(std::string_view typeName) const {
  const auto all = Carrying(typeName);
  if (all.empty()) throw AutomationError("no live object carries " + Quoted(typeName));
  if (all.size() > 1) {
    std::string which;
    constexpr std::size_t kShown = 5;
    // With 7 carriers, five labels are listed and then ", ...", which keeps the message short in a
    // crowded world.
    for (std::size_t i = 0; i < all.size() && i < kShown; ++i) which += (i ? ", " : "") + Label(all[i]);
    if (all.size() > kShown) which += ", ...";
    throw AutomationError(std::to_string(all.size()) + " objects carry " + Quoted(typeName) + " (" + which +
                          "); give \"path\" or \"id\" to choose one");
  }
  return all.front();
}

// The registry answers without a walk over the objects; the walk only serves classes it does not
// know.
const TypeInfo* ObjectLookup::TypeNamed(std::string_view typeName) const {
  if (const TypeInfo* t = TypeRegistry::Get().Find(typeName)) return t;
  for (const auto& o : world_.objects()) {
    if (o->destroyPending()) continue;
    if (Component* c = o->GetComponentByTypeName(typeName)) return &c->Type();
  }
  return nullptr;
}

Component* ObjectLookup::ComponentOn(GameObject* object, std::string_view typeName) const {
  Component* c = object->GetComponentByTypeName(typeName);
  if (!c) throw AutomationError("object " + Label(object) + " has no component " + Quoted(typeName));
  return c;
}

}  // namespace wh
