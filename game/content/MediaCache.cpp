/*
 * Turns sounds, sprites and picture lists into bytes and back, and decides at each request whether
 * the cached bytes will do or the data must be made. Every request passes through ReadOrMake,
 * which tries the file under its key, then the unpacker, and only then makes the data and writes
 * it if allowed. Packers and unpackers share no description of the layout, so each pair must
 * handle the same fields in the same order. Results are not held in the cache object, so a second
 * request goes to the file again. PicturesOnDemand adds sprites that start without pixels and get
 * them back through a shared refill record.
 */
#include "game/content/MediaCache.h"

#include "engine/core/Log.h"
#include "engine/system/ByteReader.h"
#include "engine/system/ByteWriter.h"
#include "engine/system/CacheFile.h"
#include "game/content/RecipeHash.h"
#include "game/content/SoundBank.h"

namespace {

using SpriteField = std::shared_ptr<const wh::Sprite> kit::Sprites::*;
// Every sprite of the set, in the order they are packed.
constexpr SpriteField kSpriteFields[] = {
    &kit::Sprites::panel,       &kit::Sprites::bar,          &kit::Sprites::chip,
    &kit::Sprites::buttonGreen, &kit::Sprites::buttonOrange, &kit::Sprites::buttonBlue,
    &kit::Sprites::buttonPurple, &kit::Sprites::star,        &kit::Sprites::coin,
    &kit::Sprites::circle,      &kit::Sprites::ring,         &kit::Sprites::track,
    &kit::Sprites::fill,        &kit::Sprites::white,        &kit::Sprites::pencil,
    &kit::Sprites::eraser,      &kit::Sprites::clock,        &kit::Sprites::shuffle,
    &kit::Sprites::pause,       &kit::Sprites::help,         &kit::Sprites::wheelIcon,
};
// Compares sizes only, so it catches a missing entry but not one listed twice in place of another.
static_assert(sizeof(kit::Sprites) == std::size(kSpriteFields) * sizeof(std::shared_ptr<const wh::Sprite>),
              "a sprite added to kit::Sprites must be added to kSpriteFields");

// No sprite of ours is larger; a bigger one in a file is damage.
constexpr int kMaxSide = 8192;

// Bumped when the packing below changes in a way its hash cannot see (it sees this file).
constexpr const char* kPacking = "1";

// Each hash seeds the next, so a change in any part changes the final key. The leading `what`
// keeps two kinds of data apart even when they share a recipe hash.
std::uint64_t Key(const char* what, const char* recipe) {
  std::uint64_t h = wh::CacheFile::HashText(what);
  h = wh::CacheFile::HashText(recipe, h);
  h = wh::CacheFile::HashText(kPacking, h);
  // Another compiler may round the synthesiser's sums differently.
  return wh::CacheFile::HashText(__VERSION__, h);
}

// Only the name, size, border and pixels are stored. The mipmaps flag, texture and refill are not,
// so whoever unpacks a sprite has to set them again.
void PackSprite(wh::ByteWriter& w, const wh::Sprite& s) {
  w.Text(s.name);
  w.I32(s.width);
  w.I32(s.height);
  for (int i = 0; i < 4; ++i) w.F32(s.border[i]);
  w.Array(std::span<const std::uint8_t>(s.rgba));
}

std::shared_ptr<const wh::Sprite> UnpackSprite(wh::ByteReader& r) {
  auto s = std::make_shared<wh::Sprite>();
  s->name = r.Text();
  s->width = r.I32();
  s->height = r.I32();
  for (int i = 0; i < 4; ++i) s->border[i] = r.F32();
  s->rgba = r.Array<std::uint8_t>();
  // One check after all the reads covers a cut file as well as bad values. Pixels take 4 bytes
  // each, so a 2 by 3 sprite must bring exactly 24. The sides are tested for being positive before
  // the casts, which would turn a negative one into a huge size.
  if (!r.ok() || s->width <= 0 || s->height <= 0 || s->width > kMaxSide || s->height > kMaxSide ||
      s->rgba.size() != static_cast<std::size_t>(s->width) * static_cast<std::size_t>(s->height) * 4)
    return nullptr;
  return s;
}

void PackClip(wh::ByteWriter& w, const wh::AudioClip& clip) {
  w.Text(clip.name);
  w.I32(clip.tag);
  w.I32(clip.channels);
  w.Array(std::span<const std::int16_t>(clip.samples));
}

std::shared_ptr<const wh::AudioClip> UnpackClip(wh::ByteReader& r) {
  auto clip = std::make_shared<wh::AudioClip>();
  clip->name = r.Text();
  clip->tag = r.I32();
  clip->channels = r.I32();
  clip->samples = r.Array<std::int16_t>();
  if (!r.ok() || !clip->Valid()) return nullptr;
  return clip;
}

// Reads `file` through `unpack`, or makes the data with `make` and writes it for next time.
template <class T, class Unpack, class Make, class Pack>
std::shared_ptr<const T> ReadOrMake(const std::filesystem::path& file, bool mayWrite, std::uint64_t key,
                                    const char* what, Unpack unpack, Make make, Pack pack,
                                    MediaCache::Outcome* outcome) {
  std::string why;
  bool exists = false;
  // The file has to pass twice: Read checks it against the key, then `unpack` checks the contents.
  // A null from `unpack` falls through to making the data, just as a failed read does.
  if (auto bytes = wh::CacheFile::Read(file, key, &why, &exists)) {
    if (auto done = unpack(*bytes)) {
      if (outcome) *outcome = MediaCache::Outcome::kRead;
      return done;
    }
    why = "its contents are not a whole set";
  }
  if (exists) wh::Log(std::string("The cached ") + what + " in " + file.string() + " are not used (" + why +
                      "); they are made afresh");
  // `make` must not return null, since `pack` dereferences the result below.
  std::shared_ptr<const T> made = make();
  MediaCache::Outcome result = MediaCache::Outcome::kMadeUnsaved;
  if (mayWrite) {
    // A failed write costs only the saving: it is logged, the outcome stays kMadeUnsaved and the
    // caller still gets the data.
    if (wh::CacheFile::Write(file, key, pack(*made), &why))
      result = MediaCache::Outcome::kMade;
    else
      wh::Log(std::string("The ") + what + " cannot be cached in " + file.string() + ": " + why);
  }
  if (outcome) *outcome = result;
  return made;
}

}  // namespace

