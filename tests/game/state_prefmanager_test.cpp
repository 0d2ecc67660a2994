// The saved progress: defaults on a fresh store, the single-instance rule, round trips through
// a real store file, and the frame commit.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/Host.h"
#include "engine/storage/Prefs.h"
#include "game/state/SaveKeys.h"
#include "game/state/prefmanager.h"
#include "support/TempDir.h"

using namespace wh;

// Checks saved progress through prefmanager's getters and setters, each test on its own temporary
// folder with a Host opened on it. The first test reads an untouched store. The second adds a
// rival component, changes two counts, closes the Host and opens another on the same folder to
// read them back. The first component added becomes prefmanager::instance, a static pointer
// expected to be null again once its Host is gone.
TEST(prefmanager, FreshStoreReadsTheDefaultsOfEveryKey) {
  TempDir dir;
  Host host({.dataDir = dir.path(), .logToFile = false});
  auto* pm = host.world().CreateObject("Prefs")->AddComponent<prefmanager>();
  ASSERT_EQ(prefmanager::instance, pm);
  struct Getter {
    const char* name;
    std::int32_t (prefmanager::*get)();
    std::int32_t expected;
  };
  for (const Getter& g : {Getter{"hint", &prefmanager::Gethintvalue, 0}, Getter{"restore", &prefmanager::GetRestorevalue, 0},
                          Getter{"timer", &prefmanager::GetTimervalue, 0}, Getter{"blow", &prefmanager::GetAirBlowvalue, 0},
                          Getter{"coins", &prefmanager::GetCoinsvalue, 0}, Getter{"stars", &prefmanager::GetStarvalue, 0},
                          Getter{"spin index", &prefmanager::GetSpinWheelIndex, 0},
                          Getter{"spin reward", &prefmanager::GetSpinWheelRewardAmount, 0},
                          Getter{"sound", &prefmanager::Getsoundsvalue, 1}, Getter{"music", &prefmanager::Getmusicsvalue, 1},
                          Getter{"vibration", &prefmanager::Getvibrationsvalue, 1},
                          Getter{"levels", &prefmanager::Getlevelsvalue, 1}}) {
    EXPECT_EQ((pm->*g.get)(), g.expected) << g.name;
  }
  // The caller passes the default here, so this fails if the constant moves from 300 or a
  // different value is already stored.
  EXPECT_EQ(Prefs::GetFloat(keys::kTimeSetting, keys::kDefaultTimeSetting), 300.0f);
  EXPECT_EQ(Prefs::GetString(keys::kLastRewardTime), "");
  EXPECT_EQ(Prefs::GetInt(keys::kSavedLevel), 0);
  EXPECT_EQ(Prefs::GetInt(keys::kFirstPlay), 0);
}

TEST(prefmanager, SecondStoreRemovesItselfAndNegativeCountsSurviveAReopen) {
  TempDir dir;
  {
    // This Host ends with the block, before `again` opens the same folder, so the two never hold
    // the store together.
    Host host({.dataDir = dir.path(), .logToFile = false});
    auto* first = host.world().CreateObject("Prefs")->AddComponent<prefmanager>();
    GameObject* second = host.world().CreateObject("Prefs2");
    // A Ref can be tested after its object is destroyed, which the raw pointer `second` cannot.
    Ref<GameObject> secondRef = second->ref();
    second->AddComponent<prefmanager>();
    EXPECT_EQ(prefmanager::instance, first);
    // The duplicate's object is checked only after a frame has run, while `instance` must already
    // be right before it.
    host.Step();
    EXPECT_FALSE(secondRef) << "the second store removes its own object";
    EXPECT_EQ(prefmanager::instance, first);

    // On a fresh store this is 0 - 100, so -100 must come back after the reopen, not a value
    // clamped to 0.
    first->SetCoinsValue(first->GetCoinsvalue() - 100);  // a continue paid with no coins
    first->SetStarValue(17);
    host.Step();
  }
  EXPECT_EQ(prefmanager::instance, nullptr) << "cleared with its object";
  Host again({.dataDir = dir.path(), .logToFile = false});
  auto* pm = again.world().CreateObject("Prefs")->AddComponent<prefmanager>();
  EXPECT_EQ(pm->GetCoinsvalue(), -100);
  EXPECT_EQ(pm->GetStarvalue(), 17);
}
