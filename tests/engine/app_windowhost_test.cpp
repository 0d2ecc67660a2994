// The window host under automation: a step over many frames runs every frame's logic but draws
// only the last one, and a screenshot draws the frame it saves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <SDL.h>

#include "engine/app/HostAutomation.h"
#include "engine/app/SceneDrawer.h"
#include "engine/app/WindowHost.h"
#include "engine/storage/Prefs.h"
#include "support/TempDir.h"

using namespace wh;

namespace {

class FrameCounter : public Behaviour<FrameCounter> {
 public:
  static constexpr const char* kTypeName = "FrameCounter";
  static void Describe(TypeBuilder<FrameCounter>&) {}
  int updates = 0;
  void Update() override { ++updates; }
};

struct WindowHostTest : ::testing::Test {
  TempDir dir;
  std::unique_ptr<WindowHost> host;
  FrameCounter* counter = nullptr;
  int draws = 0;

  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: run under Xvfb";
    ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    HostOptions o;
    o.dataDir = dir.path() / "data";
    o.logToFile = false;
    host = std::make_unique<WindowHost>(o);
    if (!host->Open("window host test")) GTEST_SKIP() << "no window can be opened here";
    host->Start([this](World& w) {
      w.RegisterScene({0, "Main", [this](World& world) {
                         counter = world.CreateObject("Counter")->AddComponent<FrameCounter>();
                       }});
    });
    // Every drawn frame draws its UI once, after the 3D scene.
    auto drawUi = host->drawer().drawUi;
    host->drawer().drawUi = [this, drawUi](World& w, Renderer& r) {
      ++draws;
      drawUi(w, r);
    };
  }
};

}  // namespace

TEST_F(WindowHostTest, AStepOfManyFramesRunsThemAllAndDrawsOnlyTheLast) {
  AutomationHooks hooks = MakeHostHooks(*host, host.get());
  ASSERT_TRUE(hooks.runFrames);
  const std::int64_t frame0 = host->world().time.frameCount;
  hooks.runFrames(120);
  EXPECT_EQ(host->world().time.frameCount - frame0, 120);
  EXPECT_EQ(counter->updates, 120);
  EXPECT_EQ(draws, 1);

  hooks.runFrames(1);
  EXPECT_EQ(counter->updates, 121);
  EXPECT_EQ(draws, 2);
  hooks.runFrames(0);
  EXPECT_EQ(counter->updates, 121);
  EXPECT_EQ(draws, 2);
}

TEST_F(WindowHostTest, AScreenshotDrawsTheFrameItSaves) {
  AutomationHooks hooks = MakeHostHooks(*host, host.get());
  const std::filesystem::path file = dir.path() / "shot.png";
  EXPECT_EQ(hooks.screenshot(file.string()), "");
  EXPECT_EQ(draws, 1);
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_GT(std::filesystem::file_size(file), 0u);
  EXPECT_EQ(counter->updates, 0) << "a screenshot runs no frame";
}

namespace {
// Drops every window event, as a window system that resizes without telling would.
int DropWindowEvents(void*, SDL_Event* e) {
  return e->type == SDL_WINDOWEVENT ? 0 : 1;
}
}  // namespace

TEST_F(WindowHostTest, ADrawableResizedWithoutAnEventTakesEffectOnTheNextFrame) {
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  ASSERT_NE(window, nullptr);
  host->Frame(1.0f / 60.0f);
  ASSERT_EQ(host->windowSize(), glm::ivec2(540, 960));
  SDL_SetEventFilter(DropWindowEvents, nullptr);
  SDL_SetWindowSize(window, 720, 960);
  glm::ivec2 drawable{0};
  for (int i = 0; i < 120 && host->windowSize() != glm::ivec2(720, 960); ++i) {
    host->Frame(1.0f / 60.0f);
    SDL_GL_GetDrawableSize(window, &drawable.x, &drawable.y);
  }
  SDL_SetEventFilter(nullptr, nullptr);
  EXPECT_EQ(drawable, glm::ivec2(720, 960)) << "the window system did not resize the window";
  EXPECT_EQ(host->windowSize(), drawable) << "the host still draws for the old size";
}

TEST_F(WindowHostTest, TheSavedProgressIsOpenAsSoonAsAWindowIsAndTheFolderStaysLockedMeanwhile) {
  HostOptions o;
  o.dataDir = dir.path() / "data";
  o.logToFile = false;
  // The folder is taken when the host is made, before its store opens on a worker.
  EXPECT_THROW(WindowHost{o}, DataFolderInUse);
  host->world().GetSystem<StoreSystem>()->store().SetInt("Coins", 42);
  host->Frame(1.0f / 60.0f);
  host.reset();
  WindowHost again(o);
  ASSERT_TRUE(again.Open("window host test, again"));
  // What is made between Open and Start (a recorder of the run) reads the progress it starts from.
  StoreSystem* store = again.world().GetSystem<StoreSystem>();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->store().GetInt("Coins"), 42);
}
