// The leaves screens and the rate-us icon: which frames each run shows and when (7 frames: 0-2
// cover, 3-6 uncover), the menu's leaves loading the match at 1 s, the uncovering screen doing
// nothing by itself in the menu, the rate-us loop (and its end when it has no frames), and the
// scene cover that hides every load and survives it. In the real match: two quick taps on
// "NextLevel" advance one level and pay once, the second landing on the leaves.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/app/HostAutomation.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "game/content/SpriteFactory.h"
#include "game/screens/FrameRun.h"
#include "game/screens/LeavesAnimation.h"
#include "game/screens/LeavesAnimationInGamePlay.h"
#include "game/screens/LeavesAnimationNextButton.h"
#include "game/screens/LeavesScreen.h"
#include "game/screens/LevelCompletedController.h"
#include "game/screens/RateUsIconAnimate.h"
#include "game/screens/SceneCover.h"
#include "game/screens/SceneCoverScreen.h"
#include "game/screens/SceneFlow.h"
#include "tests/game/match_fixture.h"

namespace {
constexpr float kDt = 0.005f;  // fine steps, so each frame's time reads to 5 ms

FrameList MakeFrames(int n) {
  FrameList out;
  for (int i = 0; i < n; ++i) out.push_back(std::make_shared<wh::Sprite>());
  return out;
}

int Shown(const wh::UiImage& img, const FrameList& icons) {
  for (size_t i = 0; i < icons.size(); ++i)
    if (img.sprite == icons[i]) return static_cast<int>(i);
  return -1;
}

struct Change {
  int frame;
  float at;  // seconds after the start
};

// A bare world whose scenes 0 and 1 hold nothing, running `scene`.
struct Stage {
  wh::World world;
  explicit Stage(int scene) {
    world.RegisterScene({0, "Menu", [](wh::World&) {}});
    world.RegisterScene({1, "Game", [](wh::World&) {}});
    world.LoadSceneNow(scene);
  }
  // Every change of the image's frame over `seconds`, by its time since the call.
  std::vector<Change> Watch(const wh::Ref<wh::UiImage>& img, const FrameList& icons, float seconds) {
    std::vector<Change> out;
    int last = img ? Shown(*img, icons) : -1;
    const int steps = static_cast<int>(seconds / kDt + 0.5f);
    for (int s = 1; s <= steps && img; ++s) {
      world.Tick(kDt);
      if (!img) break;
      const int now = Shown(*img, icons);
      if (now != last) out.push_back({now, s * kDt});
      last = now;
    }
    return out;
  }
  template <class Anim>
  Anim* Make(const FrameList& icons) {
    wh::GameObject* o = world.CreateObject("Leaves");
    o->SetActive(false);
    auto* img = o->AddComponent<wh::UiImage>();
    auto* a = o->AddComponent<Anim>();
    a->mainImage = img->ref<wh::UiImage>();
    a->icons = icons;
    return a;
  }
};

void ExpectRun(const std::vector<Change>& got, std::vector<int> frames, float delay) {
  ASSERT_EQ(got.size(), frames.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].frame, frames[i]) << "change " << i;
    // Each wait ends on the first frame at or past it, so a run may fall a step behind per frame.
    EXPECT_NEAR(got[i].at, delay * static_cast<float>(i + 1), kDt * static_cast<float>(i + 2))
        << "change " << i;
  }
}
}  // namespace

TEST(LeavesRuns, SevenFramesCoverWithZeroToTwoAndUncoverWithThreeToSix) {
  struct Case {
    const char* name;
    int scene;
    std::vector<int> frames;
  };
  const Case cases[] = {
      {"LeavesAnimationNextButton", 1, {0, 1, 2}},
      {"LeavesAnimation", 0, {0, 1, 2}},
      {"LeavesAnimationInGamePlay in the match", 1, {3, 4, 5, 6}},
      {"LeavesAnimationInGamePlay in the menu", 0, {}},
  };
  const FrameList icons = MakeFrames(7);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stage st(c.scene);
    wh::Component* a = nullptr;
    const std::string name = c.name;
    if (name == "LeavesAnimationNextButton")
      a = st.Make<LeavesAnimationNextButton>(icons);
    else if (name == "LeavesAnimation")
      a = st.Make<LeavesAnimation>(icons);
    else
      a = st.Make<LeavesAnimationInGamePlay>(icons);
    wh::Ref<wh::UiImage> img = a->gameObject().GetComponent<wh::UiImage>()->ref<wh::UiImage>();
    a->gameObject().SetActive(true);
    // 0.9 s: past every run, short of the menu leaves' load at 1 s.
    ExpectRun(st.Watch(img, icons, 0.9f), c.frames, 0.075f);
  }
}

