// The audio layer's record of tagged one-shots, which the automation reads with a cursor: what
// it keeps, what it leaves out, and that it stays bounded however long the run.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio/Synth.h"

namespace {

// These tests look at the tag and the order of plays, so the sound itself can be any short tone.
wh::AudioClip Clip(const char* name, int tag) {
  wh::AudioClip c = wh::synth::ToClip(name, wh::synth::Tone(wh::synth::Wave::Sine, 440, 0.05));
  c.tag = tag;
  return c;
}

struct Tap : ::testing::Test {
  // Members are initialised in the order they are declared: `backend` refers into `audio`, and
  // `source` is created through `backend`. Moving `audio` below them would use it before it
  // exists.
  wh::AudioSystem audio{std::make_unique<wh::SilentAudioBackend>()};
  wh::AudioBackend& backend = audio.backend();
  int source = backend.CreateSource();
  std::vector<int> Since(std::uint64_t since, std::uint64_t* next) {
    return audio.OneShotTagsSince(since, next);
  }
};

TEST_F(Tap, KeepsTaggedOneShotsInOrderAndNothingElse) {
  backend.PlayOneShot(source, Clip("pick", 7));
  backend.PlayLooping(source, Clip("music", 12));  // a loop is not an effect
  backend.PlayOneShot(source, Clip("untagged", -1));
  backend.SetVolume(source, 0.0f);  // muted effects were still played
  backend.PlayOneShot(source, Clip("merge", 6));
  backend.PlayOneShot(source, Clip("pick", 7));
  // Starts at a value that cannot be the answer, to prove that the call writes it. Five plays were
  // made, three of them tagged one-shots; the volume change is not a play.
  std::uint64_t next = 99;
  EXPECT_EQ(Since(0, &next), (std::vector<int>{7, 6, 7}));
  EXPECT_EQ(next, 5u) << "the cursor counts every play, so it moves past loops and untagged ones too";
}

TEST_F(Tap, TheCursorGivesOnlyWhatCameAfterIt) {
  backend.PlayOneShot(source, Clip("close", 1));
  std::uint64_t mark = 0;
  EXPECT_EQ(Since(0, &mark), (std::vector<int>{1}));
  std::uint64_t next = 0;
  EXPECT_TRUE(Since(mark, &next).empty()) << "nothing new yet";
  EXPECT_EQ(next, mark);
  backend.PlayOneShot(source, Clip("open", 2));
  backend.PlayOneShot(source, Clip("lose", 5));
  EXPECT_EQ(Since(mark, &next), (std::vector<int>{2, 5}));
  EXPECT_EQ(next, mark + 2);
  // The first argument is passed by value, so it is worked out before the call overwrites `next`.
  EXPECT_TRUE(Since(next + 10, &next).empty()) << "a cursor from the future reads nothing";
  EXPECT_EQ(next, mark + 2) << "and is told where the record really is";
}

TEST_F(Tap, StaysBoundedOverALongRun) {
  const std::size_t total = wh::AudioBackend::kMaxRecords + 100;
  // Tags repeat every 11 plays, which lets a tag reveal which play it came from. With 100 plays
  // too many, the first one kept is play 100 counted from 0, and its tag is 100 % 11 = 1.
  for (std::size_t i = 0; i < total; ++i) backend.PlayOneShot(source, Clip("n", static_cast<int>(i % 11)));
  std::uint64_t next = 0;
  const std::vector<int> kept = Since(0, &next);
  EXPECT_EQ(next, total);
  ASSERT_EQ(kept.size(), wh::AudioBackend::kMaxRecords) << "the oldest plays are dropped";
  EXPECT_EQ(kept.front(), static_cast<int>(100 % 11)) << "the oldest kept is play 100";
  EXPECT_EQ(kept.back(), static_cast<int>((total - 1) % 11));
  // A cursor still inside the kept range works as before the overflow: three plays back from the
  // end gives three tags.
  EXPECT_EQ(Since(total - 3, &next).size(), 3u) << "a reader that keeps up loses nothing";
}

}  // namespace
