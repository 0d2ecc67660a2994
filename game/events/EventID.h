#pragma once
#include <cstdint>

#include "engine/core/EnumBounds.h"

// Events posted through the dispatcher. No member is 0.
enum class EventID : std::int32_t {
  OnJumpingIcon = 1,
};

template <>
struct wh::EnumBounds<EventID> {
  static constexpr EventID first = EventID::OnJumpingIcon, last = EventID::OnJumpingIcon;
};
