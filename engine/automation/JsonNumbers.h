// Floats in answers are written with the fewest digits that read back as the same float, so a
// position set to 1.1 reads back as 1.1 rather than 1.100000023841858. Non-finite values are
// written as null.
#pragma once
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace wh {

inline nlohmann::json ShortFloat(float v) {
  if (!std::isfinite(v)) return nullptr;
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf - 1, v);
  if (ec != std::errc()) return static_cast<double>(v);
  *end = '\0';
  return std::strtod(buf, nullptr);
}

inline nlohmann::json ShortVec(const glm::vec3& v) {
  return nlohmann::json::array({ShortFloat(v.x), ShortFloat(v.y), ShortFloat(v.z)});
}

inline nlohmann::json ShortVec(const glm::vec2& v) {
  return nlohmann::json::array({ShortFloat(v.x), ShortFloat(v.y)});
}

}  // namespace wh
