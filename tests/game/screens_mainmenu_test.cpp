// The main menu: the first-launch flag and the entrance a fresh install gets all the same, the
// sound settings applied at start, Play through the exit into the match, the More Games and Rate
// Us panels, and the screens holder's one live instance.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include "engine/app/Host.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/automation/AutomationServer.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTypes.h"
#include "game/screens/LeavesAnimationInGamePlay.h"
#include "game/screens/MainMenuAnimations.h"
#include "game/screens/MoreGamesManager.h"
#include "game/screens/RateUsIconAnimate.h"
#include "game/screens/RateUsScreenController.h"
#include "game/screens/SrceensManager.h"
#include "game/state/SaveKeys.h"
#include "game/state/SoundManager.h"
#include "tests/game/match_fixture.h"

namespace {

using matchtest::Media;

// The game's scenes on the headless host, opened at the menu with the saved values given.
class Menu {
 public:
  explicit Menu(const std::map<std::string, int>& ints = {}, const std::filesystem::path& dataDir = {})
      : dataDir_(dataDir.empty() ? own_.path() : dataDir) {
    wh::SetLogToStderr(false);
    logStart_ = wh::LogLineCount();
    auto content = std::make_shared<GameContent>();
    content->levels = matchtest::Records(60);
    content->sprites = Media().sprites;
    content->clips = Media().clips;
    host_ = std::make_unique<wh::Host>(
        wh::HostOptions{.dataDir = dataDir_, .seed = 1, .dt = kDt, .firstScene = 0, .logToFile = false});
    for (const auto& [k, v] : ints) wh::Prefs::SetInt(k, v);
    host_->Start(GameScenes(content));
  }
  ~Menu() { wh::Prefs::Save(); }