std::uint64_t MediaCache::ClipsKey() {
  return Key("sounds", kSoundRecipeHash);
}

std::uint64_t MediaCache::SpritesKey() {
  return Key("sprites", kSpriteRecipeHash);
}

std::vector<std::uint8_t> MediaCache::PackClips(const GameClips& clips) {
  wh::ByteWriter w;
  // The count covers the effects alone; the music follows them uncounted and must be present.
  w.U32(static_cast<std::uint32_t>(clips.effects.size()));
  for (const auto& clip : clips.effects) PackClip(w, *clip);
  PackClip(w, *clips.music);
  return std::move(w.bytes());
}

std::shared_ptr<const GameClips> MediaCache::UnpackClips(std::span<const std::uint8_t> bytes) {
  wh::ByteReader r(bytes);
  if (r.U32() != kSoundEffectCount) return nullptr;
  auto clips = std::make_shared<GameClips>();
  for (int i = 0; i < kSoundEffectCount; ++i) {
    auto clip = UnpackClip(r);
    if (!clip) return nullptr;
    clips->effects.push_back(std::move(clip));
  }
  clips->music = UnpackClip(r);
  // Bytes left over after the music mean a different layout, so they are refused too.
  if (!clips->music || !r.Done()) return nullptr;
  return clips;
}

std::vector<std::uint8_t> MediaCache::PackSprites(const kit::Sprites& sprites) {
  wh::ByteWriter w;
  w.U32(static_cast<std::uint32_t>(std::size(kSpriteFields)));
  // Each field is dereferenced, so the set must be complete before it is packed.
  for (SpriteField field : kSpriteFields) PackSprite(w, *(sprites.*field));
  return std::move(w.bytes());
}

std::shared_ptr<const kit::Sprites> MediaCache::UnpackSprites(std::span<const std::uint8_t> bytes) {
  wh::ByteReader r(bytes);
  if (r.U32() != std::size(kSpriteFields)) return nullptr;
  auto sprites = std::make_shared<kit::Sprites>();
  for (SpriteField field : kSpriteFields) {
    auto s = UnpackSprite(r);
    if (!s) return nullptr;
    (*sprites).*field = std::move(s);
  }
  if (!r.Done()) return nullptr;
  return sprites;
}

// The file name takes the place of `what`, so equal params in two files still give different keys.
std::uint64_t MediaCache::PicturesKey(const std::string& file, const std::string& params) {
  return wh::CacheFile::HashText(params, Key(file.c_str(), kSpriteRecipeHash));
}

std::vector<std::uint8_t> MediaCache::PackPictures(const PictureList& pictures) {
  wh::ByteWriter w;
  w.U32(static_cast<std::uint32_t>(pictures.size()));
  for (const auto& p : pictures) PackSprite(w, *p);
  return std::move(w.bytes());
}

