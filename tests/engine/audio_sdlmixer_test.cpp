// The real mixer on SDL's dummy driver: a device that consumes samples in real time without a
// sound card, so channel use, overlap and volumes can be checked as they happen.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/SdlMixerBackend.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

namespace {

using wh::SdlMixerBackend;

wh::AudioClip Tone(const char* name, double seconds, double hz = 440) {
  return wh::synth::ToClip(name, wh::synth::Tone(wh::synth::Wave::Sine, hz, seconds));
}

bool LogContains(std::size_t since, const std::string& text) {
  for (const auto& line : wh::LogLines(since))
    if (line.find(text) != std::string::npos) return true;
  return false;
}

// Polls until `done` holds or the time runs out; the dummy device runs on its own thread.
template <typename F>
bool Eventually(F done, double seconds = 3.0) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return done();
}

class SdlMixer : public testing::Test {
 protected:
  void SetUp() override {
    wh::SetLogToStderr(false);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    mixer = SdlMixerBackend::Create();
    ASSERT_NE(mixer, nullptr);
    music = mixer->CreateSource();
    sound = mixer->CreateSource();
  }
  void TearDown() override {
    mixer.reset();
    wh::SetLogToStderr(true);
  }
  std::unique_ptr<SdlMixerBackend> mixer;
  int music = -1, sound = -1;
};

TEST_F(SdlMixer, OverlappingOneShotsAllSound) {
  const wh::AudioClip a = Tone("a", 2.0), b = Tone("b", 2.0, 660);
  mixer->PlayOneShot(sound, a);
  mixer->PlayOneShot(sound, b);
  mixer->PlayOneShot(sound, a);  // the same clip twice at once is two voices
  EXPECT_EQ(mixer->PlayingChannels(), 3);
  EXPECT_EQ(mixer->MixerVolumes(sound).size(), 3u);
}

TEST_F(SdlMixer, MoreOneShotsThanChannelsGrowTheMixer) {
  const wh::AudioClip clip = Tone("long", 3.0);
  const int wanted = 50;  // more than the 32 effect channels it starts with
  for (int i = 0; i < wanted; ++i) mixer->PlayOneShot(sound, clip);
  EXPECT_EQ(mixer->PlayingChannels(), wanted);
  EXPECT_GE(mixer->AllocatedChannels(), wanted + SdlMixerBackend::kLoopChannels);
}

TEST_F(SdlMixer, WhenEveryChannelIsBusyTheOldestOneShotGivesWay) {
  const wh::AudioClip clip = Tone("long", 3.0);
  mixer->PlayLooping(music, Tone("theme", 1.0));
  const int effectChannels = SdlMixerBackend::kMaxChannels - SdlMixerBackend::kLoopChannels;
  const std::size_t before = wh::LogLineCount();
  for (int i = 0; i < effectChannels + 5; ++i) mixer->PlayOneShot(sound, clip);
  EXPECT_EQ(mixer->PlayingChannels(), effectChannels + 1);  // every effect channel and the music
  EXPECT_EQ(mixer->AllocatedChannels(), SdlMixerBackend::kMaxChannels);
  EXPECT_EQ(mixer->MixerVolumes(music).size(), 1u) << "the music is never taken for an effect";
  EXPECT_TRUE(LogContains(before, "mixing channels busy"));
}

TEST_F(SdlMixer, VolumeReachesSoundsAlreadyPlaying) {
  mixer->PlayLooping(music, Tone("theme", 1.0));
  mixer->PlayOneShot(sound, Tone("full", 2.0));
  mixer->PlayOneShot(sound, Tone("half", 2.0), 0.5f);
  EXPECT_EQ(mixer->MixerVolumes(sound), (std::vector<int>{128, 64}));

  mixer->SetVolume(sound, 0.5f);
  EXPECT_EQ(mixer->MixerVolumes(sound), (std::vector<int>{64, 32}));
  EXPECT_EQ(mixer->MixerVolumes(music), (std::vector<int>{128})) << "other sources keep theirs";

  mixer->SetVolume(music, 0.0f);
  EXPECT_EQ(mixer->MixerVolumes(music), (std::vector<int>{0})) << "muted music keeps its place in the loop";
  mixer->SetVolume(music, 1.0f);
  EXPECT_EQ(mixer->MixerVolumes(music), (std::vector<int>{128}));
}

TEST_F(SdlMixer, NewSoundsStartAtTheSourceVolume) {
  mixer->SetVolume(sound, 0.25f);
  mixer->PlayOneShot(sound, Tone("quiet", 2.0));
  EXPECT_EQ(mixer->MixerVolumes(sound), (std::vector<int>{32}));
}

TEST_F(SdlMixer, OneShotsEndAndLoopsKeepGoing) {
  mixer->PlayLooping(music, Tone("theme", 0.1));
  mixer->PlayOneShot(sound, Tone("blip", 0.1));
  EXPECT_EQ(mixer->PlayingChannels(), 2);
  EXPECT_TRUE(Eventually([&] { return mixer->MixerVolumes(sound).empty(); }))
      << "a finished one-shot frees its channel";
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // three times round the loop
  EXPECT_EQ(mixer->MixerVolumes(music).size(), 1u);
  mixer->Stop(music);
  EXPECT_EQ(mixer->PlayingChannels(), 0);
}