  static constexpr float kDt = 1.0f / 60.0f;
  static int FramesFor(float s) { return static_cast<int>(std::ceil(s / kDt - 1e-3f)); }
  wh::World& world() { return host_->world(); }
  MainMenuAnimations& menu() { return *MainMenuAnimations::instance; }
  void Frames(int n) { host_->Step(n); }
  void Seconds(float s) { Frames(FramesFor(s)); }
  wh::GameObject* At(const std::string& path) { return world().FindByPath(path); }
  float Scale(const std::string& path) { return At(path)->transform().localScale(); }
  glm::vec3 Local(const std::string& path) { return At(path)->transform().localPosition(); }
  int Played(int effect) const {
    std::uint64_t next = 0;
    const auto tags = host_->audio().OneShotTagsSince(0, &next);
    return static_cast<int>(std::count(tags.begin(), tags.end(), effect));
  }
  bool Logged(const std::string& line) const {
    const auto lines = wh::LogLines(logStart_);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  wh::Host& host() { return *host_; }
  std::string Click(const std::string& path) {
    return host_->ui().ProgrammaticClick(At(path)->GetComponent<wh::Button>());
  }

 private:
  TempDir own_;
  std::filesystem::path dataDir_;
  std::unique_ptr<wh::Host> host_;
  std::size_t logStart_ = 0;
};

// The entrance's targets, element by element.
void ExpectEntranceDone(Menu& m) {
  EXPECT_FLOAT_EQ(m.Scale("Canvas/Play"), 1.0f);
  EXPECT_FLOAT_EQ(m.Local("Canvas/Title").y, 850.0f);
  EXPECT_FLOAT_EQ(m.Local("Canvas/Top").y, 0.0f);
  EXPECT_FLOAT_EQ(m.Local("Canvas/Buttom").y, -687.0f);
  EXPECT_FLOAT_EQ(m.Local("Canvas/Left").x, -400.0f);
  EXPECT_FLOAT_EQ(m.Local("Canvas/Right").x, 400.0f);
}

}  // namespace

// A fresh install, a returning player and a flag that is neither: each gets Play at 2.5 s + 0.5 s
// (a first launch does not wait for another screen to start the entrance), and the completed
// Play tween marks every later launch as a returning one. A first launch has the daily rewards
// calendar in front of Play until the player claims the first day and closes it.
TEST(MainMenu, EveryLaunchGetsItsEntranceAndTheFirstOneStoresTheFlag) {
  const struct {
    const char* what;
    std::map<std::string, int> saved;
    bool calendarInFront;
  } cases[] = {{"fresh install", {}, true},
               {"returning", {{keys::kFirstPlay, 1}}, false},
               {"flag 2", {{keys::kFirstPlay, 2}}, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Menu m(c.saved);
    m.Frames(1);  // the first update
    m.Frames(Menu::FramesFor(2.5f) - 2);
    EXPECT_FLOAT_EQ(m.Scale("Canvas/Play"), 0.0f) << "nothing has moved before 2.5 s";
    EXPECT_FLOAT_EQ(m.Local("Canvas/Title").y, 2000.0f);
    EXPECT_FALSE(m.Click("Canvas/Play").empty()) << "a Play at no size cannot be pressed";
    m.Seconds(0.3f);
    EXPECT_GT(m.Scale("Canvas/Play"), 0.0f);
    m.Seconds(0.3f);
    ExpectEntranceDone(m);
    EXPECT_EQ(wh::Prefs::GetInt(keys::kFirstPlay, 0), 1);
    if (c.calendarInFront) {
      EXPECT_NE(m.Click("Canvas/Play").find("DailyRewardsScreen"), std::string::npos);
      const std::string calendar = "Canvas/DailyRewardsScreen/Calendar";
      EXPECT_EQ(m.Click(calendar + "/PanelDailyRewards/Claim"), "");
      m.Seconds(1.2f);  // the reward card pops in
      EXPECT_EQ(m.Click(calendar + "/PanelReward/Card/CloseReward"), "");
      m.Frames(1);
      EXPECT_EQ(m.Click(calendar + "/PanelDailyRewards/Close"), "");
      m.Seconds(1.5f);  // 0.5 s, then the panel slides away
      EXPECT_FALSE(m.At(calendar)->activeInHierarchy());
      ExpectEntranceDone(m);
    }
    EXPECT_EQ(m.Click("Canvas/Play"), "");
  }
}

TEST(MainMenu, AFreshInstallsEntranceIsNotStoredBeforeThePlayTweenEnds) {
  Menu m;
  m.Frames(1);
  m.Frames(Menu::FramesFor(2.5f + 0.4f));
  ASSERT_LT(m.Scale("Canvas/Play"), 1.0f + 1e-6f);
  EXPECT_FALSE(wh::Prefs::HasKey(keys::kFirstPlay)) << "still sliding: nothing stored yet";
  m.Seconds(0.2f);
  EXPECT_EQ(wh::Prefs::GetInt(keys::kFirstPlay, 0), 1);
}

// The daily rewards screen brings the entrance itself when it closes: a call soon after the
// start starts it then, and the menu's own start of it later moves nothing further.
TEST(MainMenu, AnEntranceCalledForEarlyComesThenAndTheLaterOneChangesNothing) {
  Menu m;
  m.Frames(1);
  m.menu().OnAnimatedUIIn();
  m.Seconds(1.0f + 0.5f + 0.05f);
  ExpectEntranceDone(m);
  m.Seconds(2.0f);
  ExpectEntranceDone(m);
}

TEST(MainMenu, TheSavedSoundSettingsSetBothSourcesAndTheMusicValueIsLogged) {
  const struct { int sound, music; } cases[] = {{1, 1}, {0, 1}, {1, 0}, {0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "sound " << c.sound << " music " << c.music);
    Menu m({{keys::kSound, c.sound}, {keys::kMusic, c.music}});
    m.Frames(1);
    ASSERT_NE(SoundManager::instance, nullptr);
    EXPECT_FLOAT_EQ(SoundManager::instance->sound->volume(), c.sound == 1 ? 1.0f : 0.0f);
    EXPECT_FLOAT_EQ(SoundManager::instance->music->volume(), c.music == 1 ? 1.0f : 0.0f);
    EXPECT_TRUE(m.Logged("Music Check" + std::to_string(c.music)));
  }
}

// Play: 0.1 s, then the exit's 0.5 s slide; the leaves screen that loads the match is shown when
// the Play tween completes, and the scene changes at the end of that frame.
TEST(MainMenu, PlaySendsTheElementsOutAndThenLoadsTheMatch) {
  Menu m({{keys::kFirstPlay, 1}});
  m.Frames(1);
  m.Seconds(3.1f);
  ASSERT_EQ(m.Click("Canvas/Play"), "");
  m.Frames(1);
  EXPECT_TRUE(m.menu().leaving());
  EXPECT_EQ(m.Click("Canvas/Play"), "") << "a second press";
  m.Frames(Menu::FramesFor(0.1f + 0.5f) - 3);
  EXPECT_EQ(m.world().activeSceneIndex(), 0);
  EXPECT_FALSE(m.At("Canvas/LeavesAnimationScreen")->activeSelf());
  EXPECT_GT(m.Local("Canvas/Title").y, 850.0f);
  EXPECT_FLOAT_EQ(m.Local("Canvas/Top").y, 0.0f) << "the exit leaves the top bar where it is";
  const auto loads = m.world().sceneLoadCount();
  m.Frames(4);
  EXPECT_EQ(m.world().activeSceneIndex(), 1);
  EXPECT_EQ(m.world().sceneLoadCount(), loads + 1) << "two presses, one load";
}

// An exit pressed before the entrance began still runs whole: the entrance due later does not
// bring the buttons back over the leaves, and the cut-short entrance stores nothing.
TEST(MainMenu, AnExitBeforeTheEntranceRunsWholeAndKeepsTheEntranceAway) {
  Menu m;
  m.Frames(1);
  m.menu().OnAnimatedUIIn();  // due at 1 s
  m.menu().onAnimateOut();
  for (int i = 0; i < Menu::FramesFor(0.6f) + 2 && m.world().activeSceneIndex() == 0; ++i) {
    EXPECT_FLOAT_EQ(m.Scale("Canvas/Play"), 0.0f);
    m.Frames(1);
  }
  EXPECT_EQ(m.world().activeSceneIndex(), 1);
  EXPECT_FALSE(wh::Prefs::HasKey(keys::kFirstPlay));
}

TEST(MainMenu, MoreGamesSlidesInOpensItsLinkAndSlidesOutOnBack) {
  TempDir dir;
  const auto record = dir.path() / "opened.txt";
  const auto opener = dir.path() / "opener";
  std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" << record.string() << "'\n";
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  setenv("WH_OPEN_URL_COMMAND", opener.c_str(), 1);

  Menu m({{keys::kFirstPlay, 1}});
  m.Frames(1);
  m.Seconds(3.1f);
  ASSERT_EQ(m.Click("Canvas/Left/MoreGamesButton"), "");
  m.Frames(1);
  wh::GameObject* panel = m.At("Canvas/MoreGames");
  ASSERT_TRUE(panel->activeSelf());
  m.Seconds(1.05f);
  EXPECT_NEAR(panel->transform().localPosition().x, 0.0f, 1e-3f);
  const int clicks = m.Played(2);
  ASSERT_EQ(m.Click("Canvas/MoreGames/Card/Open"), "");
  m.Frames(1);
  EXPECT_EQ(m.Played(2), clicks + 1);
  for (int i = 0; i < 200 && !std::filesystem::exists(record); ++i) {
    m.Frames(1);
    usleep(5000);
  }
  std::stringstream opened;
  opened << std::ifstream(record).rdbuf();
  EXPECT_EQ(opened.str(), "https://wordheap.example.com/more-games\n") << "one argument, the link as it is";
  unsetenv("WH_OPEN_URL_COMMAND");

  ASSERT_EQ(m.Click("Canvas/MoreGames/Card/Back"), "");
  m.Frames(1);
  EXPECT_EQ(m.Played(2), clicks + 2);
  m.Seconds(0.9f);
  EXPECT_TRUE(panel->activeSelf()) << "still sliding";
  m.Seconds(0.2f);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FLOAT_EQ(panel->transform().localPosition().x, 2000.0f);
}

// Rate Us: the icon loop starts only when the entrance settles; "Back" slides out with the
// elastic ease-in-out and puts the icon back to its first frame once the panel is gone; any other
// name only clicks.
TEST(MainMenu, RateUsStartsItsIconLoopOnArrivalAndBackResetsTheIcon) {
  Menu m({{keys::kFirstPlay, 1}});
  m.Frames(1);
  m.Seconds(3.1f);
  auto* rate = m.At("Canvas/RateUs")->GetComponent<RateUsScreenController>();
  int loops = 0, resets = 0;
  rate->startIconLoop = [&loops](RateUsScreenController&) { ++loops; };
  rate->resetIcon = [&resets] { ++resets; };
  ASSERT_EQ(m.Click("Canvas/Right/RateUsButton"), "");
  m.Seconds(0.9f);
  EXPECT_EQ(loops, 0);
  m.Seconds(0.2f);
  EXPECT_EQ(loops, 1);

  const int clicks = m.Played(2);
  rate->OnBtnClick("Later");
  rate->OnBtnClick("back");
  m.Seconds(1.2f);
  EXPECT_EQ(m.Played(2), clicks + 2);
  EXPECT_TRUE(rate->gameObject().activeSelf()) << "only \"Back\" closes the panel";

  ASSERT_EQ(m.Click("Canvas/RateUs/Card/Back"), "");
  m.Seconds(0.5f);
  // The ease-in-out has barely left at half time; an ease-out would be nearly there.
  EXPECT_LT(std::abs(rate->gameObject().transform().localPosition().x - 1000.0f), 400.0f);
  EXPECT_EQ(resets, 0);
  m.Seconds(0.6f);
  EXPECT_FALSE(rate->gameObject().activeSelf());
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(loops, 1);
}

// The icon in the menu's Rate Us panel: still until the panel is in, then cycling its frames,
// and back on its first frame once the panel has gone; the next visit starts the loop again.
TEST(MainMenu, TheRateUsIconLoopsWhileThePanelIsInAndRestsOnItsFirstFrame) {
  Menu m({{keys::kFirstPlay, 1}});
  m.Frames(1);
  m.Seconds(3.1f);
  auto* icon = m.At("Canvas/RateUs/Card/RateUsIcon")->GetComponent<RateUsIconAnimate>();
  ASSERT_NE(icon, nullptr);
  ASSERT_GT(icon->icons.size(), 2u);
  auto shown = [&] { return icon->mainImage->sprite; };
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit);
    ASSERT_EQ(m.Click("Canvas/Right/RateUsButton"), "");
    ASSERT_EQ(RateUsIconAnimate::instance, icon);
    m.Seconds(0.9f);
    EXPECT_EQ(shown(), icon->icons.front()) << "the icon waits for the panel to settle";
    m.Seconds(0.2f);
    std::set<const wh::Sprite*> seen;
    for (int i = 0; i < 60; ++i) {
      m.Frames(1);
      seen.insert(shown().get());
    }
    EXPECT_EQ(seen.size(), icon->icons.size()) << "a second of the loop shows every frame";
    ASSERT_EQ(m.Click("Canvas/RateUs/Card/Back"), "");
    m.Seconds(1.2f);
    EXPECT_FALSE(m.At("Canvas/RateUs")->activeSelf());
    EXPECT_EQ(shown(), icon->icons.front());
  }
}

