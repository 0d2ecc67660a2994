// The scenes draw and sound with the content they are handed: the one copy of the sprites and
// clips made for the run, through every load, and a content without them is refused up front.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/screens/GamePlayController.h"
#include "tests/game/match_fixture.h"

using namespace matchtest;

namespace {
// The sprite of the image on the HUD's coin chip.
const wh::Sprite* CoinChipIcon() {
  wh::GameObject* value = &GamePlayController::instance->TotalCoins->gameObject();
  wh::Transform* icon = value->transform().parent()->Find("Icon");
  auto* image = icon ? icon->gameObject().GetComponent<wh::UiImage>() : nullptr;
  return image ? image->sprite.get() : nullptr;
}
}  // namespace

TEST(SceneContent, TheMatchUsesTheContentsSpritesAndClipsAndAReloadKeepsThem) {
  Match m(MatchSetup{});
  m.Ready();
  const GameContent& media = Media();
  for (int load = 0; load < 2; ++load) {
    SCOPED_TRACE(load);
    EXPECT_EQ(m.gm().starIcon.get(), media.sprites->star.get());
    EXPECT_EQ(CoinChipIcon(), media.sprites->coin.get());
    ASSERT_NE(SoundManager::instance, nullptr);
    EXPECT_EQ(SoundManager::instance->music->clip.get(), media.clips->music.get());
    ASSERT_EQ(SoundManager::instance->audioClip.size(), media.clips->effects.size());
    if (load == 0) {
      const auto loads = m.world().sceneLoadCount();
      m.flow().RestartGame();
      m.Frames(3);
      m.Ready();
      ASSERT_EQ(m.world().sceneLoadCount(), loads + 1) << "the restart loads the match again";
    }
  }
}

TEST(SceneContent, AContentWithoutSpritesOrClipsIsRefusedAtRegistration) {
  wh::World world;
  auto levelsOnly = std::make_shared<GameContent>();
  levelsOnly->levels = Records(3);
  EXPECT_THROW(RegisterGameScenes(world, levelsOnly), std::invalid_argument);
  auto noClips = std::make_shared<GameContent>(*levelsOnly);
  noClips->sprites = Media().sprites;
  EXPECT_THROW(RegisterGameScenes(world, noClips), std::invalid_argument);
  auto whole = std::make_shared<GameContent>(*noClips);
  whole->clips = Media().clips;
  EXPECT_NO_THROW(RegisterGameScenes(world, whole));
  EXPECT_TRUE(world.HasScene(0));
  EXPECT_TRUE(world.HasScene(1));
}
