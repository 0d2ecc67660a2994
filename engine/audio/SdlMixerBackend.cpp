/*
 * Plays clips through SDL_mixer while keeping its own table of which source uses each mixing
 * channel. A play is checked and recorded first; then its clip becomes a cached chunk, a channel
 * is chosen and Start sets the channel going. voices_ is indexed by mixer channel number, so it
 * has to grow together with Mix_AllocateChannels. Chunks stay cached until the destructor, because
 * a channel may still be reading them.
 */
#include "engine/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"

namespace wh {
namespace {

// SDL_mixer has one device per process; this guards against a second backend closing it
// under the first.
bool deviceHeld = false;

std::string SdlError() {
  const char* e = SDL_GetError();
  return e && *e ? e : "no reason given";
}

// Maps 0..1 to 0..MIX_MAX_VOLUME (128), rounded to the nearest step: 0.3 gives 38.4, so 38.
int MixerVolume(float volume) {
  return static_cast<int>(std::lround(AudioBackend::ClampVolume(volume) * MIX_MAX_VOLUME));
}

// Identifies a clip by what it sounds like, not by where it lives, so a clip that is copied or
// rebuilt reuses its converted chunk and a freed clip's address can never alias another.
std::uint64_t ContentKey(const AudioClip& clip) {
  // The channel and sample counts seed the hash, so the same samples as mono and as stereo get
  // different keys.
  std::uint64_t h = 0xcbf29ce484222325ull ^ (static_cast<std::uint64_t>(clip.channels) << 56) ^
                    static_cast<std::uint64_t>(clip.samples.size());
  const auto* bytes = reinterpret_cast<const unsigned char*>(clip.samples.data());
  const std::size_t size = clip.samples.size() * sizeof(std::int16_t);
  std::size_t i = 0;
  // Takes eight bytes at a time, copied out to avoid an unaligned read; the loop after it takes
  // the rest. Five samples are 10 bytes: one word, then two single bytes.
  for (; i + 8 <= size; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, bytes + i, 8);
    h = (h ^ w) * 0x9E3779B97F4A7C15ull;
    h ^= h >> 29;
  }
  for (; i < size; ++i) h = (h ^ bytes[i]) * 0x100000001b3ull;
  return h;
}

}  // namespace

struct SdlMixerBackend::Chunk {
  std::vector<Uint8> bytes;  // owned here: QuickLoad chunks point into it, or into `clip`
  std::shared_ptr<const AudioClip> clip;
  Mix_Chunk* chunk = nullptr;
  // For a QuickLoad chunk this frees the mixer's header but not the samples. Those go with `bytes`
  // or `clip`, which are destroyed after this body has run.
  ~Chunk() {
    if (chunk) Mix_FreeChunk(chunk);
  }
};

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Create(int oneShotChannels) {
  if (deviceHeld) {
    Log("audio: the sound device is already held by another backend; use that one");
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log("audio: cannot start SDL audio (" + SdlError() + "); the game runs without sound");
    return nullptr;
  }
  // 512 frames keep the delay between a tap and its click near 12 ms.
  if (Mix_OpenAudio(AudioClip::kSampleRate, MIX_DEFAULT_FORMAT, 2, 512) != 0) {
    Log("audio: cannot open the sound device (" + SdlError() + "); the game runs without sound");
    // Pairs with the SDL_InitSubSystem above, which SDL counts.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // The device may have opened with other settings than those asked for. ChunkFor converts clips
  // to the values read here.
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  // The default of 32 gives 34 channels: 0 and 1 for loops, 2 to 33 for one-shots. A request of
  // zero or less still gets one.
  const int total = kLoopChannels + std::max(1, oneShotChannels);
  Mix_AllocateChannels(total);
  Mix_ReserveChannels(kLoopChannels);
  deviceHeld = true;
  const char* driver = SDL_GetCurrentAudioDriver();
  Log("audio: device open (driver " + std::string(driver ? driver : "?") + ", " + std::to_string(frequency) +
      " Hz, " + std::to_string(channels) + " channels, " + std::to_string(total) + " mixing channels)");
  return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend(total, frequency, format, channels));
}

SdlMixerBackend::SdlMixerBackend(int channels, int frequency, std::uint16_t format, int deviceChannels)
    : frequency_(frequency), format_(format), deviceChannels_(deviceChannels), voices_(channels) {}

SdlMixerBackend::~SdlMixerBackend() {
  Mix_HaltChannel(-1);
  chunks_.clear();  // after the halt: the mixer must not be reading a chunk we free
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  deviceHeld = false;
}

int SdlMixerBackend::CreateSource() {
  sources_.emplace_back();
  return static_cast<int>(sources_.size()) - 1;
}

bool SdlMixerBackend::Known(int source, const char* operation) const {
  return KnownSource(source, sources_.size(), operation);
}