// A returning player's menu opens through the leaves: the uncovering half of the frames, then
// the leaves are gone and catch no taps. A first launch has the calendar in front instead.
TEST(MainMenu, AReturningPlayersMenuOpensThroughTheLeaves) {
  for (const bool returning : {true, false}) {
    SCOPED_TRACE(returning ? "returning" : "first launch");
    Menu m(returning ? std::map<std::string, int>{{keys::kFirstPlay, 1}} : std::map<std::string, int>{});
    auto* leaves = m.At("Canvas/LeavesOpening")->GetComponent<LeavesAnimationInGamePlay>();
    ASSERT_NE(leaves, nullptr);
    std::set<const wh::Sprite*> shown;
    bool everShown = false;
    for (int i = 0; i < Menu::FramesFor(1.0f); ++i) {
      m.Frames(1);
      if (!leaves->mainImage->enabled()) continue;
      everShown = true;
      shown.insert(leaves->mainImage->sprite.get());
    }
    EXPECT_EQ(everShown, returning);
    if (returning) {
      EXPECT_EQ(shown.count(leaves->icons[leaves->icons.size() / 2 - 1].get()), 0u) << "no covering frame";
      EXPECT_TRUE(shown.count(leaves->icons.back().get())) << "the last uncovering frame came";
    }
    EXPECT_FALSE(leaves->mainImage->enabled()) << "the leaves have gone after a second";
  }
}

