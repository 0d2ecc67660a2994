/*
 * Turns a wheel place into a reward kind through one table, then credits that kind's stock and
 * records it as the last one paid.
 */
#include "game/economy/WheelPayout.h"

#include "game/state/prefmanager.h"

namespace {
constexpr int kHints = 0, kRestores = 1, kTimers = 2, kAirBlows = 3;
// Indexed by place: place 4 reads kRestores, so an amount of 2 there adds two restores and stores
// kind 1.
constexpr int kKindOfPlace[] = {kRestores, kHints, kTimers,   kHints,  kRestores,
                                kTimers,   kHints, kRestores, kTimers, kAirBlows};
}  // namespace

std::optional<int> WheelRewardKind(int index) {
  // A negative place also gives no kind.
  if (index < 0 || index >= static_cast<int>(std::size(kKindOfPlace))) return std::nullopt;
  return kKindOfPlace[index];
}

void PayWheelPiece(prefmanager& prefs, int index, int amount) {
  const std::optional<int> kind = WheelRewardKind(index);
  if (!kind) return;
  switch (*kind) {
    case kHints:
      prefs.AddHints(amount);
      break;
    case kRestores:
      prefs.AddRestores(amount);
      break;
    case kTimers:
      prefs.AddTimers(amount);
      break;
    // Only kAirBlows reaches this branch; a new kind needs its own case.
    default:
      prefs.AddAirBlows(amount);
      break;
  }
  prefs.SetSpinWheelIndex(*kind);
}
