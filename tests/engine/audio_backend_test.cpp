// The rules every backend keeps, run against the silent one and the real mixer (on SDL's dummy
// driver, so it needs no sound card).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>

#include "engine/audio/SdlMixerBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

namespace {

// Runs one set of tests against each audio backend through the shared interface, so that the game
// hears the same answers from both. A factory is the test parameter; the fixture calls it to make
// a fresh backend for each test, which then creates sources, plays clips and compares the volumes,
// loop names and play records read back. Log lines count as results too, since misuse of a source
// is reported there.
struct Factory {
  const char* name;
  std::function<std::unique_ptr<wh::AudioBackend>()> make;
};

std::unique_ptr<wh::AudioBackend> MakeSdl() {
  // Set before Create, because SDL looks at this variable when it opens the audio device; the
  // final 1 replaces a value already in the environment.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  return wh::SdlMixerBackend::Create();
}

class Backend : public testing::TestWithParam<Factory> {
 protected:
  void SetUp() override {
    wh::SetLogToStderr(false);
    backend = GetParam().make();
    ASSERT_NE(backend, nullptr) << "the backend must open under SDL_AUDIODRIVER=dummy";
  }
  // GoogleTest calls this even when the ASSERT in SetUp fails, so the log returns to stderr in
  // either case.
  void TearDown() override { wh::SetLogToStderr(true); }