TEST(LeavesRuns, TheMenuLeavesLoadTheMatchOneSecondAfterActivationAndAgainWhenActivatedAgain) {
  Stage st(0);
  LeavesAnimation* a = st.Make<LeavesAnimation>(MakeFrames(20));
  a->gameObject().DontDestroyOnLoad();  // so the second activation has something to act on
  const std::int64_t loads = st.world.sceneLoadCount();
  a->gameObject().SetActive(true);
  for (int s = 0; s < static_cast<int>(0.99f / kDt); ++s) st.world.Tick(kDt);
  EXPECT_EQ(st.world.sceneLoadCount(), loads);
  for (int s = 0; s < 4; ++s) st.world.Tick(kDt);
  EXPECT_EQ(st.world.sceneLoadCount(), loads + 1);
  EXPECT_EQ(st.world.activeSceneIndex(), SceneFlow::kMatchScene);
  a->gameObject().SetActive(false);
  a->gameObject().SetActive(true);
  for (int s = 0; s < static_cast<int>(1.02f / kDt); ++s) st.world.Tick(kDt);
  EXPECT_EQ(st.world.sceneLoadCount(), loads + 2);
}

TEST(LeavesRuns, TheCloseControlUncoversHalfASecondLaterInAnyScene) {
  Stage st(0);
  const FrameList icons = MakeFrames(7);
  auto* a = st.Make<LeavesAnimationInGamePlay>(icons);
  a->gameObject().SetActive(true);
  wh::Ref<wh::UiImage> img = a->mainImage;
  a->CloseBtnClick();
  const std::vector<Change> got = st.Watch(img, icons, 1.0f);
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got.front().frame, 3);
  EXPECT_NEAR(got.front().at, 0.5f + 0.075f, 2 * kDt);
  EXPECT_EQ(got.back().frame, 6);
  EXPECT_NEAR(got.back().at, 0.5f + 4 * 0.075f, 6 * kDt);
}

TEST(RateUsIcon, LoopsOverEveryFrameOnItsOwnComponentUntilDeactivated) {
  Stage st(0);
  const FrameList icons = MakeFrames(3);
  auto* icon = st.Make<RateUsIconAnimate>(icons);
  icon->gameObject().SetActive(true);
  // Someone else starts the first cycle; the next ones belong to the icon.
  wh::GameObject* panel = st.world.CreateObject("RateUsPanel");
  auto* starter = panel->AddComponent<wh::UiImage>();
  starter->StartCoroutine(icon->AnimateIcon());
  ExpectRun(st.Watch(icon->mainImage, icons, 0.19f), {0, 1, 2, 0, 1, 2, 0}, 0.025f);
  EXPECT_EQ(starter->RunningCoroutines(), 0) << "the first cycle ended on the panel";
  EXPECT_EQ(icon->RunningCoroutines(), 1);
  icon->gameObject().SetActive(false);
  icon->gameObject().SetActive(true);
  EXPECT_TRUE(st.Watch(icon->mainImage, icons, 0.2f).empty()) << "deactivation ended the loop";
}

TEST(RateUsIcon, WithNoFramesTheLoopEndsInsteadOfSpinning) {
  Stage st(0);
  auto* icon = st.Make<RateUsIconAnimate>({});
  icon->gameObject().SetActive(true);
  icon->StartCoroutine(icon->AnimateIcon());
  st.world.Tick(kDt);
  st.world.Tick(kDt);
  EXPECT_EQ(icon->RunningCoroutines(), 0);
}

// Frames handed out before they are painted: sized and named at once, painted the first time
// one is drawn (once for all of them), each with its own picture; a frame a renderer has already
// uploaded is not given pixels again.
TEST(FrameRunPainted, FramesArePaintedOnceWhenTheFirstIsDrawn) {
  int paints = 0;
  auto paint = [&paints] {
    ++paints;
    std::vector<wh::Image> images;
    for (int i = 0; i < 3; ++i) {
      images.push_back(wh::Image::Blank(4, 2));
      for (std::uint8_t& b : images.back().rgba) b = static_cast<std::uint8_t>(10 * i + 1);
    }
    return images;
  };
  const FrameList frames = FrameRun::PaintedWhenDrawn(3, 4, 2, "star", paint);
  ASSERT_EQ(frames.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(frames[i]->name, "star" + std::to_string(i));
    EXPECT_EQ(frames[i]->width, 4);
    EXPECT_EQ(frames[i]->height, 2);
    EXPECT_TRUE(frames[i]->rgba.empty());
    ASSERT_TRUE(frames[i]->refill);
  }
  EXPECT_EQ(paints, 0) << "nothing is painted before a frame is drawn";
  frames[0]->gpuTexture = 5;  // as if uploaded and let go
  frames[2]->refill(*frames[2]);
  EXPECT_EQ(paints, 1);
  EXPECT_TRUE(frames[0]->rgba.empty());
  const std::vector<wh::Image> painted = paint();
  for (int i : {1, 2}) EXPECT_EQ(frames[i]->rgba, painted[i].rgba) << "frame " << i;
}

