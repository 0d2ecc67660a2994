// The pause screen in the real match scene: Home reaches the menu 2.1 s after the press and
// Restart the same level 2 s after it, one choice only; the stored toggles on the pause and
// settings screens (value, icon, volume, clicks); the settings screen's links through the
// opener, its one-page help, and the link file.
#include <algorithm>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/audio/AudioSource.h"
#include "engine/system/OpenUrl.h"
#include "engine/ui/UiImage.h"
#include "game/match/Timer.h"
#include "game/screens/HowtoPlayController.h"
#include "game/screens/PauseScreenController.h"
#include "game/screens/SettingsController.h"
#include "game/screens/SettingsLinks.h"
#include "tests/game/match_fixture.h"
#include "tests/support/TempDir.h"

using namespace matchtest;
namespace fs = std::filesystem;

namespace {
// Dereferences the component without a check, so the match scene must be loaded and its pause
// screen must carry this controller.
PauseScreenController& Pause(Match& m) {
  return *m.flow().pauseScreen->GetComponent<PauseScreenController>();
}
// Goes through the pause screen's own SettingsScreen link, so the tests look at the very panel
// that its "Settings" button opens.
SettingsController& Settings(Match& m) {
  return *Pause(m).SettingsScreen->GetComponent<SettingsController>();
}

// Pauses a running match and lets the pause screen start.
Match& Paused(Match& m) {
  m.Ready();
  m.flow().PauseGame();
  m.Frames(1);
  return m;
}

// Being in front means being the last child of the parent: with five children, the panel must be
// child 4. A hidden panel, or one without a parent, does not count.
bool InFront(wh::GameObject* panel) {
  wh::Transform* parent = panel->transform().parent();
  return panel->activeSelf() && parent && parent->GetChild(parent->childCount() - 1) == &panel->transform();
}
}  // namespace

TEST(PauseScreen, HomeLoadsTheMenuTwoPointOneSecondsAfterThePressBehindTheLeaves) {
  Match m(MatchSetup{});
  Paused(m);
  PauseScreenController& p = Pause(m);
  p.OnBtnClick("Home");
  EXPECT_TRUE(InFront(p.LeavesAnimationScreen.get()));
  // The three waits bracket two moments: 1.95 s is before the screen is put away at 2 s, 2.05 s
  // lies between that and the scene change at 2.1 s, and 2.15 s is past both.
  m.Seconds(1.95f);
  EXPECT_TRUE(p.gameObject().activeSelf()) << "the pause screen stays up under the leaves";
  m.Seconds(0.1f);
  EXPECT_FALSE(p.gameObject().activeSelf()) << "put away 2 s after the press";
  EXPECT_EQ(m.world().activeSceneIndex(), 1) << "the HUD's slide still has 0.1 s to go";
  // The pause flag must outlast the pause screen, or the match would count as running during the
  // last 0.1 s before the menu.
  EXPECT_TRUE(MenuManager::gameIsPause);
  m.Seconds(0.1f);
  EXPECT_EQ(m.world().activeSceneIndex(), 0);
}

TEST(PauseScreen, RestartLoadsTheSameLevelTwoSecondsAfterThePress) {
  MatchSetup s;
  // Any level but the first will do: a restart that fell back to level 1 would then fail the
  // levelNo check below.
  s.level = 7;
  Match m(s);
  Paused(m);
  // The id is copied as a number because the reload replaces the object. Comparing addresses would
  // prove less, since a new object may land where the old one was.
  const std::uint64_t before = m.gm().gameObject().id();
  Pause(m).OnBtnClick("Restart");
  m.Seconds(1.95f);
  EXPECT_EQ(m.gm().gameObject().id(), before);
  m.Seconds(0.1f);
  // Ends the test here if the rebuilt scene has no GameManager, because the checks that follow
  // need one.
  ASSERT_NE(GameManager::instance, nullptr);
  EXPECT_NE(m.gm().gameObject().id(), before) << "the match scene was built again";
  EXPECT_EQ(m.world().activeSceneIndex(), 1);
  EXPECT_EQ(GameManager::levelNo, 7);
  EXPECT_EQ(wh::Prefs::GetInt(keys::kSavedLevel, -1), 7);
}

