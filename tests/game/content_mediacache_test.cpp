// The sounds and sprites kept in the data folder between runs: what comes back from the cache is
// exactly what the recipes make, and a cache file that is damaged, cut, foreign or a link is
// never used: the media are made afresh (and the file written over where that is allowed).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/system/ByteWriter.h"
#include "engine/system/CacheFile.h"
#include "game/content/MediaCache.h"
#include "game/content/SoundBank.h"

#include "support/Files.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using Outcome = MediaCache::Outcome;
using testfiles::ReadBytes;
using testfiles::WriteBytes;

namespace {

void ExpectSameClip(const wh::AudioClip& a, const wh::AudioClip& b) {
  EXPECT_EQ(a.name, b.name);
  EXPECT_EQ(a.tag, b.tag);
  EXPECT_EQ(a.channels, b.channels);
  EXPECT_TRUE(a.samples == b.samples) << a.name << ": the samples differ";
}

void ExpectSameClips(const GameClips& a, const GameClips& b) {
  ASSERT_EQ(a.effects.size(), b.effects.size());
  for (std::size_t i = 0; i < a.effects.size(); ++i) ExpectSameClip(*a.effects[i], *b.effects[i]);
  ExpectSameClip(*a.music, *b.music);
}

void ExpectSameSprites(const kit::Sprites& a, const kit::Sprites& b) {
  const std::shared_ptr<const wh::Sprite> kit::Sprites::*fields[] = {
      &kit::Sprites::panel,  &kit::Sprites::bar,     &kit::Sprites::chip,         &kit::Sprites::buttonGreen,
      &kit::Sprites::buttonOrange, &kit::Sprites::buttonBlue, &kit::Sprites::buttonPurple, &kit::Sprites::star,
      &kit::Sprites::coin,   &kit::Sprites::circle,  &kit::Sprites::ring,         &kit::Sprites::track,
      &kit::Sprites::fill,   &kit::Sprites::white,   &kit::Sprites::pencil,       &kit::Sprites::eraser,
      &kit::Sprites::clock,  &kit::Sprites::shuffle, &kit::Sprites::pause,        &kit::Sprites::help};
  for (auto f : fields) {
    const wh::Sprite& x = *(a.*f);
    const wh::Sprite& y = *(b.*f);
    SCOPED_TRACE(x.name);
    EXPECT_EQ(x.name, y.name);
    EXPECT_EQ(x.width, y.width);
    EXPECT_EQ(x.height, y.height);
    EXPECT_EQ(x.border, y.border);
    EXPECT_TRUE(x.rgba == y.rgba) << "the pixels differ";
  }
}

// Made once per test program: the synthesis is the slow part these tests are about.
const GameClips& FreshClips() {
  static const auto clips = MakeGameClips();
  return *clips;
}
const kit::Sprites& FreshSprites() {
  static const auto sprites = kit::MakeGameSprites();
  return *sprites;
}

TEST(MediaCache, CachedSoundsAreTheSynthesisedOnes) {
  TempDir dir;
  MediaCache cache(dir.path(), true);
  Outcome first{}, second{};
  auto made = cache.Clips(&first);
  auto read = cache.Clips(&second);
  EXPECT_EQ(first, Outcome::kMade);
  EXPECT_EQ(second, Outcome::kRead);
  ExpectSameClips(*made, FreshClips());
  ExpectSameClips(*read, FreshClips());
  EXPECT_EQ(read->effects.size(), static_cast<std::size_t>(kSoundEffectCount));
  EXPECT_EQ(testfiles::Mode(dir.path() / MediaCache::kClipsFile), 0600u);
}

TEST(MediaCache, CachedSpritesAreThePaintedOnes) {
  TempDir dir;
  MediaCache cache(dir.path(), true);
  Outcome first{}, second{};
  auto made = cache.Sprites(&first);
  auto read = cache.Sprites(&second);
  EXPECT_EQ(first, Outcome::kMade);
  EXPECT_EQ(second, Outcome::kRead);
  ExpectSameSprites(*made, FreshSprites());
  ExpectSameSprites(*read, FreshSprites());
}

// Each damage is done to a good cache file; the next start makes the sounds afresh, identical to
// the synthesised ones, writes a good file over the bad one, and the start after reads it.
TEST(MediaCache, ADamagedSoundCacheIsRebuilt) {
  struct Damage {
    const char* what;
    std::function<void(const fs::path&)> apply;
  };
  auto edit = [](std::function<void(std::string&)> change) {
    return [change](const fs::path& file) {
      std::string bytes = ReadBytes(file);
      change(bytes);
      WriteBytes(file, bytes);
    };
  };
  const std::vector<Damage> damages = {
      {"emptied", edit([](std::string& b) { b.clear(); })},
      {"cut in half", edit([](std::string& b) { b.resize(b.size() / 2); })},
      {"cut by one byte", edit([](std::string& b) { b.pop_back(); })},
      {"a sample flipped", edit([](std::string& b) { b[b.size() - 1000] ^= 0x40; })},
      {"a clip's name flipped", edit([](std::string& b) { b[wh::CacheFile::kHeaderSize + 8] ^= 0x20; })},
      {"the music's samples zeroed",
       edit([](std::string& b) { std::fill(b.end() - 4000, b.end(), '\0'); })},
      {"written by another build", edit([](std::string& b) { b[8] ^= 0x01; })},
      {"a text file", [](const fs::path& f) { WriteBytes(f, "hello\n"); }},
      {"the sprite cache in its place",
       [](const fs::path& f) {
         fs::remove(f);
         MediaCache(f.parent_path(), true).Sprites();
         fs::rename(f.parent_path() / MediaCache::kSpritesFile, f);
       }},
      // Whole and under the right key, but not a set of clips: a clip with three channels.
      {"a well-formed file with a wrong set",
       [](const fs::path& f) {
         wh::ByteWriter w;
         w.U32(kSoundEffectCount);
         w.Text("odd");
         w.I32(-1);
         w.I32(3);
         const std::vector<std::int16_t> s(9, 1);
         w.Array(std::span<const std::int16_t>(s));
         std::string why;
         ASSERT_TRUE(wh::CacheFile::Write(f, MediaCache::ClipsKey(), w.bytes(), &why)) << why;
       }},
      {"a well-formed file with clips left over",
       [](const fs::path& f) {
         std::vector<std::uint8_t> bytes = MediaCache::PackClips(FreshClips());
         bytes.push_back(0);
         std::string why;
         ASSERT_TRUE(wh::CacheFile::Write(f, MediaCache::ClipsKey(), bytes, &why)) << why;
       }},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    TempDir dir;
    const fs::path file = dir.path() / MediaCache::kClipsFile;
    MediaCache cache(dir.path(), true);
    cache.Clips();
    d.apply(file);
    Outcome outcome{};
    auto rebuilt = cache.Clips(&outcome);
    EXPECT_EQ(outcome, Outcome::kMade);
    ExpectSameClips(*rebuilt, FreshClips());
    auto again = cache.Clips(&outcome);
    EXPECT_EQ(outcome, Outcome::kRead);
    ExpectSameClips(*again, FreshClips());
  }
}

TEST(MediaCache, ADamagedSpriteCacheIsRebuilt) {
  const std::vector<std::pair<const char*, std::function<void(std::string&)>>> damages = {
      {"cut in half", [](std::string& b) { b.resize(b.size() / 2); }},
      {"a pixel flipped", [](std::string& b) { b[b.size() / 3] ^= 0x01; }},
      {"a text file", [](std::string& b) { b = "sprites"; }},
  };
  for (const auto& [what, apply] : damages) {
    SCOPED_TRACE(what);
    TempDir dir;
    const fs::path file = dir.path() / MediaCache::kSpritesFile;
    MediaCache cache(dir.path(), true);
    cache.Sprites();
    std::string bytes = ReadBytes(file);
    apply(bytes);
    WriteBytes(file, bytes);
    Outcome outcome{};
    ExpectSameSprites(*cache.Sprites(&outcome), FreshSprites());
    EXPECT_EQ(outcome, Outcome::kMade);
    cache.Sprites(&outcome);
    EXPECT_EQ(outcome, Outcome::kRead);
  }
}

// A sprite whose pixels do not fill its size would be read past its end when drawn.
TEST(MediaCache, SpritesThatDoNotAddUpAreRefused) {
  std::vector<std::uint8_t> good = MediaCache::PackSprites(FreshSprites());
  ASSERT_TRUE(MediaCache::UnpackSprites(good));
  // The first sprite's width sits after the count (4 bytes) and its name (4 + length).
  const std::size_t width = 4 + 4 + FreshSprites().panel->name.size();
  for (std::uint8_t value : {std::uint8_t{0}, std::uint8_t{0xff}}) {
    std::vector<std::uint8_t> bad = good;
    bad[width] = value;
    bad[width + 3] = value;
    EXPECT_FALSE(MediaCache::UnpackSprites(bad)) << "width byte " << int(value);
  }
  good.pop_back();
  EXPECT_FALSE(MediaCache::UnpackSprites(good));
}

TEST(MediaCache, ALinkInTheCachesPlaceIsNotFollowedNorReplaced) {
  TempDir dir;
  const fs::path elsewhere = dir.path() / "elsewhere";
  fs::create_directory(elsewhere);
  MediaCache(elsewhere, true).Clips();
  const fs::path target = elsewhere / MediaCache::kClipsFile;
  const std::string before = ReadBytes(target);
  fs::create_symlink(target, dir.path() / MediaCache::kClipsFile);
  Outcome outcome{};
  ExpectSameClips(*MediaCache(dir.path(), true).Clips(&outcome), FreshClips());
  EXPECT_EQ(outcome, Outcome::kMadeUnsaved);
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir.path() / MediaCache::kClipsFile)));
  EXPECT_EQ(ReadBytes(target), before);
}

