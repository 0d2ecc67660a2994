// The game's synthesised sounds and painted sprites, kept between runs in the data folder: made
// once, then read back while the cache holds what this build would make. A cache file carries a
// hash of the code that makes its contents (the recipes, the synthesiser, the painters and this
// packing), so an edit to any of them makes the next start build it again. A damaged, cut or
// foreign file is never trusted: it is made afresh and written over.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/content/GameClips.h"
#include "game/content/GameSprites.h"

class MediaCache {
 public:
  enum class Outcome {
    kRead,         // the cache held them
    kMade,         // made, and the cache written
    kMadeUnsaved,  // made; the cache is not written (read-only run, or the folder refused it)
  };
  static constexpr const char* kClipsFile = "sounds.cache";
  static constexpr const char* kSpritesFile = "sprites.cache";

  // `dir` is the data folder; with `mayWrite` false (a look at another copy's save) nothing in
  // it is created or changed.
  MediaCache(std::filesystem::path dir, bool mayWrite) : dir_(std::move(dir)), mayWrite_(mayWrite) {}

  std::shared_ptr<const GameClips> Clips(Outcome* outcome = nullptr) const;
  std::shared_ptr<const kit::Sprites> Sprites(Outcome* outcome = nullptr) const;

  // Any other list of painted pictures (the leaves frames, the wheel's face), kept in `file` of
  // the data folder: `params` names what `paint` is asked for (sizes, counts, seeds), so a file
  // made for others is not used. Thread-safe: it may run on a worker while the game starts.
  using PictureList = std::vector<std::shared_ptr<const wh::Sprite>>;
  PictureList Pictures(const std::string& file, const std::string& params, const std::function<PictureList()>& paint,
                       Outcome* outcome = nullptr) const;
  // The same pictures handed out without their pixels when the file holds them: the first one
  // drawn fetches the whole list's from the file again (they are shown together), and a window's
  // renderer lets each go once uploaded. So pictures that wait long to be shown, or are never
  // shown, hold no memory meanwhile. Without a file to come back to (a read-only run, a folder
  // that refused it) the pixels are kept. `mipmaps` is the sprites' own flag.
  PictureList PicturesOnDemand(const std::string& file, const std::string& params,
                               const std::function<PictureList()>& paint, bool mipmaps,
                               Outcome* outcome = nullptr) const;
  static std::uint64_t PicturesKey(const std::string& file, const std::string& params);
  static std::vector<std::uint8_t> PackPictures(const PictureList& pictures);
  static std::shared_ptr<const PictureList> UnpackPictures(std::span<const std::uint8_t> bytes);

  // The keys the files are checked against: recipe hash, packing and compiler.
  static std::uint64_t ClipsKey();
  static std::uint64_t SpritesKey();

  // The packings, public for the tests: Unpack* refuse (nullopt) anything Pack* would not make.
  static std::vector<std::uint8_t> PackClips(const GameClips& clips);
  static std::shared_ptr<const GameClips> UnpackClips(std::span<const std::uint8_t> bytes);
  static std::vector<std::uint8_t> PackSprites(const kit::Sprites& sprites);
  static std::shared_ptr<const kit::Sprites> UnpackSprites(std::span<const std::uint8_t> bytes);

 private:
  std::filesystem::path dir_;
  bool mayWrite_;
};
