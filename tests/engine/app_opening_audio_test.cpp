// The sound device opening on a worker while the game already plays: until it is there the game
// hears what a silent backend answers, and the device, once open, sounds what should be
// sounding by then.
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/OpeningAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"

namespace wh {
namespace {

AudioClip Clip(const std::string& name, int tag = -1) {
  AudioClip c;
  c.name = name;
  c.samples = {0, 100, -100, 0};
  c.tag = tag;
  return c;
}

// Music and effects as the sound service starts them: two sources, a volume, the music loop,
// a click, then the effects source stopped and a last click on the music source.
void StartLikeTheMenu(AudioBackend& b) {
  const int music = b.CreateSource();
  const int sound = b.CreateSource();
  b.SetVolume(music, 0.5f);
  b.PlayLooping(music, Clip("music"));
  b.PlayOneShot(sound, Clip("click", 3), 0.8f);
  b.PlayOneShot(sound, Clip("pop", 4));
  b.Stop(sound);
  b.PlayOneShot(music, Clip("chime", 5), 2.0f);
  b.SetVolume(7, 1.0f);  // an unknown source is refused alike
}

struct Opening : ::testing::Test {
  // The backend waits for a device still opening when it goes: a test that leaves it opening
  // lets the opening fail at the end.
  ~Opening() override {
    if (!opened) device.set_value(nullptr);
  }
  void Open(std::unique_ptr<AudioBackend> made) {
    opened = true;
    device.set_value(std::move(made));
  }
  std::promise<std::unique_ptr<AudioBackend>> device;
  bool opened = false;
  OpeningAudioBackend backend{device.get_future()};
};

TEST_F(Opening, BeforeTheDeviceOpensItAnswersAndRecordsAsTheSilentBackend) {
  SilentAudioBackend silent;
  StartLikeTheMenu(silent);
  StartLikeTheMenu(backend);
  EXPECT_FALSE(backend.Poll());
  EXPECT_EQ(backend.device(), nullptr);
  ASSERT_EQ(backend.Plays().size(), silent.Plays().size());
  for (std::size_t i = 0; i < silent.Plays().size(); ++i) {
    const PlayRecord &a = backend.Plays()[i], &b = silent.Plays()[i];
    EXPECT_EQ(a.sequence, b.sequence);
    EXPECT_EQ(a.source, b.source);
    EXPECT_EQ(a.clip, b.clip);
    EXPECT_EQ(a.tag, b.tag);
    EXPECT_FLOAT_EQ(a.volume, b.volume) << a.clip;
    EXPECT_EQ(a.looping, b.looping);
  }
  for (int s : {0, 1, 2}) {
    EXPECT_FLOAT_EQ(backend.Volume(s), silent.Volume(s)) << s;
    EXPECT_EQ(backend.LoopingClip(s), silent.LoopingClip(s)) << s;
  }
}

TEST_F(Opening, TheOpenedDeviceGetsTheSourcesTheLoopAndTheOneShotsStillWanted) {
  StartLikeTheMenu(backend);
  auto made = std::make_unique<SilentAudioBackend>();
  SilentAudioBackend* opened = made.get();
  Open(std::move(made));
  ASSERT_TRUE(backend.Poll());
  ASSERT_EQ(backend.device(), opened);
  EXPECT_FLOAT_EQ(opened->Volume(0), 0.5f);
  EXPECT_FLOAT_EQ(opened->Volume(1), 1.0f);
  EXPECT_EQ(opened->LoopingClip(0), "music");
  // The effects source was stopped before the device opened: its one-shots are not played late.
  std::vector<std::string> played;
  for (const PlayRecord& p : opened->Plays()) played.push_back(p.clip + (p.looping ? " loop" : ""));
  EXPECT_EQ(played, (std::vector<std::string>{"music loop", "chime"}));
  // From now on everything reaches the device as well.
  const int later = backend.CreateSource();
  backend.SetVolume(later, 0.25f);
  backend.PlayOneShot(later, Clip("tap", 1));
  backend.Stop(0);
  EXPECT_FLOAT_EQ(opened->Volume(later), 0.25f);
  EXPECT_EQ(opened->Plays().back().clip, "tap");
  EXPECT_EQ(opened->LoopingClip(0), "");
  EXPECT_EQ(backend.Plays().back().clip, "tap") << "the game's record of plays goes on";
}

TEST_F(Opening, ADeviceThatCannotOpenLeavesTheGameSilentButCounted) {
  StartLikeTheMenu(backend);
  Open(nullptr);
  EXPECT_TRUE(backend.Poll());
  EXPECT_EQ(backend.device(), nullptr);
  const std::size_t before = backend.Plays().size();
  backend.PlayOneShot(0, Clip("tap", 1));
  EXPECT_EQ(backend.Plays().size(), before + 1);
  EXPECT_EQ(backend.LoopingClip(0), "music");
}

// A clip the game shares cannot change under the backend, so it waits for the device as it is
// (the music loop is the largest sound), and is let go once the device has it.
TEST_F(Opening, ASharedLoopWaitsForTheDeviceWithoutACopy) {
  const int s = backend.CreateSource();
  auto music = std::make_shared<const AudioClip>(Clip("music", 12));
  backend.PlayLooping(s, music);
  EXPECT_EQ(music.use_count(), 2) << "held as it is";
  EXPECT_EQ(backend.LoopingClip(s), "music");
  ASSERT_FALSE(backend.Plays().empty());
  EXPECT_TRUE(backend.Plays().back().looping);
  EXPECT_EQ(backend.Plays().back().tag, 12);
  auto made = std::make_unique<SilentAudioBackend>();
  SilentAudioBackend* opened = made.get();
  Open(std::move(made));
  ASSERT_TRUE(backend.Poll());
  EXPECT_EQ(opened->LoopingClip(0), "music");
  EXPECT_EQ(music.use_count(), 1) << "the silent device keeps nothing, and the wait is over";
}

TEST_F(Opening, TheClipsWaitingForTheDeviceAreItsOwnCopies) {
  // The game may let go of a clip before the device opens (a scene change).
  {
    const int s = backend.CreateSource();
    AudioClip gone = Clip("music");
    backend.PlayLooping(s, gone);
    gone.samples.assign(4, 9999);
    gone.name = "overwritten";
  }
  auto made = std::make_unique<SilentAudioBackend>();
  SilentAudioBackend* opened = made.get();
  Open(std::move(made));
  ASSERT_TRUE(backend.Poll());
  EXPECT_EQ(opened->LoopingClip(0), "music");
}

}  // namespace
}  // namespace wh
