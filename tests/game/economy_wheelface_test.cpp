// The wheel's face: painted once per size and piece count and shared by every scene's wheel,
// whether it was asked for in place, painted ahead on its own thread, or read back from the
// data folder's cache; always the picture the painter makes.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/content/MediaCache.h"
#include "game/economy/WheelFace.h"

#include "support/TempDir.h"

namespace {

void ExpectFace(const wh::Sprite& s, int size, int pieces) {
  const wh::Image painted = PaintWheelFace(size, pieces);
  // A face kept in the cache comes without its pixels; they are fetched as a renderer would.
  if (s.rgba.empty() && s.refill) s.refill(s);
  EXPECT_EQ(s.width, painted.width);
  EXPECT_EQ(s.height, painted.height);
  EXPECT_TRUE(s.rgba == painted.rgba);
}

TEST(WheelFace, OneFacePerSizeAndPieceCountSharedByEveryCaller) {
  const auto a = WheelFaceSprite(64, 6);
  EXPECT_EQ(WheelFaceSprite(64, 6), a);
  ExpectFace(*a, 64, 6);
  const auto b = WheelFaceSprite(64, 7);
  EXPECT_NE(b, a);
  ExpectFace(*b, 64, 7);
  ExpectFace(*WheelFaceSprite(65, 6), 65, 6);
}

TEST(WheelFace, PaintedAheadOrReadBackItIsThePaintedOne) {
  TempDir dir;
  StartPaintingWheelFace(80, 8);
  const auto ahead = WheelFaceSprite(80, 8);
  ExpectFace(*ahead, 80, 8);
  StartPaintingWheelFace(80, 8);  // already there: the same face
  EXPECT_EQ(WheelFaceSprite(80, 8), ahead);

  const MediaCache cache(dir.path(), true);
  StartPaintingWheelFace(96, 5, &cache);
  ExpectFace(*WheelFaceSprite(96, 5), 96, 5);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "wheel.cache"));
  // A later process reads it back.
  MediaCache::Outcome outcome{};
  const auto list = cache.Pictures("wheel.cache", "96 px, 5 pieces", [] { return MediaCache::PictureList{}; }, &outcome);
  EXPECT_EQ(outcome, MediaCache::Outcome::kRead);
  ASSERT_EQ(list.size(), 1u);
  ExpectFace(*list.front(), 96, 5);
}

}  // namespace