TEST(PauseScreen, AfterRestartOrHomeTheOtherChoicesAreSpent) {
  const struct {
    const char* first;
    const char* second;
    int scene;  // where the player is 2.5 s later
  } cases[] = {
      {"Restart", "Home", 1}, {"Home", "Restart", 0}, {"Home", "Resume", 0}, {"Restart", "Resume", 1}};
  // Each pair gets a match of its own, since the first choice always ends in a scene change.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " then " + c.second);
    Match m(MatchSetup{});
    Paused(m);
    const std::uint64_t before = m.gm().gameObject().id();
    Pause(m).OnBtnClick(c.first);
    // Half a second puts the second choice inside the wait of the first: the old scene and its
    // pause screen are still there to receive it.
    m.Seconds(0.5f);
    Pause(m).OnBtnClick(c.second);
    EXPECT_TRUE(MenuManager::gameIsPause) << "the second choice did not resume the match";
    EXPECT_TRUE(Pause(m).gameObject().activeSelf());
    // Together with the 0.5 s above this makes 2.5 s, past both the restart at 2 s and the menu at
    // 2.1 s.
    m.Seconds(2.0f);
    EXPECT_EQ(m.world().activeSceneIndex(), c.scene);
    // Index 1 is also the scene the match began in, so the index alone cannot show that the
    // restart happened. The new id does.
    if (c.scene == 1) {
      EXPECT_NE(m.gm().gameObject().id(), before);
    }
  }
}

// The pause screen does not slide: it stands in place on the frame it opens, every time.
TEST(PauseScreen, StandsInPlaceFromTheFrameItOpens) {
  Match m(MatchSetup{});
  // Uses Ready() and not Paused(), because the test has to look at the screen before a frame has
  // run after PauseGame().
  m.Ready();
  wh::GameObject& screen = Pause(m).gameObject();
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit);
    EXPECT_FALSE(screen.activeSelf());
    m.flow().PauseGame();
    // No frame runs between opening and this check, so a slide that began off to the side would
    // show here as an x other than 0.
    EXPECT_FLOAT_EQ(screen.transform().localPosition().x, 0.0f);
    m.Frames(30);
    EXPECT_FLOAT_EQ(screen.transform().localPosition().x, 0.0f) << "nothing moves it afterwards";
    Pause(m).OnBtnClick("Resume");
    // The second visit starts from the resting place, so it passes only if opening itself sets x
    // back to 0 rather than relying on where the screen was left.
    screen.transform().SetLocalPosition({kPanelRestX, 0.0f, 0.0f});  // where a hidden panel rests
  }
}

TEST(PauseScreen, ResumeHidesItAtOnceAndTheMatchGoesOn) {
  Match m(MatchSetup{});
  Paused(m);
  // The timer is stopped by hand first, so that finding it running at the end can only be the work
  // of "Resume".
  m.gm().timer->SetRunning(false);
  Pause(m).OnBtnClick("Resume");
  EXPECT_FALSE(MenuManager::gameIsPause);
  EXPECT_FALSE(Pause(m).gameObject().activeSelf());
  EXPECT_TRUE(m.gm().timer->timerIsRunning);
}

TEST(PauseScreen, HowToPlayAndSettingsOpenInFront) {
  Match m(MatchSetup{});
  Paused(m);
  // Both panels open in the same match and nothing closes the first, so "Settings" has to come to
  // the front after "HowToPlay" has already been there.
  for (const char* name : {"HowToPlay", "Settings"}) {
    SCOPED_TRACE(name);
    PauseScreenController& p = Pause(m);
    wh::GameObject* panel =
        std::string(name) == "HowToPlay" ? p.HowToPlayScreen.get() : p.SettingsScreen.get();
    ASSERT_NE(panel, nullptr);
    p.OnBtnClick(name);
    EXPECT_TRUE(InFront(panel));
    EXPECT_TRUE(MenuManager::gameIsPause);
  }
}