void SdlMixerBackend::SetVolume(int source, float volume) {
  if (!Known(source, "SetVolume")) return;
  sources_[source].volume = ClampVolume(volume);
  for (int ch = 0; ch < static_cast<int>(voices_.size()); ++ch) {
    const Voice& v = voices_[ch];
    // A finished channel keeps its old source in voices_, hence the Mix_Playing test. The play's
    // own scale is applied again: a one-shot at 0.5 on a source now at 0.8 gets 0.4, mixer volume
    // 51.
    if (v.source == source && Mix_Playing(ch)) Mix_Volume(ch, MixerVolume(sources_[source].volume * v.scale));
  }
}

float SdlMixerBackend::Volume(int source) const {
  return source >= 0 && source < static_cast<int>(sources_.size()) ? sources_[source].volume : 0.0f;
}

// The returned chunk belongs to the cache. Null means the clip could not be used and the reason
// was logged; nothing is cached then, so the next play tries again.
Mix_Chunk* SdlMixerBackend::ChunkFor(const AudioClip& clip, std::shared_ptr<const AudioClip> shared) {
  if (!clip.Valid()) {
    Log("audio: clip '" + clip.name + "' has " + std::to_string(clip.channels) + " channels and " +
        std::to_string(clip.samples.size()) + " samples; only whole mono or stereo frames can play");
    return nullptr;
  }
  const std::uint64_t key = ContentKey(clip);
  if (auto it = chunks_.find(key); it != chunks_.end()) return it->second->chunk;

  SDL_AudioCVT cvt;
  // Negative is a failure, 0 means the samples already suit the device, and 1 means they need
  // converting.
  const int needed =
      SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels), AudioClip::kSampleRate,
                        format_, static_cast<Uint8>(deviceChannels_), frequency_);
  if (needed < 0) {
    Log("audio: cannot convert clip '" + clip.name + "' for the device (" + SdlError() + ")");
    return nullptr;
  }
  auto entry = std::make_unique<Chunk>();
  const std::size_t length = clip.samples.size() * sizeof(std::int16_t);
  const Uint8* samples = nullptr;
  std::size_t bytes = length;
  if (needed == 0 && shared && !clip.Empty()) {
    // The mixer only reads a chunk's samples; the const clip never changes while it is held.
    entry->clip = std::move(shared);
    samples = reinterpret_cast<const Uint8*>(entry->clip->samples.data());
  } else {
    // SDL converts in place, so the buffer needs room for the largest stage, len_mult times the
    // input. 1000 mono samples are 2000 bytes; with a len_mult of 2 the buffer is 4000.
    entry->bytes.resize(length * (needed > 0 ? std::max(1, cvt.len_mult) : 1));
    std::memcpy(entry->bytes.data(), clip.samples.data(), length);
    if (needed > 0) {
      cvt.buf = entry->bytes.data();
      cvt.len = static_cast<int>(length);
      if (SDL_ConvertAudio(&cvt) != 0) {
        Log("audio: cannot convert clip '" + clip.name + "' for the device (" + SdlError() + ")");
        return nullptr;
      }
      // The result can be shorter than the buffer; without this cut the leftover bytes would be
      // played too.
      entry->bytes.resize(static_cast<std::size_t>(cvt.len_cvt));
    }
    samples = entry->bytes.data();
    bytes = entry->bytes.size();
  }
  entry->chunk = Mix_QuickLoad_RAW(const_cast<Uint8*>(samples), static_cast<Uint32>(bytes));
  if (!entry->chunk) {
    Log("audio: cannot load clip '" + clip.name + "' into the mixer (" + SdlError() + ")");
    return nullptr;
  }
  // Read out first, as the move below leaves `entry` null.
  Mix_Chunk* chunk = entry->chunk;
  chunks_.emplace(key, std::move(entry));
  return chunk;
}

// Tries an idle channel, then a larger pool, then the oldest one-shot. Gives -1 when loops hold
// every channel past the reserved ones.
int SdlMixerBackend::FreeOneShotChannel() {
  const int count = static_cast<int>(voices_.size());
  for (int ch = kLoopChannels; ch < count; ++ch)
    if (!Mix_Playing(ch) && !voices_[ch].loop) return ch;
  if (count < kMaxChannels) {
    // From 34 the pool grows to 50, 66 and so on, with the last step cut to 128. The old count is
    // the index of the first new channel.
    const int grown = std::min(kMaxChannels, count + 16);
    Mix_AllocateChannels(grown);
    voices_.resize(grown);
    return count;
  }
  // Every channel busy: give up the one-shot that has sounded longest; it is the most faded.
  int oldest = -1;
  // `started` comes from a running counter, so the smallest value is the oldest play.
  for (int ch = kLoopChannels; ch < count; ++ch)
    if (!voices_[ch].loop && (oldest < 0 || voices_[ch].started < voices_[oldest].started)) oldest = ch;
  if (oldest >= 0) {
    if (!warnedSteal_) {
      Log("audio: all " + std::to_string(count) + " mixing channels busy; cutting the oldest sound short");
      warnedSteal_ = true;
    }
    Mix_HaltChannel(oldest);
  }
  return oldest;
}

