/*
 * Maps each saved value to one key in the store and passes reads and writes straight through, so
 * the class itself holds only the static instance pointer. Awake claims that pointer and OnDestroy
 * gives it up. The Add methods for the six counts go through AddTo, which reads, adds with
 * SaturatingAdd and stores, while the Set methods write the value as given.
 */
#include "game/state/prefmanager.h"

#include <limits>

#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "game/state/SaveKeys.h"

prefmanager* prefmanager::instance = nullptr;

void prefmanager::Describe(wh::TypeBuilder<prefmanager>& t) {
  t.Static("instance", &prefmanager::instance)
      .Method("Gethintvalue", &prefmanager::Gethintvalue)
      .Method("SetHintValue", &prefmanager::SetHintValue)
      .Method("GetRestorevalue", &prefmanager::GetRestorevalue)
      .Method("SetRestoreValue", &prefmanager::SetRestoreValue)
      .Method("GetTimervalue", &prefmanager::GetTimervalue)
      .Method("SetTimerValue", &prefmanager::SetTimerValue)
      .Method("GetAirBlowvalue", &prefmanager::GetAirBlowvalue)
      .Method("SetAirBlowValue", &prefmanager::SetAirBlowValue)
      .Method("GetCoinsvalue", &prefmanager::GetCoinsvalue)
      .Method("SetCoinsValue", &prefmanager::SetCoinsValue)
      .Method("GetStarvalue", &prefmanager::GetStarvalue)
      .Method("SetStarValue", &prefmanager::SetStarValue)
      .Method("GetSpinWheelIndex", &prefmanager::GetSpinWheelIndex)
      .Method("SetSpinWheelIndex", &prefmanager::SetSpinWheelIndex)
      .Method("GetSpinWheelRewardAmount", &prefmanager::GetSpinWheelRewardAmount)
      .Method("SetSpinWheelRewardAmount", &prefmanager::SetSpinWheelRewardAmount)
      .Method("Getsoundsvalue", &prefmanager::Getsoundsvalue)
      .Method("Setsoundsvalue", &prefmanager::Setsoundsvalue)
      .Method("Getmusicsvalue", &prefmanager::Getmusicsvalue)
      .Method("Setmusicsvalue", &prefmanager::Setmusicsvalue)
      .Method("Getvibrationsvalue", &prefmanager::Getvibrationsvalue)
      .Method("Setvibrationvalue", &prefmanager::Setvibrationvalue)
      .Method("Getlevelsvalue", &prefmanager::Getlevelsvalue)
      .Method("Setlevelsvalue", &prefmanager::Setlevelsvalue)
      .Method("AddCoins", &prefmanager::AddCoins)
      .Method("AddStars", &prefmanager::AddStars)
      .Method("AddHints", &prefmanager::AddHints)
      .Method("AddRestores", &prefmanager::AddRestores)
      .Method("AddTimers", &prefmanager::AddTimers)
      .Method("AddAirBlows", &prefmanager::AddAirBlows);
}

// A second component leaves early so that the pointer stays with the first; if it claimed the
// pointer before being destroyed, its own OnDestroy would then leave it null.
void prefmanager::Awake() {
  if (instance && instance != this) {
    gameObject().world().Destroy(&gameObject());
    return;
  }
  instance = this;
}

void prefmanager::OnDestroy() {
  // A duplicate being removed must not clear the pointer, which still belongs to the first
  // component.
  if (instance == this) instance = nullptr;
}

using wh::Prefs::GetInt;
using wh::Prefs::SetInt;

