// The sound service's effects as the audio layer records them: by effect number, muted or not,
// and nothing for a number without a clip.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/app/Host.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "game/state/SoundManager.h"
#include "support/TempDir.h"

namespace {

// Builds a SoundManager with one AudioSource on a child object and four short clips, numbered 0 to
// 3, for the tests to play by number. The tests don't listen to samples: they read back the tags
// the audio system recorded for its one-shots, and the log for numbers that have no clip. Stderr
// logging is a process-wide switch, turned off in SetUp and back on in TearDown.
struct Service : ::testing::Test {
  // Declared before `host`, so it is destroyed after it and the folder outlasts the Host using it.
  TempDir dir;
  wh::Host host{{.dataDir = dir.path(), .logToFile = false}};
  std::vector<std::shared_ptr<const wh::AudioClip>> clips;
  SoundManager* sm = nullptr;

  void SetUp() override {
    wh::SetLogToStderr(false);
    for (int i = 0; i < 4; ++i) {
      auto c = std::make_shared<wh::AudioClip>();
      c->name = "effect" + std::to_string(i);
      c->samples.assign(64, 100);
      clips.push_back(c);
    }
    wh::GameObject* root = host.world().CreateObject("SoundManager");
    auto* sound = host.world().CreateObject("Sound", root)->AddComponent<wh::AudioSource>();
    sm = root->AddComponent<SoundManager>();
    sm->sound = sound->ref<wh::AudioSource>();
    sm->audioClip = clips;
  }
  void TearDown() override { wh::SetLogToStderr(true); }
  std::vector<int> Played() {
    // Each call asks from 0 and drops `next`, so it returns the record from the start, not just
    // what is new.
    std::uint64_t next = 0;
    return host.audio().OneShotTagsSince(0, &next);
  }
};

TEST_F(Service, EffectsAreRecordedByTheirNumberAlsoWhenMuted) {
  sm->PlaySound(3);
  sm->OnOffSound(0.0f);
  sm->PlaySound(1);
  sm->PlaySound(3);
  sm->OpenKindButton();
  // The 3 comes from before muting, then 1 and 3 while muted; the closing 2 is the effect
  // OpenKindButton plays without being given a number.
  EXPECT_EQ(Played(), (std::vector<int>{3, 1, 3, 2}));
  EXPECT_EQ(host.audio().backend().Plays().back().volume, 0.0f) << "the last one was played muted";
  // A tag written into these clips would show up here, since the fixture and the manager hold the
  // same shared pointers.
  for (const auto& c : clips) EXPECT_EQ(c->tag, -1) << "the clips handed in are shared and stay as they were";
}

TEST_F(Service, ANumberWithoutAClipIsLoggedAndNotRecorded) {
  // Marks the log's length first, so the count of two below covers just these two calls and not
  // lines logged during setup.
  const std::size_t logMark = wh::LogLineCount();
  sm->PlaySound(9);
  sm->PlaySound(-1);
  EXPECT_TRUE(Played().empty());
  const auto lines = wh::LogLines(logMark);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Sound effect 9 has no clip");
  EXPECT_EQ(lines[1], "Sound effect -1 has no clip");
}

}  // namespace