std::shared_ptr<const MediaCache::PictureList> MediaCache::UnpackPictures(std::span<const std::uint8_t> bytes) {
  wh::ByteReader r(bytes);
  // With 280 bytes left, a count of 10 passes and 11 is refused before the loop starts. Dividing
  // avoids the wrap-round that multiplying a huge 32-bit count could bring. A count of 0 is
  // accepted and gives an empty list.
  const std::uint32_t count = r.U32();
  // Each picture takes at least its fixed fields: a count larger than the bytes can hold is damage.
  if (count > r.Left() / 28) return nullptr;
  auto pictures = std::make_shared<PictureList>();
  for (std::uint32_t i = 0; i < count; ++i) {
    auto s = UnpackSprite(r);
    if (!s) return nullptr;
    pictures->push_back(std::move(s));
  }
  if (!r.Done()) return nullptr;
  return pictures;
}

MediaCache::PictureList MediaCache::Pictures(const std::string& file, const std::string& params,
                                             const std::function<PictureList()>& paint, Outcome* outcome) const {
  // `paint` can be captured by reference because ReadOrMake calls it, if at all, before returning.
  auto made = ReadOrMake<PictureList>(
      dir_ / file, mayWrite_, PicturesKey(file, params), "pictures", &UnpackPictures,
      [&paint] { return std::make_shared<const PictureList>(paint()); }, &PackPictures, outcome);
  return *made;
}

namespace {
// The pictures of one file, handed out without pixels; whichever is drawn first brings them all back.
struct ParkedPictures {
  // A copy, so refilling still works after the MediaCache that handed out the pictures is gone.
  MediaCache cache;
  std::string file, params;
  std::function<MediaCache::PictureList()> paint;
  // Weak, because each sprite's refill owns this record: strong pointers here would form a cycle
  // and nothing would be freed. The order matches the painted list, as Refill pairs them by index.
  std::vector<std::weak_ptr<const wh::Sprite>> sprites;

  void Refill() const {
    // The file may have gone or been damaged meanwhile: then the pictures are painted again.
    const MediaCache::PictureList got = cache.Pictures(file, params, paint);
    for (std::size_t i = 0; i < sprites.size() && i < got.size(); ++i) {
      const auto s = sprites[i].lock();
      // Skips sprites already released, those that still have pixels and those already on the GPU,
      // so one call serves the whole list without redoing finished ones.
      if (!s || !s->rgba.empty() || s->gpuTexture != 0) continue;
      // A picture whose size no longer matches is left without pixels. The pixels are moved out of
      // `got`, so `paint` must return sprites that nobody else relies on.
      if (got[i]->width == s->width && got[i]->height == s->height) s->rgba = std::move(got[i]->rgba);
    }
  }
};
}  // namespace

MediaCache::PictureList MediaCache::PicturesOnDemand(const std::string& file, const std::string& params,
                                                     const std::function<PictureList()>& paint, bool mipmaps,
                                                     Outcome* outcome) const {
  Outcome got = Outcome::kMadeUnsaved;
  PictureList held = Pictures(file, params, paint, &got);
  if (outcome) *outcome = got;
  // `paint` is kept as long as any sprite with a refill lives, so whatever it captures must last
  // that long.
  auto parked = std::make_shared<ParkedPictures>(ParkedPictures{*this, file, params, paint, {}});
  PictureList out;
  for (const auto& p : held) {
    auto s = std::make_shared<wh::Sprite>();
    s->name = p->name;
    s->width = p->width;
    s->height = p->height;
    s->border = p->border;
    s->mipmaps = mipmaps;
    // Without a saved file the pixels move into the new sprite and no refill is set; otherwise the
    // sprite starts empty and the pixels in `held` are dropped on return.
    if (got == Outcome::kMadeUnsaved)
      s->rgba = std::move(p->rgba);
    else
      s->refill = [parked](const wh::Sprite&) { parked->Refill(); };
    // Must come before the push below, which moves `s` away and leaves it null.
    parked->sprites.push_back(s);
    out.push_back(std::move(s));
  }
  return out;
}

std::shared_ptr<const GameClips> MediaCache::Clips(Outcome* outcome) const {
  return ReadOrMake<GameClips>(dir_ / kClipsFile, mayWrite_, ClipsKey(), "sounds", &UnpackClips, &MakeGameClips,
                               &PackClips, outcome);
}

std::shared_ptr<const kit::Sprites> MediaCache::Sprites(Outcome* outcome) const {
  return ReadOrMake<kit::Sprites>(dir_ / kSpritesFile, mayWrite_, SpritesKey(), "sprites", &UnpackSprites,
                                  &kit::MakeGameSprites, &PackSprites, outcome);
}
