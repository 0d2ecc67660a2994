// The state fingerprint: float noise from the same code must not tell two runs apart, any real
// difference must; and the saved values count by content, not by the order they were written in.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/replay/StateHash.h"
#include "engine/storage/KeyValueStore.h"
#include "support/TempDir.h"

namespace {

// Each call feeds a new hash, so nothing carries over and two results can differ only through what
// their feeds added.
std::uint64_t Of(const std::function<void(wh::StateHash&)>& feed) {
  wh::StateHash h;
  feed(h);
  return h.value();
}

}  // namespace

TEST(StateHash, RoundingHidesNoiseButNotDifferences) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  struct Case {
    double a, b;
    bool same;
  };
  // Against the step of 1e-3, 1.25 and 1.2500001 both lie at step 1250, while 1.252 lies at 1252.
  // The two large values that must match are about 1e18 apart, so there only the relative
  // difference can decide.
  const Case cases[] = {
      {1.25, 1.25 + 1e-7, true}, {-3.5, -3.5 - 2e-5, true},
      {0.0, -0.0, true},         {1.25, 1.252, false},
      {1.0, -1.0, false},        {nan, nan, true},
      {inf, inf, true},          {inf, -inf, false},
      {nan, 0.0, false},         {1e30, 1e30 * (1 + 1e-12), true},
      {1e30, 2e30, false},
  };
  for (const Case& c : cases) {
    const auto a = Of([&](wh::StateHash& h) { h.AddRounded(c.a, 1e-3); });
    const auto b = Of([&](wh::StateHash& h) { h.AddRounded(c.b, 1e-3); });
    // Compares hashes, not inputs, because NaN never equals itself.
    EXPECT_EQ(a == b, c.same) << c.a << " vs " << c.b;
  }
}

TEST(StateHash, TextsAndNumbersKeepTheirBoundaries) {
  using wh::StateHash;
  // Both sides join to "abc", so this holds only if the end or length of each text enters the
  // hash.
  EXPECT_NE(Of([](StateHash& h) {
              h.Add(std::string_view("ab"));
              h.Add(std::string_view("c"));
            }),
            Of([](StateHash& h) {
              h.Add(std::string_view("a"));
              h.Add(std::string_view("bc"));
            }));
  // A plain sum would give 3 on both sides; the order of the calls has to matter.
  EXPECT_NE(Of([](StateHash& h) {
              h.Add(1);
              h.Add(2);
            }),
            Of([](StateHash& h) {
              h.Add(2);
              h.Add(1);
            }));
  // Adding zero must still change the state, or a missing value would look like a stored 0.
  EXPECT_NE(Of([](StateHash& h) { h.Add(0); }), Of([](StateHash&) {}));
}

TEST(StateHash, SavedValuesCountByContentNotByWritingOrder) {
  TempDir dir;
  auto a = wh::KeyValueStore::Open(dir.path() / "a.db");
  auto b = wh::KeyValueStore::Open(dir.path() / "b.db");
  ASSERT_TRUE(a && b);
  a->SetInt("coins", 50);
  a->SetString("day", "2026-12-24");
  a->SetFloat("time", 12.5f);
  b->SetFloat("time", 12.5f);
  // The 7 is overwritten below, so b ends with a's three values after another order and one extra
  // write.
  b->SetInt("coins", 7);
  b->SetString("day", "2026-12-24");
  b->SetInt("coins", 50);
  const auto hashOf = [](const wh::KeyValueStore& s) {
    return Of([&](wh::StateHash& h) { h.AddSavedValues(s); });
  };
  EXPECT_EQ(hashOf(*a), hashOf(*b));
  struct Change {
    const char* what;
    std::function<void(wh::KeyValueStore&)> apply;
  };
  // Each change runs on its own copy of a, so they don't add up. The type change keeps the number
  // 50, and the extra key holds 0.
  const Change changes[] = {
      {"a number", [](wh::KeyValueStore& s) { s.SetInt("coins", 51); }},
      {"a type", [](wh::KeyValueStore& s) { s.SetFloat("coins", 50.0f); }},
      {"a text", [](wh::KeyValueStore& s) { s.SetString("day", "2026-12-25"); }},
      {"a key more", [](wh::KeyValueStore& s) { s.SetInt("stars", 0); }},
      {"a key less", [](wh::KeyValueStore& s) { s.DeleteKey("time"); }},
  };
  for (const Change& c : changes) {
    auto other = wh::KeyValueStore::Open(dir.path() / (std::string(c.what) + ".db"));
    ASSERT_TRUE(other);
    for (const auto& [key, value] : a->Entries()) {
      if (const auto* i = std::get_if<std::int32_t>(&value))
        other->SetInt(key, *i);
      else if (const auto* f = std::get_if<float>(&value))
        other->SetFloat(key, *f);
      else
        other->SetString(key, std::get<std::string>(value));
    }
    // The copy must match first; otherwise the mismatch below could come from copying instead of
    // the change.
    EXPECT_EQ(hashOf(*other), hashOf(*a)) << "a copy";
    c.apply(*other);
    EXPECT_NE(hashOf(*other), hashOf(*a)) << c.what;
  }
}