// A reserved channel is free when no source names it as its loopChannel. A loop that spills over
// to the effects channels is kept from being cut short by its voice's loop flag.
int SdlMixerBackend::FreeLoopChannel() {
  for (int ch = 0; ch < kLoopChannels; ++ch) {
    bool taken = false;
    for (const Source& s : sources_) taken = taken || s.loopChannel == ch;
    if (!taken) return ch;
  }
  Log("audio: more than " + std::to_string(kLoopChannels) +
      " looping sources; this loop shares the effects channels");
  return FreeOneShotChannel();
}

void SdlMixerBackend::Start(int channel, int source, Mix_Chunk* chunk, float scale, bool loop) {
  voices_[channel] = Voice{source, scale, loop, starts_++};
  // Volume first: the channel must not sound for a moment at its previous user's level.
  Mix_Volume(channel, MixerVolume(sources_[source].volume * scale));
  // Here -1 repeats until halted and 0 plays once. If the start fails the voice is reset, so the
  // channel no longer counts as the source's.
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
    Log("audio: cannot start a sound on channel " + std::to_string(channel) + " (" + SdlError() + ")");
    voices_[channel] = Voice{};
  }
}

void SdlMixerBackend::PlayOneShot(int source, const AudioClip& clip, float volumeScale) {
  if (!Known(source, "PlayOneShot")) return;
  const float scale = ClampVolume(volumeScale);
  // Recorded before the clip is examined, so empty and unplayable clips appear in the record too.
  Record(source, clip, sources_[source].volume * scale, false);
  if (clip.Empty()) return;
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return;
  const int channel = FreeOneShotChannel();
  if (channel >= 0) Start(channel, source, chunk, scale, false);
}

void SdlMixerBackend::PlayLooping(int source, const AudioClip& clip) {
  Loop(source, clip, nullptr);
}

void SdlMixerBackend::PlayLooping(int source, std::shared_ptr<const AudioClip> clip) {
  if (!clip) return Loop(source, AudioClip{}, nullptr);
  // Bound before the pointer is moved from; the clip itself stays where it is.
  const AudioClip& c = *clip;
  Loop(source, c, std::move(clip));
}

// The old loop ends before the new clip is looked at, so an empty clip stops the loop and leaves
// the source's one-shots sounding.
void SdlMixerBackend::Loop(int source, const AudioClip& clip, std::shared_ptr<const AudioClip> shared) {
  if (!Known(source, "PlayLooping")) return;
  Record(source, clip, sources_[source].volume, true);
  Source& s = sources_[source];
  if (s.loopChannel >= 0) {
    Mix_HaltChannel(s.loopChannel);
    voices_[s.loopChannel] = Voice{};
    // Cleared before FreeLoopChannel runs, so the source can get the same channel back.
    s.loopChannel = -1;
  }
  s.loop = clip.name;
  if (clip.Empty()) return;
  Mix_Chunk* chunk = ChunkFor(clip, std::move(shared));
  if (!chunk) return;
  const int channel = FreeLoopChannel();
  if (channel < 0) return;
  s.loopChannel = channel;
  Start(channel, source, chunk, 1.0f, true);
}

void SdlMixerBackend::Stop(int source) {
  if (!Known(source, "Stop")) return;
  for (int ch = 0; ch < static_cast<int>(voices_.size()); ++ch) {
    // Matching on the voice finds one-shots as well as the loop.
    if (voices_[ch].source != source) continue;
    Mix_HaltChannel(ch);
    voices_[ch] = Voice{};
  }
  sources_[source].loopChannel = -1;
  sources_[source].loop.clear();
}

std::string SdlMixerBackend::LoopingClip(int source) const {
  return source >= 0 && source < static_cast<int>(sources_.size()) ? sources_[source].loop : std::string();
}

std::size_t SdlMixerBackend::CachedBytes() const {
  std::size_t bytes = 0;
  for (const auto& [key, entry] : chunks_) bytes += entry->bytes.size();
  return bytes;
}

int SdlMixerBackend::PlayingChannels() const {
  // Channel -1 asks for the number of channels playing.
  return Mix_Playing(-1);
}

std::vector<int> SdlMixerBackend::MixerVolumes(int source) const {
  std::vector<int> out;
  // A volume of -1 reads the level without changing it.
  for (int ch = 0; ch < static_cast<int>(voices_.size()); ++ch)
    if (voices_[ch].source == source && Mix_Playing(ch)) out.push_back(Mix_Volume(ch, -1));
  return out;
}

}  // namespace wh
