/*
 * Resolves step and invokable names in the class's registration table, then hands routines and
 * delayed calls to the owning object's world. Unknown names and wrong argument counts throw before
 * anything is scheduled. Apart from the enabling code, which tolerates a missing owner, these
 * methods need the component to be attached already.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace wh {

Component::Component() = default;
// The owner and the handle block stay empty too, so a copy shares neither with its source.
Component::Component(const Component& other) : enabled_(other.enabled_) {}
Component::~Component() = default;

Transform& Component::transform() const {
  return owner_->transform();
}

bool Component::isActiveAndEnabled() const {
  return owner_ && enabled_ && !destroyed_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (owner_) owner_->world().NoteActivity();
  // Without an owner, or while the world is building, only the flag changes and no hook runs.
  if (!owner_ || owner_->world().building()) return;
  if (on && owner_->activeInHierarchy()) {
    owner_->world().AwakeAndEnable(this);
  } else if (!on && enabledCalled_) {
    // Cleared before the hook, so an OnDisable that throws or calls back in here is not run twice.
    enabledCalled_ = false;
    OnDisable();
  }
}

int Component::StartCoroutine(Routine routine) {
  return owner_->world().StartRoutine(this, std::move(routine));
}

int Component::StartStep(std::string_view step, const Json& args) {
  const StepInfo* s = Type().FindStep(step);
  if (!s)
    throw RegistrationError(Type().name + " has no step named '" + std::string(step) + "'; register it in " +
                            Type().name + "::Describe");
  // Anything but an array counts as one argument: 5 gives 1, [] gives 0, and a single array
  // argument must be wrapped, as in [[1,2]].
  const std::size_t given = args.is_array() ? args.size() : 1;
  if (s->arity != given)
    throw RegistrationError("step '" + std::string(step) + "' takes " + std::to_string(s->arity) +
                            " argument(s), got " + std::to_string(given));
  return StartCoroutine(s->start(this, args));
}

void Component::RefuseHandle(std::string_view name, const char* kind, bool rightClass) const {
  // A failed cast in Self is reported first, whether or not the name is registered.
  if (!rightClass)
    throw RegistrationError(std::string(kind) + " '" + std::string(name) +
                            "' belongs to another class than " + Type().name);
  throw RegistrationError(Type().name + " has no " + kind + " named '" + std::string(name) +
                          "'; register it in " + Type().name + "::Describe");
}

void Component::StopCoroutine(int id) {
  owner_->world().StopRoutine(this, id);
}
void Component::StopAllCoroutines() {
  owner_->world().StopRoutines(this);
}
int Component::RunningCoroutines() const {
  return owner_->world().RoutineCount(this);
}

void Component::InvokeByName(std::string_view name, float delay) {
  const InvokableInfo* what = Type().FindInvokable(name);
  if (!what)
    throw RegistrationError(Type().name + " has no invokable named '" + std::string(name) +
                            "'; register it in " + Type().name + "::Describe");
  owner_->world().AddInvoke(this, what, delay);
}

void Component::CancelInvoke() {
  owner_->world().CancelInvokes(this, {});
}
// The name is passed on without a table lookup, unlike in InvokeByName.
void Component::CancelInvokeByName(std::string_view name) {
  owner_->world().CancelInvokes(this, name);
}
bool Component::IsInvokingByName(std::string_view name) const {
  return owner_->world().IsInvoking(this, name);
}

}  // namespace wh