// --- the stored toggles ----------------------------------------------------------------------

TEST(SoundToggles, EachToggleStoresItsValueSwapsItsIconAndSetsTheVolume) {
  const struct {
    const char* screen;
    const char* button;
    const char* key;
  } cases[] = {{"pause", "Sound", keys::kSound},
               {"pause", "Music", keys::kMusic},
               {"settings", "Sound", keys::kSound},
               {"settings", "Music", keys::kMusic}};
  for (const auto& c : cases)
    for (int stored : {0, 1}) {
      SCOPED_TRACE(std::string(c.screen) + " " + c.button + " stored " + std::to_string(stored));
      MatchSetup s;
      // The value must be in the setup before the match is built, so that the sound manager and
      // the screens start from it and not from their defaults.
      s.ints[c.key] = stored;
      Match m(s);
      Paused(m);
      const bool settings = std::string(c.screen) == "settings";
      if (settings) {
        Pause(m).OnBtnClick("Settings");
        m.Frames(1);
      }
      const bool music = std::string(c.button) == "Music";
      PauseScreenController& p = Pause(m);
      SettingsController& st = Settings(m);
      const wh::Ref<wh::UiImage>& icon =
          settings ? (music ? st.Music : st.Sound) : (music ? p.Music : p.Sound);
      const auto on = settings ? st.On : p.On, off = settings ? st.Off : p.Off;
      ASSERT_TRUE(icon);
      // If both states used the same picture, the icon checks below would pass whatever the toggle
      // did.
      ASSERT_NE(on, off);
      SoundManager& sm = *SoundManager::instance;
      const wh::Ref<wh::AudioSource>& source = music ? sm.music : sm.sound;
      // Checks the three places that have to agree: the stored number, the icon and the volume of
      // the matching source. A stored 1 means the On icon at volume 1, a 0 the Off icon at volume
      // 0.
      auto expectShown = [&](int value) {
        EXPECT_EQ(wh::Prefs::GetInt(c.key, -1), value);
        EXPECT_EQ(icon->sprite, value == 1 ? on : off);
        EXPECT_FLOAT_EQ(source->volume(), value == 1 ? 1.0f : 0.0f);
      };
      expectShown(stored);

      // Clicks are counted as a difference, because opening the settings screen may already have
      // played some.
      const int clicks = m.PlayedCount(2);
      if (settings)
        st.OnBtnClick(c.button);
      else
        p.OnBtnClick(c.button);
      // 1 - stored is the flipped value: a stored 0 becomes 1 and a stored 1 becomes 0.
      expectShown(1 - stored);
      EXPECT_EQ(m.PlayedCount(2), clicks + 2) << "the button's click and the toggle's, in the same frame";
      // The direct handler clicks once and flips back.
      if (settings)
        music ? st.OnMusicBtnClick() : st.OnSoundBtnClick();
      else
        music ? p.OnMusicBtnClick() : p.OnSoundBtnClick();
      expectShown(stored);
      // The other channel is untouched.
      EXPECT_EQ(wh::Prefs::GetInt(music ? keys::kSound : keys::kMusic, 1), 1);
    }
}

TEST(SoundToggles, AScreenShownLaterShowsWhatTheOtherStored) {
  Match m(MatchSetup{});
  Paused(m);
  // The settings screen has not been opened yet, so it can learn of this change only from the
  // stored value when it starts.
  Pause(m).OnBtnClick("Music");
  ASSERT_EQ(wh::Prefs::GetInt(keys::kMusic, -1), 0);
  Pause(m).OnBtnClick("Settings");
  m.Frames(1);
  EXPECT_EQ(Settings(m).Music->sprite, Settings(m).Off);
  // Sound was never toggled here, which also shows that an unset key counts as on.
  EXPECT_EQ(Settings(m).Sound->sprite, Settings(m).On);
}