TEST(MediaCache, AReadOnlyLookWritesNothing) {
  TempDir dir;
  Outcome outcome{};
  MediaCache look(dir.path(), false);
  ExpectSameClips(*look.Clips(&outcome), FreshClips());
  EXPECT_EQ(outcome, Outcome::kMadeUnsaved);
  look.Sprites(&outcome);
  EXPECT_EQ(outcome, Outcome::kMadeUnsaved);
  EXPECT_TRUE(fs::is_empty(dir.path()));
  // It still reads a cache the playing copy wrote.
  MediaCache(dir.path(), true).Clips();
  look.Clips(&outcome);
  EXPECT_EQ(outcome, Outcome::kRead);
}

TEST(MediaCache, TheKeysTellSoundsFromSprites) {
  EXPECT_NE(MediaCache::ClipsKey(), MediaCache::SpritesKey());
  EXPECT_NE(MediaCache::PicturesKey("a.cache", "8 px"), MediaCache::PicturesKey("a.cache", "9 px"));
  EXPECT_NE(MediaCache::PicturesKey("a.cache", "8 px"), MediaCache::PicturesKey("b.cache", "8 px"));
}

// Two small pictures with every byte different, painted on demand; `paints` counts the paintings.
MediaCache::PictureList PaintTwo(int* paints, int side) {
  ++*paints;
  MediaCache::PictureList out;
  for (int n = 0; n < 2; ++n) {
    auto s = std::make_shared<wh::Sprite>();
    s->name = "p" + std::to_string(n);
    s->width = side;
    s->height = side + n;
    s->border = {1.0f, 2.0f, 3.0f, float(n)};
    s->rgba.resize(static_cast<size_t>(s->width * s->height * 4));
    for (size_t i = 0; i < s->rgba.size(); ++i) s->rgba[i] = static_cast<std::uint8_t>(i * 7 + n);
    out.push_back(std::move(s));
  }
  return out;
}