TEST(MainMenu, ASecondScreensHolderRemovesTheFirstAndRecordsNone) {
  Menu m;
  m.Frames(1);
  ASSERT_NE(SrceensManager::instance, nullptr);
  m.world().CreateObject("Second")->AddComponent<SrceensManager>();
  m.Frames(2);
  EXPECT_EQ(SrceensManager::instance, nullptr);
  EXPECT_EQ(m.world().FindByPath("SrceensManager")->GetComponent<SrceensManager>(), nullptr);
}

// Every member the menu's classes name answers through the automation protocol, and the menu's
// operations, steps and the named entrance run from there as from a button.
TEST(MainMenu, TheMenusMembersAnswerAndItsStepsRunByName) {
  RegisterGameTypes();
  Menu m;
  m.Frames(1);
  wh::AutomationServer server{m.host(), wh::AutomationHooks{}};
  auto ok = [&server](const wh::Json& request) {
    wh::Json a = server.Handle(request.dump());
    EXPECT_EQ(a.value("ok", false), true) << request.dump() << "\n -> " << a.dump();
    return a;
  };
  auto get = [&ok](const char* component, const char* field) {
    return ok({{"cmd", "get"}, {"component", component}, {"field", field}})["value"];
  };
  const struct {
    const char* component;
    const char* field;
    const char* path;
  } references[] = {{"MainMenuAnimations", "instance", "MainMenu"},
                    {"MainMenuAnimations", "Title", "Canvas/Title"},
                    {"MainMenuAnimations", "Top", "Canvas/Top"},
                    {"MainMenuAnimations", "Play", "Canvas/Play"},
                    {"MainMenuAnimations", "Buttom", "Canvas/Buttom"},
                    {"MainMenuAnimations", "Left", "Canvas/Left"},
                    {"MainMenuAnimations", "Right", "Canvas/Right"},
                    {"MainMenuAnimations", "LeavesAnimationScreen", "Canvas/LeavesAnimationScreen"},
                    {"SrceensManager", "instance", "SrceensManager"}};
  for (const auto& r : references)
    EXPECT_EQ(get(r.component, r.field)["path"], r.path) << r.component << "." << r.field;
  EXPECT_TRUE(get("SrceensManager", "Success").is_null());
  EXPECT_TRUE(get("SrceensManager", "Failed").is_null());
  for (const char* panel : {"MoreGamesManager", "RateUsScreenController"}) {
    EXPECT_DOUBLE_EQ(get(panel, "enteryTime").get<double>(), 1.0) << panel;
    EXPECT_NEAR(get(panel, "overShoot").get<double>(), 0.05, 1e-6) << panel;
    EXPECT_NEAR(get(panel, "period").get<double>(), 0.5, 1e-6) << panel;
  }

  ok({{"cmd", "invoke"}, {"component", "MainMenuAnimations"}, {"name", "AnimateBtns"}, {"delay", 0.0}});
  m.Seconds(1.0f + 0.5f + 0.05f);
  ExpectEntranceDone(m);
  ok({{"cmd", "start"}, {"component", "MainMenuAnimations"}, {"step", "AnimateIn"}});
  ok({{"cmd", "call"}, {"component", "MainMenuAnimations"}, {"method", "onAnimateOut"}});
  EXPECT_EQ(get("MainMenuAnimations", "leaving"), true);
  m.Seconds(0.7f);
  EXPECT_EQ(m.world().activeSceneIndex(), 1);
}
