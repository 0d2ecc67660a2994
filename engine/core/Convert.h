// Conversions between field values and JSON, used by field reflection (automation reads and
// writes fields by name). A value that cannot be converted yields an error text, never a crash.
#pragma once
#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/EnumBounds.h"
#include "engine/core/Ref.h"

namespace wh {

using Json = nlohmann::json;

// Object handles travel as descriptors (see engine/automation); these hooks are filled by the
// world so that core code does not depend on who describes objects.
Json DescribeObjectForJson(const GameObject* object);
GameObject* ResolveObjectFromJson(const Json& j, std::string* error);
// The object itself (T = GameObject) or its first component of type T, or null; in GameObject.h.
template <class T>
Ref<T> ObjectRefOf(GameObject* object);

namespace detail {
// An enum without EnumBounds is checked against its underlying type only.
template <class E>
concept HasEnumBounds = requires {
  EnumBounds<E>::first;
  EnumBounds<E>::last;
};
// A component (anything with an owning object) or an object, seen through a plain pointer.
template <class T>
concept OwnedByObject = requires(const T* p) {
  p->gameObject();
};
}  // namespace detail

inline Json ToJson(bool v) { return v; }
inline Json ToJson(int v) { return v; }
inline Json ToJson(std::int64_t v) { return v; }
inline Json ToJson(std::uint64_t v) { return v; }
inline Json ToJson(float v) { return std::isfinite(v) ? Json(static_cast<double>(v)) : Json(nullptr); }
inline Json ToJson(double v) { return std::isfinite(v) ? Json(v) : Json(nullptr); }
inline Json ToJson(const std::string& v) { return v; }
inline Json ToJson(const char* v) { return std::string(v); }
inline Json ToJson(const glm::vec2& v) { return Json::array({v.x, v.y}); }
inline Json ToJson(const glm::vec3& v) { return Json::array({v.x, v.y, v.z}); }
inline Json ToJson(const glm::vec4& v) { return Json::array({v.x, v.y, v.z, v.w}); }
inline Json ToJson(const Json& v) { return v; }
template <class E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
Json ToJson(E v) {
  return static_cast<std::int64_t>(v);
}
// Plain pointers to objects and components (a class's static instance) read as the descriptor
// of the object, null when there is none.
template <class T>
requires std::is_same_v<std::remove_cv_t<T>, GameObject> Json ToJson(T* object) {
  return DescribeObjectForJson(object);
}
template <detail::OwnedByObject T>
Json ToJson(T* component) {
  return component ? DescribeObjectForJson(&component->gameObject()) : Json(nullptr);
}
template <class T>
Json ToJson(const std::optional<T>& v) {
  return v ? ToJson(*v) : Json(nullptr);
}
template <class T>
Json ToJson(const Ref<T>& r) {
  if constexpr (std::is_base_of_v<GameObject, T> || std::is_same_v<GameObject, T>) {
    return DescribeObjectForJson(r.get());
  } else {
    return r ? DescribeObjectForJson(&r->gameObject()) : Json(nullptr);
  }
}
template <class T>
Json ToJson(const std::vector<T>& v) {
  Json a = Json::array();
  for (const auto& e : v) a.push_back(ToJson(e));
  return a;
}
// Maps with keys that are not texts read as arrays of [key, value] pairs, in key order.
template <class K, class V, class C>
Json ToJson(const std::map<K, V, C>& m) {
  Json a = Json::array();
  for (const auto& [k, v] : m) a.push_back(Json::array({ToJson(k), ToJson(v)}));
  return a;
}

namespace detail {
inline std::string TypeError(const Json& j, const char* want) {
  return std::string("expected ") + want + ", got " + j.type_name();
}
inline bool FiniteNumber(const Json& j) {
  return j.is_number() && std::isfinite(j.get<double>());
}
}  // namespace detail

inline std::string FromJson(const Json& j, bool& out) {
  if (j.is_boolean()) {
    out = j.get<bool>();
    return {};
  }
  if (j.is_number_integer() && (j.get<std::int64_t>() == 0 || j.get<std::int64_t>() == 1)) {
    out = j.get<std::int64_t>() == 1;
    return {};
  }
  return detail::TypeError(j, "a boolean");
}
namespace detail {
// The whole number a JSON value holds, compared exactly against the bounds (a double cannot
// hold every 64-bit integer, so integers are never compared as doubles).
template <class I>
std::string WholeInRange(const Json& j, std::int64_t lo, std::uint64_t hi, I& out) {
  const std::string range = " (from " + std::to_string(lo) + " to " + std::to_string(hi) + ")";
  if (j.is_number_unsigned()) {
    const std::uint64_t u = j.get<std::uint64_t>();
    if (u > hi || (lo > 0 && u < static_cast<std::uint64_t>(lo)))
      return "integer out of range: " + j.dump() + range;
    out = static_cast<I>(u);
    return {};
  }
  if (j.is_number_integer()) {
    const std::int64_t n = j.get<std::int64_t>();
    if (n < lo || (n >= 0 && static_cast<std::uint64_t>(n) > hi))
      return "integer out of range: " + j.dump() + range;
    out = static_cast<I>(n);
    return {};
  }
  if (!FiniteNumber(j)) return TypeError(j, "an integer");
  const double d = j.get<double>();
  if (d != std::floor(d)) return "expected an integer, got " + j.dump();
  if (d < 0) {
    // lo is at least -2^63, which a double holds exactly.
    if (d < static_cast<double>(lo)) return "integer out of range: " + j.dump() + range;
    out = static_cast<I>(static_cast<std::int64_t>(d));
    return {};
  }
  if (d >= 18446744073709551616.0 || static_cast<std::uint64_t>(d) > hi)  // 2^64
    return "integer out of range: " + j.dump() + range;
  out = static_cast<I>(static_cast<std::uint64_t>(d));
  return {};
}
}  // namespace detail

template <class I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>, int> = 0>
std::string FromJson(const Json& j, I& out) {
  return detail::WholeInRange(j, static_cast<std::int64_t>(std::numeric_limits<I>::min()),
                              static_cast<std::uint64_t>(std::numeric_limits<I>::max()), out);
}
inline std::string FromJson(const Json& j, float& out) {
  if (!detail::FiniteNumber(j)) return detail::TypeError(j, "a finite number");
  const double d = j.get<double>();
  if (std::fabs(d) > std::numeric_limits<float>::max()) return "number out of range: " + j.dump();
  out = static_cast<float>(d);
  return {};
}
inline std::string FromJson(const Json& j, double& out) {
  if (!detail::FiniteNumber(j)) return detail::TypeError(j, "a finite number");
  out = j.get<double>();
  return {};
}
inline std::string FromJson(const Json& j, std::string& out) {
  if (!j.is_string()) return detail::TypeError(j, "a text");
  out = j.get<std::string>();
  return {};
}
// Converts into a temporary first, so a refused value leaves the field as it was.
template <int N>
std::string FromJsonVec(const Json& j, float* out) {
  if (!j.is_array() || j.size() != N) return "expected an array of " + std::to_string(N) + " numbers";
  float tmp[N];
  for (int i = 0; i < N; ++i) {
    if (auto e = FromJson(j[static_cast<size_t>(i)], tmp[i]); !e.empty()) return e;
  }
  for (int i = 0; i < N; ++i) out[i] = tmp[i];
  return {};
}
inline std::string FromJson(const Json& j, glm::vec2& out) { return FromJsonVec<2>(j, &out.x); }
inline std::string FromJson(const Json& j, glm::vec3& out) { return FromJsonVec<3>(j, &out.x); }
inline std::string FromJson(const Json& j, glm::vec4& out) { return FromJsonVec<4>(j, &out.x); }
inline std::string FromJson(const Json& j, Json& out) {
  out = j;
  return {};
}
template <class E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
std::string FromJson(const Json& j, E& out) {
  using U = std::underlying_type_t<E>;
  std::int64_t lo = static_cast<std::int64_t>(std::numeric_limits<U>::min());
  std::uint64_t hi = static_cast<std::uint64_t>(std::numeric_limits<U>::max());
  if constexpr (detail::HasEnumBounds<E>) {
    lo = static_cast<std::int64_t>(EnumBounds<E>::first);
    hi = static_cast<std::uint64_t>(EnumBounds<E>::last);
  }
  U v{};
  if (auto e = detail::WholeInRange(j, lo, hi, v); !e.empty()) {
    if (e.rfind("integer out of range", 0) == 0)
      return "no such member of the enumeration: " + j.dump() + e.substr(e.find(" ("));
    return e;
  }
  out = static_cast<E>(v);
  return {};
}
template <class T>
std::string FromJson(const Json& j, std::optional<T>& out) {
  if (j.is_null()) {
    out.reset();
    return {};
  }
  T v{};
  if (auto e = FromJson(j, v); !e.empty()) return e;
  out = std::move(v);
  return {};
}
template <class T>
std::string FromJson(const Json& j, Ref<T>& out) {
  if (j.is_null()) {
    out = nullptr;
    return {};
  }
  std::string err;
  GameObject* o = ResolveObjectFromJson(j, &err);
  if (!o) return err;
  Ref<T> r = ObjectRefOf<T>(o);
  if (!r) return "that object has no such component";
  out = r;
  return {};
}
template <class T>
std::string FromJson(const Json& j, std::vector<T>& out) {
  if (!j.is_array()) return detail::TypeError(j, "an array");
  std::vector<T> tmp(j.size());
  for (size_t i = 0; i < j.size(); ++i)
    if (auto e = FromJson(j[i], tmp[i]); !e.empty()) return "element " + std::to_string(i) + ": " + e;
  out = std::move(tmp);
  return {};
}

}  // namespace wh