void ExpectSamePictures(const MediaCache::PictureList& a, const MediaCache::PictureList& b) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i]->name, b[i]->name);
    EXPECT_EQ(a[i]->width, b[i]->width);
    EXPECT_EQ(a[i]->height, b[i]->height);
    EXPECT_EQ(a[i]->border, b[i]->border);
    EXPECT_TRUE(a[i]->rgba == b[i]->rgba);
  }
}

// Painted once, read back after; asked for other sizes, or after damage, painted again.
TEST(MediaCache, PicturesArePaintedOncePerWhatTheyAreFor) {
  TempDir dir;
  MediaCache cache(dir.path(), true);
  int paints = 0;
  int fresh = 0;
  Outcome outcome{};
  auto eight = [&] { return PaintTwo(&paints, 8); };
  ExpectSamePictures(cache.Pictures("p.cache", "8 px", eight, &outcome), PaintTwo(&fresh, 8));
  EXPECT_EQ(outcome, Outcome::kMade);
  ExpectSamePictures(cache.Pictures("p.cache", "8 px", eight, &outcome), PaintTwo(&fresh, 8));
  EXPECT_EQ(outcome, Outcome::kRead);
  EXPECT_EQ(paints, 1);
  auto nine = [&] { return PaintTwo(&paints, 9); };
  ExpectSamePictures(cache.Pictures("p.cache", "9 px", nine, &outcome), PaintTwo(&fresh, 9));
  EXPECT_EQ(outcome, Outcome::kMade) << "a file made for 8 px is not taken for 9 px";
  EXPECT_EQ(paints, 2);
  const fs::path file = dir.path() / "p.cache";
  for (auto damage : {std::function<void(std::string&)>([](std::string& b) { b.resize(b.size() - 9); }),
                      std::function<void(std::string&)>([](std::string& b) { b[b.size() / 2] ^= 0x04; })}) {
    std::string bytes = ReadBytes(file);
    damage(bytes);
    WriteBytes(file, bytes);
    ExpectSamePictures(cache.Pictures("p.cache", "9 px", nine, &outcome), PaintTwo(&fresh, 9));
    EXPECT_EQ(outcome, Outcome::kMade);
  }
  EXPECT_EQ(paints, 4);
}

