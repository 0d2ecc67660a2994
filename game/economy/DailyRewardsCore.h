// The base of the calendar's rules object: its clock and the one-live-instance rule.
//
// The clock holds the earliest date until InitializeClock reads the device's local time; from
// then on TickClock moves it with the real frame time, and a return from the background (or a
// regained focus) reads the device clock again, so a phone left asleep overnight sees the new day.
// The live instance is kept in `instance`, set when it is created and cleared when it is
// destroyed; a second one made while it lives removes its own scene object.
#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/system/LocalClock.h"
#include "game/economy/DailyRewardRules.h"
#include "game/economy/Notification.h"

// The date a clock shows before it is read.
inline constexpr wh::LocalDateTime kEarliestDate{1, 1, 1, 0, 0, 0, 0, 0};

template <class Self>
class DailyRewardsCore : public wh::Behaviour<Self> {
 public:
  static inline Self* instance = nullptr;

  bool isSingleton = true;
  wh::LocalDateTime now = kEarliestDate;
  bool isInitialized = false;
  Notification<bool, std::string> onInitialize;  // (error, errorMessage)

  // The live instance; without one, the first in the loaded scenes, else a new hidden object.
  static Self& Instance(wh::World& w) {
    if (instance) return *instance;
    if (Self* found = w.FindComponent<Self>()) return *found;
    wh::GameObject* o = w.CreateObject(Self::kTypeName);
    return *o->AddComponent<Self>();
  }

  void Awake() override {
    if (instance && instance != this) {
      this->gameObject().world().Destroy(&this->gameObject());
      return;
    }
    instance = static_cast<Self*>(this);
    if (isSingleton && !this->gameObject().transform().parent()) this->gameObject().DontDestroyOnLoad();
  }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }

  void InitializeClock() {
    now = wh::LocalNow();
    isInitialized = true;
  }
  void TickClock(float realSeconds) {
    if (isInitialized) now = dailyrules::AddSeconds(now, realSeconds);
  }

  void OnApplicationPause(bool paused) override { Returned(!paused); }
  void OnApplicationFocus(bool hasFocus) override { Returned(hasFocus); }

  std::string nowText() const { return wh::FormatRoundTrip(now); }

 protected:
  static void DescribeCore(wh::TypeBuilder<Self>& t) {
    t.Property(
         "isSingleton", [](Self& s) { return s.isSingleton; }, [](Self& s, bool v) { s.isSingleton = v; })
        .ReadOnly("isInitialized", [](Self& s) { return s.isInitialized; })
        .ReadOnly("now", [](Self& s) { return s.nowText(); })
        .Static("instance", &Self::instance);
  }
  // Called after the clock is read again on a return (`back`) and on leaving.
  virtual void AfterLifecycle() {}

 private:
  void Returned(bool back) {
    if (back && isInitialized) now = wh::LocalNow();
    AfterLifecycle();
  }
};
