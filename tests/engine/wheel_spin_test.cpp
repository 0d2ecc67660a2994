// The prize wheel: the landing rule over many seeded draws, and a spin's turn: where it stops,
// the ticks it plays, a second spin while one runs, and the spin-end handler that runs once.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "engine/core/World.h"
#include "engine/wheel/SpinWheel.h"
#include "engine/wheel/WheelPick.h"

namespace {

std::map<int, int> Histogram(const std::vector<float>& chances, int draws, std::uint64_t seed) {
  wh::Random random(seed);
  std::map<int, int> counts;
  for (int i = 0; i < draws; ++i) ++counts[wh::PickPiece(chances, random)];
  return counts;
}

TEST(WheelPick, ZeroChancePiecesNeverLandWhileOthersCanAndTheRestSplitByWeight) {
  constexpr int kDraws = 20000;
  struct Case {
    std::vector<float> chances;
    std::map<int, double> share;  // expected share of each piece that may land
  };
  const Case cases[] = {
      {{0, 0, 5, 5}, {{2, 0.5}, {3, 0.5}}},
      {{1, 1, 1, 1}, {{0, 0.25}, {1, 0.25}, {2, 0.25}, {3, 0.25}}},
      {{3, 1}, {{0, 0.75}, {1, 0.25}}},
      {{0, 2, 0, 6}, {{1, 0.25}, {3, 0.75}}},
      {{7}, {{0, 1.0}}},
  };
  for (std::uint64_t seed : {1u, 7u, 12345u}) {
    for (const Case& c : cases) {
      const auto counts = Histogram(c.chances, kDraws, seed);
      for (const auto& [piece, n] : counts)
        EXPECT_TRUE(c.share.count(piece)) << "piece " << piece << " landed " << n << " times, seed " << seed;
      for (const auto& [piece, share] : c.share) {
        const double got = counts.count(piece) ? counts.at(piece) / double(kDraws) : 0.0;
        EXPECT_NEAR(got, share, 0.02) << "piece " << piece << ", seed " << seed;
      }
    }
  }
}

TEST(WheelPick, AllZeroChancesStillLandAndAnEmptyWheelGivesZero) {
  wh::Random random(3);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(wh::PickPiece({0, 0, 0}, random), 0);
  EXPECT_EQ(wh::PickPiece({}, random), 0);
}

constexpr float kDt = 1.0f / 60.0f;

struct Stage {
  wh::World w;
  wh::SpinWheel* wheel = nullptr;
  explicit Stage(int pieces, std::uint64_t seed = 1) {
    wh::RegisterType<wh::SpinWheel>();
    w.RegisterScene({0, "Wheel", [](wh::World&) {}});
    w.LoadSceneNow(0);
    w.random.Seed(seed);
    wheel = w.CreateObject("Wheel")->AddComponent<wh::SpinWheel>();
    std::vector<wh::WheelPiece> list(pieces);
    for (int i = 0; i < pieces; ++i) list[i].chance = 1.0f;
    wheel->SetPieces(list);
    wheel->spinDuration = 2.0f;
    w.Tick(kDt);
  }
  void RunFor(float seconds) {
    for (float t = 0.0f; t < seconds; t += kDt) w.Tick(kDt);
  }
};

TEST(SpinWheel, StopsWithTheLandingPieceUnderThePointerClearOfItsEdges) {
  for (int pieces : {3, 8, 10}) {
    for (std::uint64_t seed = 1; seed <= 25; ++seed) {
      Stage s(pieces, seed);
      int ended = -1;
      s.wheel->SetSpinEndHandler([&](const wh::WheelPiece& p) { ended = p.index; });
      s.wheel->Spin();
      const int landing = s.wheel->LandingIndex();
      s.RunFor(2.5f);
      ASSERT_FALSE(s.wheel->IsSpinning());
      EXPECT_EQ(ended, landing);
      EXPECT_EQ(s.wheel->PieceUnderPointer(), landing);
      // Where inside the piece the pointer stands, as a fraction of its width.
      const float width = 360.0f / pieces;
      float at = std::fmod(-s.wheel->Angle(), 360.0f);
      if (at < 0) at += 360.0f;
      const float inside = at / width - landing;
      EXPECT_GE(inside, 0.2f - 1e-3f) << pieces << " pieces, seed " << seed;
      EXPECT_LE(inside, 0.8f + 1e-3f) << pieces << " pieces, seed " << seed;
      EXPECT_GE(s.wheel->Angle(), 360.0f * s.wheel->fullTurns);
    }
  }
}

TEST(SpinWheel, TurnsSlowFastSlowAndTicksOncePerBoundaryPassed) {
  Stage s(8, 4);
  int ticks = 0;
  s.wheel->onTick = [&] { ++ticks; };
  s.wheel->Spin();
  std::vector<float> steps;
  float last = s.wheel->Angle();
  for (int i = 0; i < 120; ++i) {
    s.w.Tick(kDt);
    steps.push_back(s.wheel->Angle() - last);
    last = s.wheel->Angle();
  }
  for (float d : steps) EXPECT_GE(d, 0.0f);
  // In-out: the middle frames turn far faster than the first and the last.
  EXPECT_GT(steps[60], 10.0f * steps[1]);
  EXPECT_GT(steps[60], 10.0f * steps[118]);
  EXPECT_EQ(ticks, static_cast<int>(std::floor(s.wheel->Angle() / 45.0f)));
  EXPECT_GE(ticks, 8 * s.wheel->fullTurns);
}

TEST(SpinWheel, ASpinWhileSpinningIsIgnoredAndTheEndHandlerRunsOnce) {
  Stage s(6, 9);
  int calls = 0;
  s.wheel->SetSpinEndHandler([&](const wh::WheelPiece&) { ++calls; });
  s.wheel->Spin();
  const int landing = s.wheel->LandingIndex();
  s.RunFor(1.0f);
  const float midway = s.wheel->Angle();
  s.wheel->Spin();  // ignored: neither a new landing piece nor a restart of the turn
  EXPECT_EQ(s.wheel->LandingIndex(), landing);
  s.w.Tick(kDt);
  EXPECT_GT(s.wheel->Angle(), midway);
  s.RunFor(1.5f);
  EXPECT_EQ(calls, 1);

  // The handler was forgotten: a second spin without setting it again calls nobody.
  s.wheel->Spin();
  EXPECT_TRUE(s.wheel->IsSpinning());
  s.RunFor(2.5f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(s.wheel->PieceUnderPointer(), s.wheel->LandingIndex());
}

}  // namespace
