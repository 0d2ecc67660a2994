/*
 * Finds what a component class has registered by name, and keeps the process-wide table of those
 * classes. TypeBuilder calls CheckNewName before it inserts an entry, so an empty or repeated name
 * throws instead of being silently ignored by emplace.
 */
#include "engine/core/TypeInfo.h"

namespace wh {

namespace {
template <class M>
auto FindIn(const M& m, std::string_view n) -> const typename M::mapped_type* {
  // The maps compare with std::less<>, so a string_view is looked up without building a string.
  // Map nodes do not move, so the returned pointer outlasts later insertions.
  auto it = m.find(n);
  return it == m.end() ? nullptr : &it->second;
}
}  // namespace

const FieldInfo* TypeInfo::FindField(std::string_view n) const { return FindIn(fields, n); }
const MethodInfo* TypeInfo::FindMethod(std::string_view n) const { return FindIn(methods, n); }
const StepInfo* TypeInfo::FindStep(std::string_view n) const { return FindIn(steps, n); }
const InvokableInfo* TypeInfo::FindInvokable(std::string_view n) const { return FindIn(invokables, n); }

void detail::CheckNewName(const TypeInfo& t, std::string_view kind, std::string_view name) {
  if (name.empty()) throw RegistrationError(t.name + ": a " + std::string(kind) + " with an empty name");
  // Names are unique within one kind only: a step and a method may share one.
  const bool taken = (kind == "field" && t.fields.count(name)) || (kind == "method" && t.methods.count(name)) ||
                     (kind == "step" && t.steps.count(name)) ||
                     (kind == "invokable" && t.invokables.count(name));
  if (taken)
    throw RegistrationError(t.name + ": " + std::string(kind) + " '" + std::string(name) +
                            "' is registered twice");
}

TypeRegistry& TypeRegistry::Get() {
  static TypeRegistry r;
  return r;
}

void TypeRegistry::Add(const TypeInfo* info) {
  auto [it, fresh] = types_.emplace(info->name, info);
  // Adding the same TypeInfo again changes nothing; only a different one under a taken name
  // throws.
  if (!fresh && it->second != info)
    throw RegistrationError("two component classes are both named '" + info->name + "'");
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : it->second;
}

std::vector<std::string> TypeRegistry::Names() const {
  std::vector<std::string> out;
  for (auto& [n, _] : types_) out.push_back(n);
  return out;
}

}  // namespace wh
