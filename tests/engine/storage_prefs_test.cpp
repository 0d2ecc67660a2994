// The store's front as the game reads it: a float on disk that is not a finite number reads as
// the key's default, with one log line per key.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

TEST(PrefsFloats, NonFiniteStoredFloatsReadAsTheDefault) {
  struct Case {
    const char* key;
    float stored;
    bool finite;
  };
  const std::vector<Case> cases = {
      {"nan", std::numeric_limits<float>::quiet_NaN(), false},
      {"nanPayload", std::bit_cast<float>(uint32_t{0xffc0beef}), false},
      {"signallingNan", std::bit_cast<float>(uint32_t{0x7f800001}), false},
      {"inf", std::numeric_limits<float>::infinity(), false},
      {"minusInf", -std::numeric_limits<float>::infinity(), false},
      {"TimeSetting", 240.0f, true},
      {"tiny", std::numeric_limits<float>::denorm_min(), true},
      {"big", std::numeric_limits<float>::max(), true},
      {"negzero", -0.0f, true},
  };
  TempDir dir;
  {
    // Values go straight into the store, past Prefs, and the inner scope ends before the world
    // opens the same folder, so the reads below start from what was saved.
    auto store = wh::KeyValueStore::Open(dir.path() / "progress.db");
    ASSERT_NE(store, nullptr);
    for (const auto& c : cases) store->SetFloat(c.key, c.stored);
  }
  wh::World world;
  world.AddSystem(wh::StoreSystem::OpenIn(dir.path()));
  // Taken after the system is added, so that only lines logged by the reads are searched.
  const std::size_t logStart = wh::LogLineCount();
  for (int read = 0; read < 3; ++read) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.key);
      const float got = wh::Prefs::GetFloat(c.key, 300.0f);
      if (c.finite) {
        // Bits are compared because -0.0f == 0.0f holds: a store that lost the sign would pass a
        // plain comparison.
        EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(c.stored))
            << "finite values read as stored";
      } else {
        // 300 is none of the stored values, so it can only come from the default passed in.
        EXPECT_EQ(got, 300.0f);
      }
    }
  }
  for (const auto& c : cases) {
    int lines = 0;
    for (const auto& line : wh::LogLines(logStart)) {
      // The quotes round the key keep "nan" from matching a line about "nanPayload". A matching
      // line adds 1, so three reads that each logged would give 3.
      lines += line.find('"' + std::string(c.key) + '"') != std::string::npos &&
               line.find("not a finite number") != std::string::npos;
    }
    EXPECT_EQ(lines, c.finite ? 0 : 1) << c.key << ": one line per key, however often it is read";
  }
  EXPECT_TRUE(wh::Prefs::ProgressIsSaved());
}

}  // namespace
