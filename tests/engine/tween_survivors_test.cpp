// A scene load ends the tweens of the scene that goes, and only those: an object kept across
// loads (the scene cover, the sound service) keeps moving, and its tween completes.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

using namespace wh;

TEST(TweenSurvivors, ASceneLoadEndsTheOldScenesTweensAndKeepsTheSurvivorsRunning) {
  World w;
  auto* tweens = w.AddSystem(std::make_unique<TweenSystem>());
  w.RegisterScene({0, "A", [](World&) {}});
  w.RegisterScene({1, "B", [](World&) {}});
  w.LoadSceneNow(0);
  GameObject* kept = w.CreateObject("Kept");
  kept->DontDestroyOnLoad();
  GameObject* gone = w.CreateObject("Gone");
  Ref<GameObject> goneRef = gone->ref();
  bool keptDone = false, goneDone = false;
  tweens->MoveLocalX(kept, 100.0f, 1.0f).OnComplete([&] { keptDone = true; });
  tweens->MoveLocalX(gone, 100.0f, 1.0f).OnComplete([&] { goneDone = true; });
  for (int i = 0; i < 25; ++i) w.Tick(0.01f);
  ASSERT_TRUE(w.LoadScene(1));
  w.Tick(0.01f);
  ASSERT_EQ(w.activeSceneIndex(), 1);
  EXPECT_FALSE(goneRef) << "the old scene's object went with it";
  const float before = kept->transform().localPosition().x;
  EXPECT_GT(before, 0.0f);
  for (int i = 0; i < 100; ++i) w.Tick(0.01f);
  EXPECT_FLOAT_EQ(kept->transform().localPosition().x, 100.0f);
  EXPECT_TRUE(keptDone);
  EXPECT_FALSE(goneDone) << "a tween whose object went never completes";
}