TEST_F(SdlMixer, StopSilencesOnlyItsSource) {
  mixer->PlayLooping(music, Tone("theme", 1.0));
  mixer->PlayOneShot(sound, Tone("a", 2.0));
  mixer->PlayOneShot(sound, Tone("b", 2.0));
  mixer->Stop(sound);
  EXPECT_TRUE(mixer->MixerVolumes(sound).empty());
  EXPECT_EQ(mixer->MixerVolumes(music).size(), 1u);
  EXPECT_EQ(mixer->LoopingClip(music), "theme");
}

TEST_F(SdlMixer, ClipsAreConvertedOncePerContent) {
  const wh::AudioClip a = Tone("a", 0.2), copy = a, other = Tone("a", 0.2, 880);
  mixer->PlayOneShot(sound, a);
  mixer->PlayOneShot(sound, a);
  mixer->PlayOneShot(sound, copy);
  EXPECT_EQ(mixer->CachedClips(), 1u);
  mixer->PlayOneShot(sound, other);  // same name, different sound: must not reuse
  EXPECT_EQ(mixer->CachedClips(), 2u);
  wh::AudioClip stereo = wh::synth::ToClip("st", wh::synth::Tone(wh::synth::Wave::Sine, 440, 0.2),
                                           wh::synth::Tone(wh::synth::Wave::Sine, 550, 0.2));
  mixer->PlayLooping(music, stereo);
  EXPECT_EQ(mixer->CachedClips(), 3u);
  EXPECT_EQ(mixer->PlayingChannels(), 5);
}

// The music loop is our largest sound, in the device's own format: a clip the game shares is
// played from its own samples, held by the mixer while it may sound and let go with the mixer.
// One handed in by reference may be freed by its owner at any time, so that one is copied.
TEST_F(SdlMixer, ASharedLoopPlaysFromTheClipItselfAndIsHeldWhileTheMixerLives) {
  auto stereo = [](const char* name, double seconds) {
    const auto left = wh::synth::Tone(wh::synth::Wave::Sine, 440, seconds);
    return wh::synth::ToClip(name, left, wh::synth::Tone(wh::synth::Wave::Sine, 550, seconds));
  };
  auto theme = std::make_shared<const wh::AudioClip>(stereo("theme", 1.0));
  const std::weak_ptr<const wh::AudioClip> watch = theme;
  mixer->PlayLooping(music, theme);
  EXPECT_EQ(mixer->LoopingClip(music), "theme");
  EXPECT_EQ(mixer->PlayingChannels(), 1);
  EXPECT_EQ(mixer->CachedClips(), 1u);
  EXPECT_EQ(mixer->CachedBytes(), 0u) << "the samples are not copied";
  theme.reset();
  EXPECT_FALSE(watch.expired()) << "the mixer still plays from it";
  const wh::AudioClip lent = stereo("lent", 0.5);
  mixer->PlayLooping(music, lent);
  EXPECT_EQ(mixer->LoopingClip(music), "lent");
  EXPECT_EQ(mixer->CachedBytes(), lent.samples.size() * sizeof(std::int16_t));
  mixer->PlayLooping(music, std::shared_ptr<const wh::AudioClip>());
  EXPECT_EQ(mixer->LoopingClip(music), "") << "a null clip loops nothing";
  EXPECT_EQ(mixer->PlayingChannels(), 0);
  mixer.reset();
  EXPECT_TRUE(watch.expired());
}

TEST_F(SdlMixer, AMalformedClipIsRefusedWithoutCrashing) {
  wh::AudioClip bad = Tone("odd", 0.1);
  bad.channels = 2;
  bad.samples.push_back(0);
  if (bad.samples.size() % 2 == 0) bad.samples.push_back(0);
  const std::size_t before = wh::LogLineCount();
  mixer->PlayOneShot(sound, bad);
  EXPECT_EQ(mixer->PlayingChannels(), 0);
  EXPECT_TRUE(LogContains(before, "'odd'"));
}

TEST_F(SdlMixer, OnlyOneBackendHoldsTheDevice) {
  const std::size_t before = wh::LogLineCount();
  EXPECT_EQ(SdlMixerBackend::Create(), nullptr);
  EXPECT_TRUE(LogContains(before, "already held"));
  // The refused second one must not have closed the first one's device.
  mixer->PlayOneShot(sound, Tone("still", 1.0));
  EXPECT_EQ(mixer->PlayingChannels(), 1);
}

TEST(SdlMixerOpen, ADeviceThatCannotOpenGivesNullAndSaysWhy) {
  wh::SetLogToStderr(false);
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  const std::size_t before = wh::LogLineCount();
  EXPECT_EQ(SdlMixerBackend::Create(), nullptr);
  EXPECT_TRUE(LogContains(before, "without sound"));
  // And the device is free again for the next attempt.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto again = SdlMixerBackend::Create();
  EXPECT_NE(again, nullptr);
  wh::SetLogToStderr(true);
}

}  // namespace