  static wh::AudioClip Clip(const char* name, double seconds = 0.2) {
    return wh::synth::ToClip(name, wh::synth::Tone(wh::synth::Wave::Sine, 440, seconds));
  }
  // Freed with the fixture, before the next test makes its own. The real mixer needs this: a
  // second one is refused while the first holds the device.
  std::unique_ptr<wh::AudioBackend> backend;
};

TEST_P(Backend, VolumeIsClampedToZeroOne) {
  const int s = backend->CreateSource();
  EXPECT_FLOAT_EQ(backend->Volume(s), 1.0f) << "a new source is at full volume";
  struct Case {
    float set, expect;
  };
  // NaN needs care of its own: it compares false with both bounds, so a plain std::clamp would
  // hand it back unchanged. Here it must become 0, while the infinities go to the nearest bound.
  for (const Case& c : {Case{0.0f, 0.0f}, Case{0.25f, 0.25f}, Case{1.0f, 1.0f}, Case{-0.3f, 0.0f},
                        Case{1.7f, 1.0f}, Case{std::numeric_limits<float>::infinity(), 1.0f},
                        Case{-std::numeric_limits<float>::infinity(), 0.0f},
                        Case{std::numeric_limits<float>::quiet_NaN(), 0.0f}}) {
    backend->SetVolume(s, c.set);
    EXPECT_FLOAT_EQ(backend->Volume(s), c.expect) << "set " << c.set;
  }
}

TEST_P(Backend, SourcesAreIndependent) {
  const int music = backend->CreateSource(), sound = backend->CreateSource();
  EXPECT_NE(music, sound);
  backend->SetVolume(music, 0.0f);
  EXPECT_FLOAT_EQ(backend->Volume(music), 0.0f);
  EXPECT_FLOAT_EQ(backend->Volume(sound), 1.0f);
}

TEST_P(Backend, RecordsEveryPlayInOrderWithItsEffectiveVolume) {
  const int music = backend->CreateSource(), sound = backend->CreateSource();
  backend->SetVolume(sound, 0.5f);
  backend->PlayLooping(music, Clip("theme", 1.0));
  backend->PlayOneShot(sound, Clip("a"));
  backend->PlayOneShot(sound, Clip("b"), 0.5f);
  backend->PlayOneShot(sound, Clip("c"), 3.0f);  // scales above 1 count as 1
  backend->SetVolume(sound, 0.0f);
  backend->PlayOneShot(sound, Clip("muted"));  // started, silent

  const auto& plays = backend->Plays();
  ASSERT_EQ(plays.size(), 5u);
  struct Expect {
    int source;
    const char* clip;
    float volume;
    bool looping;
  };
  // A recorded volume is the source's volume times the scale, capped at 1: "b" gives 0.5 * 0.5 =
  // 0.25 and "c" gives 0.5 * 1 = 0.5. It is fixed when the play starts, so muting the source later
  // leaves "a" at 0.5.
  const Expect expected[] = {{music, "theme", 1.0f, true},
                             {sound, "a", 0.5f, false},
                             {sound, "b", 0.25f, false},
                             {sound, "c", 0.5f, false},
                             {sound, "muted", 0.0f, false}};
  for (std::size_t i = 0; i < plays.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(plays[i].sequence, i);
    EXPECT_EQ(plays[i].source, expected[i].source);
    EXPECT_EQ(plays[i].clip, expected[i].clip);
    EXPECT_FLOAT_EQ(plays[i].volume, expected[i].volume);
    EXPECT_EQ(plays[i].looping, expected[i].looping);
  }
  EXPECT_EQ(backend->PlayCount(), 5u);
}

TEST_P(Backend, TwoEffectsInOneFrameAreBothPlayed) {
  const int sound = backend->CreateSource();
  backend->PlayOneShot(sound, Clip("combo1"));
  backend->PlayOneShot(sound, Clip("combo2"));
  ASSERT_EQ(backend->Plays().size(), 2u);
  EXPECT_EQ(backend->Plays()[0].clip, "combo1");
  EXPECT_EQ(backend->Plays()[1].clip, "combo2");
}

TEST_P(Backend, AnEmptyClipIsRecordedAndPlaysNothing) {
  const int sound = backend->CreateSource();
  wh::AudioClip none;
  none.name = "none";
  backend->PlayOneShot(sound, none);
  backend->PlayLooping(sound, none);
  ASSERT_EQ(backend->Plays().size(), 2u);
  EXPECT_EQ(backend->Plays()[0].clip, "none");
}

TEST_P(Backend, LoopIsReplacedAndStopped) {
  const int music = backend->CreateSource();
  EXPECT_EQ(backend->LoopingClip(music), "");
  backend->PlayLooping(music, Clip("first", 1.0));
  // No Stop in between: a source has one loop, and starting another takes its place.
  backend->PlayLooping(music, Clip("second", 1.0));
  EXPECT_EQ(backend->LoopingClip(music), "second");
  backend->Stop(music);
  EXPECT_EQ(backend->LoopingClip(music), "");
}

TEST_P(Backend, UnknownSourcesAreReportedAndIgnored) {
  const int s = backend->CreateSource();
  const std::size_t before = wh::LogLineCount();
  backend->SetVolume(s + 5, 0.5f);
  backend->PlayOneShot(-1, Clip("x"));
  backend->PlayLooping(s + 1, Clip("y"));
  backend->Stop(42);
  EXPECT_TRUE(backend->Plays().empty());
  // Asking for an unknown volume answers 0 without a log line; the four lines expected below
  // belong to the four calls above.
  EXPECT_FLOAT_EQ(backend->Volume(s + 5), 0.0f);
  const auto lines = wh::LogLines(before);
  ASSERT_EQ(lines.size(), 4u);
  for (const auto& line : lines) EXPECT_NE(line.find("unknown source"), std::string::npos) << line;
  EXPECT_NE(lines[1].find("PlayOneShot on unknown source -1"), std::string::npos) << lines[1];
}

TEST_P(Backend, KeepsTheMostRecentRecordsOnly) {
  const int s = backend->CreateSource();
  wh::AudioClip none;  // empty: cheap to "play" thousands of times on the real mixer
  // Sequences run from 0 to total - 1, and the ten oldest records, 0 to 9, are dropped. The first
  // one kept is therefore 10, and since each clip is named after its number, name and sequence
  // must agree. PlayCount still counts the dropped ones.
  const std::size_t total = wh::AudioBackend::kMaxRecords + 10;
  for (std::size_t i = 0; i < total; ++i) {
    none.name = std::to_string(i);
    backend->PlayOneShot(s, none);
  }
  ASSERT_EQ(backend->Plays().size(), wh::AudioBackend::kMaxRecords);
  EXPECT_EQ(backend->Plays().front().sequence, 10u);
  EXPECT_EQ(backend->Plays().front().clip, "10");
  EXPECT_EQ(backend->Plays().back().sequence, total - 1);
  EXPECT_EQ(backend->PlayCount(), total);
}

// The last lambda puts the factory's name into the test name, which GoogleTest requires to be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    All, Backend,
    testing::Values(Factory{"Silent", [] { return std::make_unique<wh::SilentAudioBackend>(); }},
                    Factory{"SdlMixer", MakeSdl}),
    [](const testing::TestParamInfo<Factory>& info) { return std::string(info.param.name); });

}  // namespace