// --- the settings screen ---------------------------------------------------------------------

namespace {
// A stand-in for the system browser that writes down the address it was given.
class RecordingOpener {
 public:
  // Writes a small shell script that appends its first argument as one line to the file "opened",
  // makes it executable and names it in WH_OPEN_URL_COMMAND. The object must therefore exist
  // before a link button is pressed.
  RecordingOpener() {
    opener_ = dir_.path() / "opener";
    // The unnamed stream closes at the end of this statement, so the script is complete on disk
    // before it is made executable and run.
    std::ofstream(opener_) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"" << (dir_.path() / "opened").string()
                           << "\"\n";
    fs::permissions(opener_, fs::perms::owner_all);
    setenv("WH_OPEN_URL_COMMAND", opener_.c_str(), 1);
  }
  // Removes the variable from the process again, so that later tests do not call this script.
  ~RecordingOpener() { unsetenv("WH_OPEN_URL_COMMAND"); }
  // The addresses opened so far, waiting a little for `expected` of them.
  std::vector<std::string> Opened(size_t expected) const {
    std::vector<std::string> lines;
    // The opener runs in a process of its own, so the file is polled: 500 rounds of 10 ms, about 5
    // s at most. On a timeout the lines found so far are returned and the caller's comparison
    // fails instead of hanging.
    for (int i = 0; i < 500; ++i) {
      // Each round reads the file from its beginning, so lines kept from the round before would be
      // counted twice. A file that does not exist yet simply gives no lines.
      lines.clear();
      std::ifstream in(dir_.path() / "opened");
      for (std::string l; std::getline(in, l);) lines.push_back(l);
      if (lines.size() >= expected) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return lines;
  }

 private:
  TempDir dir_;
  fs::path opener_;
};

SettingsController& OpenSettings(Match& m) {
  Paused(m);
  Pause(m).OnBtnClick("Settings");
  // Lets the slide finish, so that the tests start with the panel at rest.
  m.Seconds(1.1f);
  return Settings(m);
}
}  // namespace

TEST(SettingsScreen, TheLinkButtonsOpenTheirLinksAndTheLanguagesOnlyClick) {
  RecordingOpener opener;
  Match m(MatchSetup{});
  SettingsController& st = OpenSettings(m);
  // The ? and & have a meaning in a shell, so this address arrives whole only if it is passed on
  // as a single quoted argument.
  st.PrivacyPolicyLink = "https://example.org/privacy?a=1&b=2";
  st.RateusLink = "https://example.org/store/wordheap";
  const int clicks = m.PlayedCount(2);
  for (const char* name : {"English", "Japan", "Germany", "Unknown", "Privacy Policy", "RateUs"})
    st.OnBtnClick(name);
  EXPECT_EQ(m.PlayedCount(2), clicks + 6);
  // The two openers run side by side, so their lines may land in either order.
  std::vector<std::string> opened = opener.Opened(2);
  std::sort(opened.begin(), opened.end());
  std::vector<std::string> links{st.PrivacyPolicyLink, st.RateusLink};
  std::sort(links.begin(), links.end());
  EXPECT_EQ(opened, links);
  EXPECT_TRUE(st.gameObject().activeSelf());
  // The fallback -1 is never a stored toggle value, so getting it back proves the key is absent.
  EXPECT_EQ(wh::Prefs::GetInt(keys::kSound, -1), -1) << "nothing was stored";
  EXPECT_EQ(wh::Prefs::GetInt(keys::kMusic, -1), -1);
}

TEST(SettingsScreen, ShipsTheLinksOfTheLinkFile) {
  Match m(MatchSetup{});
  SettingsController& st = OpenSettings(m);
  std::vector<std::string> problems;
  const SettingsLinks file = SettingsLinks::Load(SettingsLinks::DefaultFile(), &problems);
  // Without this check, a link file that failed to load could leave both sides equally empty, and
  // the comparisons below would still pass.
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(st.PrivacyPolicyLink, file.PrivacyPolicyLink);
  EXPECT_EQ(st.RateusLink, file.RateusLink);
  EXPECT_EQ(wh::WhyNotOpenable(st.PrivacyPolicyLink), "");
  EXPECT_EQ(wh::WhyNotOpenable(st.RateusLink), "");
}

TEST(SettingsScreen, HowToPlaySlidesInOverItAndBackSlidesItOutLeavingTheSettingsOpen) {
  Match m(MatchSetup{});
  SettingsController& st = OpenSettings(m);
  wh::GameObject* help = st.HowToPlayScreen.get();
  ASSERT_NE(help, nullptr);
  st.OnBtnClick("HowToPlay");
  EXPECT_TRUE(InFront(help)) << "over the settings, which the pause screen moved to the front";
  m.Seconds(1.1f);
  EXPECT_NEAR(help->transform().localPosition().x, 0.0f, 1e-3f);
  const int clicks = m.PlayedCount(2);
  // This is the help panel's own back button. The settings' "Back" is pressed only further down,
  // once the help is gone.
  help->GetComponent<HowtoPlayController>()->OnBackBtnClick();
  EXPECT_EQ(m.PlayedCount(2), clicks + 1);
  m.Seconds(0.5f);
  EXPECT_TRUE(help->activeSelf()) << "it lives while it slides";
  // 0.5 s and 0.6 s make 1.1 s, by which time the slide is over and the panel has been switched
  // off.
  m.Seconds(0.6f);
  EXPECT_FALSE(help->activeSelf());
  EXPECT_TRUE(st.gameObject().activeSelf());
  st.OnBtnClick("Back");
  m.Seconds(1.1f);
  EXPECT_FALSE(st.gameObject().activeSelf());
  EXPECT_NEAR(st.gameObject().transform().localPosition().x, 2000.0f, 1e-3f);
}

TEST(SettingsLinks, AFileThatIsWrongLeavesItsLinksEmptyAndSaysWhy) {
  const struct {
    const char* content;  // nullptr: no file
    const char* privacy;
    const char* rate;
    const char* problem;  // a part of the one problem line, or "" for none
  } cases[] = {
      {R"({"PrivacyPolicyLink": "https://a.example/p", "RateusLink": "https://a.example/r"})",
       "https://a.example/p", "https://a.example/r", ""},
      {R"({"PrivacyPolicyLink": "https://a.example/p"})", "https://a.example/p", "",
       "\"RateusLink\" is missing"},
      {R"({"PrivacyPolicyLink": 3, "RateusLink": "https://a.example/r"})", "", "https://a.example/r",
       "\"PrivacyPolicyLink\" is not text"},
      {R"({"PrivacyPolicyLink": )", "", "", "not a JSON object"},
      {R"(["https://a.example/p"])", "", "", "not a JSON object"},
      {nullptr, "", "", "link file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content ? c.content : "(no file)");
    TempDir dir;
    const fs::path file = dir.path() / "links.json";
    // In the case without content nothing is written, so the path names a file that does not
    // exist.
    if (c.content) std::ofstream(file) << c.content;
    std::vector<std::string> problems;
    const SettingsLinks links = SettingsLinks::Load(file, &problems);
    EXPECT_EQ(links.PrivacyPolicyLink, c.privacy);
    EXPECT_EQ(links.RateusLink, c.rate);
    if (*c.problem == '\0') {
      EXPECT_TRUE(problems.empty());
    } else {
      // Must be an ASSERT, because the next line reads problems[0]. It also holds each faulty file
      // to exactly one report.
      ASSERT_EQ(problems.size(), 1u);
      EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    }
  }
}