TEST(SceneCover, CoversALoadCatchingTapsThenOpensOnTheNewSceneAndSurvives) {
  wh::World world;
  for (int i : {0, 1})
    world.RegisterScene({i, i ? "Game" : "Menu", [](wh::World& w) {
                           BuildSceneCover(w);
                           w.CreateObject("SceneRoot");
                         }});
  world.LoadSceneNow(0);
  SceneCover* cover = SceneCover::instance;
  ASSERT_NE(cover, nullptr);
  EXPECT_FALSE(cover->Showing());
  const std::uint64_t firstRoot = world.FindByName("SceneRoot").front()->id();
  const int half = FrameRun::Half(cover->icons);
  const int n = static_cast<int>(cover->icons.size());
  ASSERT_GT(half, 0);

  SceneFlow::Load(world, SceneFlow::kMatchScene);
  EXPECT_TRUE(cover->Showing());
  EXPECT_EQ(Shown(*cover->image, cover->icons), half - 1) << "all leaves before the load";
  EXPECT_TRUE(cover->image->raycastTarget) << "nothing of the leaving scene can be pressed";
  world.Tick(kDt);  // the load happens at the end of this frame
  ASSERT_EQ(world.activeSceneIndex(), SceneFlow::kMatchScene);
  EXPECT_NE(world.FindByName("SceneRoot").front()->id(), firstRoot);
  EXPECT_EQ(world.FindComponents<SceneCover>().size(), 1u) << "the new scene found the cover there";
  EXPECT_EQ(SceneCover::instance, cover);

  std::vector<Change> got;
  int last = Shown(*cover->image, cover->icons);
  for (int s = 1; s <= static_cast<int>(1.0f / kDt); ++s) {
    world.Tick(kDt);
    if (!cover->Showing()) break;
    EXPECT_FALSE(cover->image->raycastTarget) << "the new scene takes taps while the leaves open";
    const int now = Shown(*cover->image, cover->icons);
    if (now != last) got.push_back({now, s * kDt});
    last = now;
  }
  ASSERT_EQ(static_cast<int>(got.size()), n - half - 1) << "the last frame shows as the cover goes";
  EXPECT_EQ(got.front().frame, half);
  EXPECT_FALSE(cover->Showing());
}

TEST(SceneCover, TwoQuickTapsOnNextLevelAdvanceOneLevelAndPayOnce) {
  using namespace matchtest;
  MatchSetup s;
  s.level = 12;
  s.records = Records(60, "A", 0);
  s.ints = {{keys::kCoins, 30}, {keys::kStars, 40}};
  Match m(s);
  m.Ready();
  m.Merge(Letter('A'));
  for (int f = 0; f < m.FramesFor(1.5f) && !MenuManager::gameIsPause; ++f) m.Frames(1);
  ASSERT_TRUE(MenuManager::gameIsPause);
  m.Seconds(2.1f);
  auto& win = *m.flow().WinPopup->GetComponent<LevelCompletedController>();
  const int coins = wh::Prefs::GetInt(keys::kCoins, -1), stars = wh::Prefs::GetInt(keys::kStars, -1);
  const glm::vec2 at = *wh::ScreenPointOf(m.host(), &win.Next->gameObject());
  for (int tap = 0; tap < 2; ++tap) {
    m.host().input().PointerMove(at);
    m.host().input().PointerDown(at);
    m.Frames(1);
    m.host().input().PointerUp(at);
    m.Frames(2);
    if (tap == 0) {
      EXPECT_FALSE(win.Next->interactable) << "the first choice locks the scene buttons";
      EXPECT_TRUE(win.LeavesAnimationScreen->activeSelf());
    }
  }
  m.Seconds(3.5f);
  EXPECT_EQ(wh::Prefs::GetInt(keys::kSavedLevel, -1), 13);
  EXPECT_EQ(wh::Prefs::GetInt(keys::kCoins, -1), coins + 50);
  EXPECT_EQ(wh::Prefs::GetInt(keys::kStars, -1), stars + 5);
}

namespace {

// Painted on threads of their own at start, the frames are the ones painted in place, and every
// caller (the cover, each leaves screen) shares the one set.
TEST(LeavesScreen, FramesPaintedAheadAreThePaintedOnesAndShared) {
  LeavesScreen::StartPainting();
  LeavesScreen::StartPainting();
  const FrameList& frames = LeavesScreen::Sprites();
  const std::vector<wh::Image> direct = SpriteFactory::LeavesFrames(LeavesScreen::kFrames);
  ASSERT_EQ(frames.size(), direct.size());
  for (std::size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(frames[i]->width, direct[i].width);
    EXPECT_EQ(frames[i]->height, direct[i].height);
    EXPECT_TRUE(frames[i]->rgba == direct[i].rgba);
  }
  EXPECT_EQ(&LeavesScreen::Sprites(), &frames);
  EXPECT_EQ(LeavesScreen::Sprites().front(), frames.front());
}

}  // namespace
