// The typed front to the saved progress: one getter and one setter per value, each bound to one
// fixed key and default. It keeps no state of its own; every call goes straight to the store.
// One per scene that uses saved values; a second one removes its own object when created.
#pragma once
#include <cstdint>

#include "engine/core/GameObject.h"

class prefmanager : public wh::Behaviour<prefmanager> {
 public:
  static constexpr const char* kTypeName = "prefmanager";
  static void Describe(wh::TypeBuilder<prefmanager>& t);

  static prefmanager* instance;

  void Awake() override;
  void OnDestroy() override;

  std::int32_t Gethintvalue();
  void SetHintValue(std::int32_t value);
  std::int32_t GetRestorevalue();
  void SetRestoreValue(std::int32_t value);
  std::int32_t GetTimervalue();
  void SetTimerValue(std::int32_t value);
  std::int32_t GetAirBlowvalue();
  void SetAirBlowValue(std::int32_t value);
  std::int32_t GetCoinsvalue();
  void SetCoinsValue(std::int32_t value);
  std::int32_t GetStarvalue();
  void SetStarValue(std::int32_t value);
  std::int32_t GetSpinWheelIndex();
  void SetSpinWheelIndex(std::int32_t value);
  std::int32_t GetSpinWheelRewardAmount();
  void SetSpinWheelRewardAmount(std::int32_t value);
  std::int32_t Getsoundsvalue();
  void Setsoundsvalue(std::int32_t value);
  std::int32_t Getmusicsvalue();
  void Setmusicsvalue(std::int32_t value);
  std::int32_t Getvibrationsvalue();
  void Setvibrationvalue(std::int32_t value);
  std::int32_t Getlevelsvalue();
  void Setlevelsvalue(std::int32_t value);

  // `a + b`, held at the bounds of a 32-bit count instead of overflowing.
  static std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b);
  // Changes of a count: read, add `delta` (negative to spend) with saturation, store. Each
  // returns the count stored.
  std::int32_t AddCoins(std::int32_t delta);
  std::int32_t AddStars(std::int32_t delta);
  std::int32_t AddHints(std::int32_t delta);
  std::int32_t AddRestores(std::int32_t delta);
  std::int32_t AddTimers(std::int32_t delta);
  std::int32_t AddAirBlows(std::int32_t delta);
};
