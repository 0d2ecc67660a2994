/*
 * Carries out a parsed request as one read, write or call on a component, through the reflected
 * type tables. Transform is branched off first, since it has no entry to look up here. For other
 * components Find settles the class, the member is looked up and checked, and then Instance picks
 * the object, so without a path or id a misspelt member is reported before a missing object.
 * Guarded wraps the reflected call and puts the member's name in front of what it throws.
 */
#include "engine/automation/MemberAccess.h"

#include "engine/automation/AutomationError.h"
#include "engine/automation/JsonNumbers.h"

namespace wh {

namespace {

constexpr const char* kTransformFields = "position, localPosition, rotation, scale";
// Every component has it; a class may still register a field of that name, which then wins.
constexpr const char* kEnabled = "enabled";

// Joins the keys in the map's own order for the error texts; an empty map gives "none" rather than
// an empty list.
template <class Map>
std::string NamesOf(const Map& m) {
  std::string out;
  for (const auto& [name, _] : m) out += (out.empty() ? "" : ", ") + name;
  return out.empty() ? "none" : out;
}

std::string NoField(const TypeInfo& t, const std::string& field) {
  return t.name + " has no field " + ObjectLookup::Quoted(field) + " (fields: " + NamesOf(t.fields) +
         "; and enabled, as every component)";
}

// Reflected code may throw anything (a bad argument, a registration slip, a failing rule);
// the caller gets the message with the member it came from, and the game goes on.
template <class F>
auto Guarded(const std::string& member, F&& f) -> decltype(f()) {
  try {
    return f();
  } catch (const AutomationError&) {
    // Passed on as it is, so a message already worded for the caller does not get a second prefix.
    throw;
  } catch (const std::exception& e) {
    throw AutomationError(member + ": " + e.what());
  } catch (...) {
    throw AutomationError(member + ": failed with an unknown error");
  }
}

}  // namespace

// Settles the class and, when a selector was given, the object; it does not check that the object
// carries the component, which is left to Instance. A bad path or id throws first, even for a
// static member that needs no object.
MemberAccess::Target MemberAccess::Find(const Request& r) const {
  Target t;
  if (r.target.given()) t.object = lookup_.Resolve(r.target);
  t.type = TypeRegistry::Get().Find(r.component);
  // A class absent from the registry can still be reached through a live instance. The object the
  // request names is asked first, and TypeNamed then searches the rest of the world.
  if (!t.type && t.object)
    if (Component* c = t.object->GetComponentByTypeName(r.component)) t.type = &c->Type();
  if (!t.type) t.type = lookup_.TypeNamed(r.component);
  if (!t.type) throw AutomationError("unknown component " + ObjectLookup::Quoted(r.component));
  return t;
}

// Does not return null: Single throws unless exactly one live object carries the component, and
// ComponentOn throws when the chosen object lacks it.
Component* MemberAccess::Instance(const Request& r, const Target& t) const {
  GameObject* o = t.object ? t.object : lookup_.Single(r.component);
  return lookup_.ComponentOn(o, r.component);
}

Json MemberAccess::Get(const Request& r) const {
  if (r.component == "Transform") {
    // Single counts each live object as a carrier of "Transform", so leaving out the target works
    // only in a world with exactly one live object.
    GameObject* o = r.target.given() ? lookup_.Resolve(r.target) : lookup_.Single("Transform");
    return GetTransform(o, r.field);
  }
  const Target t = Find(r);
  const FieldInfo* f = t.type->FindField(r.field);
  if (!f && r.field == kEnabled) return Instance(r, t)->enabled();
  if (!f) throw AutomationError(NoField(*t.type, r.field));
  // A static field is read with a null component, so it works with no live instance at all.
  Component* c = f->isStatic ? nullptr : Instance(r, t);
  return Guarded(t.type->name + "." + r.field, [&] { return f->get(c); });
}

void MemberAccess::Set(const Request& r) const {
  if (r.component == "Transform") {
    GameObject* o = r.target.given() ? lookup_.Resolve(r.target) : lookup_.Single("Transform");
    SetTransform(o, r.field, r.value);
    return;
  }
  const Target t = Find(r);
  const FieldInfo* f = t.type->FindField(r.field);
  if (!f && r.field == kEnabled) {
    bool on = false;
    // FromJson gives back an error text, empty on success. The value is converted before the
    // instance is looked up, so a bad one is refused with nothing touched.
    if (std::string err = FromJson(r.value, on); !err.empty())
      throw AutomationError(t.type->name + ".enabled: " + err);
    Component* c = Instance(r, t);
    Guarded(t.type->name + ".enabled", [&] { c->SetEnabled(on); });
    return;
  }
  if (!f) throw AutomationError(NoField(*t.type, r.field));
  if (!f->set)
    throw AutomationError(t.type->name + "." + r.field +
                          " is read-only (it is computed or fixed); it cannot be written");
  Component* c = f->isStatic ? nullptr : Instance(r, t);
  const std::string member = t.type->name + "." + r.field;
  // A converter may have written part of a value before it found the bad part (the x of a
  // vector before a text in its y); a refused set leaves the field as it was.
  const Json before = Guarded(member, [&] { return f->get(c); });
  std::string err;
  // A setter can fail by returning a text or by throwing; both end up in err, so one write-back
  // below serves them both.
  try {
    err = Guarded(member, [&] { return f->set(c, r.value); });
  } catch (const AutomationError& e) {
    err = e.what();
  }
  if (!err.empty()) {
    try {
      (void)f->set(c, before);
    } catch (...) {
      // The value it held cannot be written back; the error below still says what was wrong.
    }
    // The rfind at position 0 is a "starts with" test. For member "Door.open", a returned "bad
    // value" becomes "Door.open: bad value", while a text that Guarded already prefixed stays as
    // it is.
    throw AutomationError(err.rfind(member, 0) == 0 ? err : member + ": " + err);
  }
}

Json MemberAccess::Call(const Request& r) const {
  if (r.component == "Transform")
    throw AutomationError(std::string("Transform has no methods; get or set its fields (") + kTransformFields + ")");
  const Target t = Find(r);
  const MethodInfo* m = t.type->FindMethod(r.method);
  if (!m)
    throw AutomationError(t.type->name + " has no method " + ObjectLookup::Quoted(r.method) + " (methods: " + NamesOf(t.type->methods) +
                          ")");
  // Checked ahead of Instance and the call, so a wrong argument count runs no game code.
  if (r.args.size() != m->arity)
    throw AutomationError(t.type->name + "." + r.method + " takes " + std::to_string(m->arity) + " argument(s), got " +
                          std::to_string(r.args.size()));
  Component* c = m->isStatic ? nullptr : Instance(r, t);
  return Guarded(t.type->name + "." + r.method, [&] { return m->call(c, r.args); });
}

// Unlike Call there is no static case: a step needs a live instance, and its id comes from
// StartStep.
int MemberAccess::Start(const Request& r) const {
  if (r.component == "Transform") throw AutomationError("Transform has no steps");
  const Target t = Find(r);
  const StepInfo* s = t.type->FindStep(r.step);
  if (!s)
    throw AutomationError(t.type->name + " has no step " + ObjectLookup::Quoted(r.step) +
                          " (steps: " + NamesOf(t.type->steps) + ")");
  if (r.args.size() != s->arity)
    throw AutomationError(t.type->name + "." + r.step + " takes " + std::to_string(s->arity) +
                          " argument(s), got " + std::to_string(r.args.size()));
  Component* c = Instance(r, t);
  // Only Start has this check; get, set, call and invoke go ahead on an inactive object.
  if (!c->gameObject().activeInHierarchy())
    throw AutomationError(t.type->name + "." + r.step +
                          " was not started: " + ObjectLookup::Label(&c->gameObject()) + " is inactive");
  return Guarded(t.type->name + "." + r.step, [&] { return c->StartStep(r.step, r.args); });
}

void MemberAccess::Invoke(const Request& r) const {
  if (r.component == "Transform") throw AutomationError("Transform has nothing to invoke");
  const Target t = Find(r);
  if (!t.type->FindInvokable(r.invokable))
    throw AutomationError(t.type->name + " has no invokable " + ObjectLookup::Quoted(r.invokable) +
                          " (invokables: " + NamesOf(t.type->invokables) + ")");
  // Guarded covers the InvokeByName call itself; what the invokable throws when it runs later does
  // not pass through here.
  Component* c = Instance(r, t);
  Guarded(t.type->name + "." + r.invokable,
          [&] { c->InvokeByName(r.invokable, static_cast<float>(r.delay)); });
}

Json MemberAccess::GetTransform(GameObject* o, const std::string& field) {
  const Transform& t = o->transform();
  if (field == "position") return ShortVec(t.position());
  if (field == "localPosition") return ShortVec(t.localPosition());
  if (field == "rotation") return ShortVec(t.eulerAngles());
  if (field == "scale") return ShortFloat(t.localScale());
  throw AutomationError("Transform has no field " + ObjectLookup::Quoted(field) + " (fields: " + kTransformFields + ")");
}

// Values are converted into locals before a setter is called, so a vector that fails halfway
// leaves the transform alone and no write-back is needed as in Set.
void MemberAccess::SetTransform(GameObject* o, const std::string& field, const Json& v) {
  Transform& t = o->transform();
  glm::vec3 vec{0.0f};
  // Called inside the branches rather than up front, so an unknown field is reported as such and
  // scale can take a plain number.
  auto readVec = [&] {
    if (std::string err = FromJson(v, vec); !err.empty()) throw AutomationError("Transform." + field + ": " + err);
  };
  if (field == "position") {
    readVec();
    t.SetPosition(vec);
  } else if (field == "localPosition") {
    readVec();
    t.SetLocalPosition(vec);
  } else if (field == "rotation") {
    readVec();
    t.SetEulerAngles(vec);
  } else if (field == "scale") {
    float s = 1.0f;
    if (std::string err = FromJson(v, s); !err.empty())
      throw AutomationError("Transform.scale is one number (the scale is uniform): " + err);
    t.SetLocalScale(s);
  } else {
    throw AutomationError("Transform has no field " + ObjectLookup::Quoted(field) + " (fields: " + kTransformFields + ")");
  }
}

}  // namespace wh