std::int32_t prefmanager::Gethintvalue() { return GetInt(keys::kHint, 0); }
void prefmanager::SetHintValue(std::int32_t v) { SetInt(keys::kHint, v); }
std::int32_t prefmanager::GetRestorevalue() { return GetInt(keys::kRestore, 0); }
void prefmanager::SetRestoreValue(std::int32_t v) { SetInt(keys::kRestore, v); }
std::int32_t prefmanager::GetTimervalue() { return GetInt(keys::kTimer, 0); }
void prefmanager::SetTimerValue(std::int32_t v) { SetInt(keys::kTimer, v); }
// The shuffle count, which SaveKeys keeps under kBlow.
std::int32_t prefmanager::GetAirBlowvalue() { return GetInt(keys::kBlow, 0); }
void prefmanager::SetAirBlowValue(std::int32_t v) { SetInt(keys::kBlow, v); }
std::int32_t prefmanager::GetCoinsvalue() { return GetInt(keys::kCoins, 0); }
void prefmanager::SetCoinsValue(std::int32_t v) { SetInt(keys::kCoins, v); }
std::int32_t prefmanager::GetStarvalue() { return GetInt(keys::kStars, 0); }
void prefmanager::SetStarValue(std::int32_t v) { SetInt(keys::kStars, v); }
std::int32_t prefmanager::GetSpinWheelIndex() { return GetInt(keys::kSpinIndex, 0); }
void prefmanager::SetSpinWheelIndex(std::int32_t v) { SetInt(keys::kSpinIndex, v); }
std::int32_t prefmanager::GetSpinWheelRewardAmount() { return GetInt(keys::kSpinReward, 0); }
void prefmanager::SetSpinWheelRewardAmount(std::int32_t v) { SetInt(keys::kSpinReward, v); }
// Sound and music default to 1, which SoundSettings turns into full volume, so both are heard
// before any choice has been saved.
std::int32_t prefmanager::Getsoundsvalue() { return GetInt(keys::kSound, 1); }
void prefmanager::Setsoundsvalue(std::int32_t v) { SetInt(keys::kSound, v); }
std::int32_t prefmanager::Getmusicsvalue() { return GetInt(keys::kMusic, 1); }
void prefmanager::Setmusicsvalue(std::int32_t v) { SetInt(keys::kMusic, v); }
std::int32_t prefmanager::Getvibrationsvalue() { return GetInt(keys::kVibration, 1); }
void prefmanager::Setvibrationvalue(std::int32_t v) { SetInt(keys::kVibration, v); }
// The level value lives under kUnlock and starts at 1; kSavedLevel is a separate key that this
// class does not touch.
std::int32_t prefmanager::Getlevelsvalue() { return GetInt(keys::kUnlock, 1); }
void prefmanager::Setlevelsvalue(std::int32_t v) { SetInt(keys::kUnlock, v); }

std::int32_t prefmanager::SaturatingAdd(std::int32_t a, std::int32_t b) {
  // One operand is widened before the addition, so the sum is done in 64 bits and cannot overflow.
  // For 2147483647 + 1 it is 2147483648, which the next check brings back to 2147483647.
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(sum);
}

namespace {
// The default of 0 matches the getters of the six counts. A key with another default, such as
// kUnlock with 1, would start from the wrong number here when nothing is saved. The bounds are
// those of the type, not zero: a count of 3 with a delta of -5 is stored as -2.
std::int32_t AddTo(const char* key, std::int32_t delta) {
  const std::int32_t v = prefmanager::SaturatingAdd(GetInt(key, 0), delta);
  SetInt(key, v);
  return v;
}
}  // namespace

std::int32_t prefmanager::AddCoins(std::int32_t d) { return AddTo(keys::kCoins, d); }
std::int32_t prefmanager::AddStars(std::int32_t d) { return AddTo(keys::kStars, d); }
std::int32_t prefmanager::AddHints(std::int32_t d) { return AddTo(keys::kHint, d); }
std::int32_t prefmanager::AddRestores(std::int32_t d) { return AddTo(keys::kRestore, d); }
std::int32_t prefmanager::AddTimers(std::int32_t d) { return AddTo(keys::kTimer, d); }
std::int32_t prefmanager::AddAirBlows(std::int32_t d) { return AddTo(keys::kBlow, d); }
