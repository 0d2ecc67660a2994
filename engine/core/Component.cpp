#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace wh {

Component::Component() = default;
Component::Component(const Component& other) : enabled_(other.enabled_) {}
Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

bool Component::isActiveAndEnabled() const {
  return owner_ && enabled_ && !destroyed_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (!owner_ || owner_->world().building()) return;
  if (on && owner_->activeInHierarchy()) {
    owner_->world().AwakeAndEnable(this);
  } else if (!on && enabledCalled_) {
    enabledCalled_ = false;
    OnDisable();
  }
}

int Component::StartCoroutine(Routine routine) { return owner_->world().StartRoutine(this, std::move(routine)); }

int Component::StartNamed(std::string_view step, std::vector<std::any> args) {
  const StepInfo* s = Type().FindStep(step);
  if (!s)
    throw RegistrationError(Type().name + " has no step named '" + std::string(step) +
                            "'; register it in " + Type().name + "::Describe");
  if (s->arity != args.size())
    throw RegistrationError("step '" + std::string(step) + "' takes " + std::to_string(s->arity) +
                            " argument(s), got " + std::to_string(args.size()));
  return StartCoroutine(s->start(this, args));
}

void Component::StopCoroutine(int id) { owner_->world().StopRoutine(this, id); }
void Component::StopAllCoroutines() { owner_->world().StopRoutines(this); }
int Component::RunningCoroutines() const { return owner_->world().RoutineCount(this); }

void Component::Invoke(std::string_view name, float delay) {
  const InvokableInfo* what = Type().FindInvokable(name);
  if (!what)
    throw RegistrationError(Type().name + " has no invokable named '" + std::string(name) +
                            "'; register it in " + Type().name + "::Describe");
  owner_->world().AddInvoke(this, what, delay);
}

void Component::CancelInvoke() { owner_->world().CancelInvokes(this, {}); }
void Component::CancelInvoke(std::string_view name) { owner_->world().CancelInvokes(this, name); }
bool Component::IsInvoking(std::string_view name) const { return owner_->world().IsInvoking(this, name); }

}  // namespace wh