// Pictures the file holds come without their pixels until the first of them is drawn; that one
// brings back the whole list's (from the file, or painted again when the file went bad), and a
// picture already uploaded is left without. With no file to come back to, the pixels stay.
TEST(MediaCache, PicturesOnDemandWaitInTheFileUntilOneIsDrawn) {
  const struct {
    const char* what;
    bool mayWrite;
    bool damageFirst;  // the file is damaged after the pictures were handed out
    int paintsAfterRefill;
  } cases[] = {
      {"kept in the file", true, false, 1},
      {"the file damaged meanwhile", true, true, 2},
      {"a read-only folder", false, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const MediaCache cache(dir.path(), c.mayWrite);
    int paints = 0, fresh = 0;
    Outcome outcome{};
    const MediaCache::PictureList got = cache.PicturesOnDemand(
        "p.cache", "8 px", [&] { return PaintTwo(&paints, 8); }, false, &outcome);
    EXPECT_EQ(outcome, c.mayWrite ? Outcome::kMade : Outcome::kMadeUnsaved);
    const MediaCache::PictureList painted = PaintTwo(&fresh, 8);
    ASSERT_EQ(got.size(), painted.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i]->width, painted[i]->width);
      EXPECT_EQ(got[i]->height, painted[i]->height);
      EXPECT_EQ(got[i]->border, painted[i]->border);
      EXPECT_FALSE(got[i]->mipmaps);
      EXPECT_EQ(got[i]->rgba.empty(), c.mayWrite) << "pixels held only without a file";
      EXPECT_EQ(static_cast<bool>(got[i]->refill), c.mayWrite);
    }
    if (c.damageFirst) {
      std::string bytes = ReadBytes(dir.path() / "p.cache");
      bytes[bytes.size() / 2] ^= 0x10;
      WriteBytes(dir.path() / "p.cache", bytes);
    }
    if (got[1]->refill) {
      got[0]->gpuTexture = 7;  // as if a renderer had uploaded it and let the pixels go
      got[1]->refill(*got[1]);
      EXPECT_TRUE(got[0]->rgba.empty()) << "an uploaded picture is not filled again";
      got[0]->gpuTexture = 0;
      got[0]->refill(*got[0]);
    }
    EXPECT_EQ(paints, c.paintsAfterRefill);
    ExpectSamePictures(got, painted);
  }
}

// Whole and under the right key, but a count of pictures the bytes cannot hold.
TEST(MediaCache, APictureCountBeyondTheBytesIsRefused) {
  int paints = 0;
  std::vector<std::uint8_t> good = MediaCache::PackPictures(PaintTwo(&paints, 4));
  ASSERT_TRUE(MediaCache::UnpackPictures(good));
  for (std::uint8_t top : {std::uint8_t{3}, std::uint8_t{0xff}}) {
    std::vector<std::uint8_t> bad = good;
    bad[3] = top;  // the count's highest byte
    EXPECT_FALSE(MediaCache::UnpackPictures(bad));
  }
  std::vector<std::uint8_t> fewer = good;
  fewer[0] = 1;  // one picture said, two there
  EXPECT_FALSE(MediaCache::UnpackPictures(fewer));
}

}  // namespace
