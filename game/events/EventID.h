#pragma once
#include <cstdint>

// Events posted through the dispatcher. No member is 0.
enum class EventID : std::int32_t {
  OnJumpingIcon = 1,
};
