// A run recorded on one host and replayed on another, in process: every kind of input (pointer,
// back key, focus, background, layout size, an automation request that writes a saved value)
// reaches the game at the same frame, the random source and the local clock give the same
// values, and the saved progress the run started from is there again.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "engine/ads/AdNetwork.h"
#include "engine/ads/AdSettings.h"
#include "engine/ads/AdSystem.h"
#include "engine/app/Host.h"
#include "engine/app/HostAutomation.h"
#include "engine/automation/AutomationServer.h"
#include "engine/input/Input.h"
#include "engine/replay/ReplayPlayer.h"
#include "engine/replay/ReplayRecorder.h"
#include "engine/storage/Prefs.h"
#include "engine/system/LocalClock.h"
#include "support/TempDir.h"

using namespace wh;

namespace {

std::vector<std::string>* g_log = nullptr;

// Writes down, with the frame, everything a game could react to.
class Witness : public Behaviour<Witness> {
 public:
  static constexpr const char* kTypeName = "Witness";
  static void Describe(TypeBuilder<Witness>&) {}
  void Update() override {
    World& w = gameObject().world();
    const std::string f = std::to_string(w.time.frameCount) + ":";
    auto* in = w.GetSystem<InputSystem>();
    if (in->releasedThisFrame())
      Note(f + "up " + std::to_string(in->pointerPosition().x) + "," +
           std::to_string(in->pointerPosition().y));
    if (in->backPressedThisFrame()) Note(f + "back");
    if (w.time.frameCount == 1) Note(f + "start " + std::to_string(Prefs::GetInt("start", -1)));
    if (w.time.frameCount % 5 == 0) Note(f + "draw " + std::to_string(w.random.Range(0, 1000000)));
    if (w.time.frameCount == 15) Note(f + "clock " + FormatRoundTrip(LocalNow()));
    Note(f + "k " + std::to_string(Prefs::GetInt("k", 0)));
  }
  void OnApplicationFocus(bool has) override { Note(std::string(has ? "focus" : "blur")); }
  void OnApplicationPause(bool paused) override { Note(std::string(paused ? "pause" : "resume")); }

 private:
  static void Note(const std::string& s) {
    if (g_log) g_log->push_back(s);
  }
};

void Scene(World& w) {
  w.RegisterScene({0, "Witness", [](World& world) { world.CreateObject("w")->AddComponent<Witness>(); }});
}

HostOptions Options(const std::filesystem::path& dir) {
  HostOptions o;
  o.dataDir = dir;
  o.seed = 99;
  o.logToFile = false;
  o.adSettings = std::make_shared<const AdSettings>();
  return o;
}

}  // namespace

TEST(ReplayRoundTrip, EveryKindOfInputComesBackAtItsFrame) {
  TempDir dir;
  std::vector<std::string> recorded, replayed;
  ReplayFile file;
  {
    g_log = &recorded;
    Host host(Options(dir.path() / "a"));
    Prefs::SetInt("start", 9);  // the progress the run starts from
    ReplayRecorder recorder(host, {{"rules", "0000000000000001"}});
    host.Start(Scene);
    AutomationServer server(host, MakeHostHooks(host, nullptr));
    server.requestHeard = [&](const Request& r, std::string_view line) { recorder.BeforeRequest(r, line); };
    server.requestDone = [&](const Request& r) { recorder.AfterRequest(r); };
    host.Step(3);
    server.Handle(R"({"cmd":"tap","x":120.5,"y":333.25})");
    host.Step(2);
    host.input().BackPressed();
    host.Step(2);
    host.SendFocus(false);
    host.Step(1);
    host.SendPause(true);
    host.SendPause(false);
    host.SetWindowSize(800, 600);
    host.Step(1);
    server.Handle(R"({"cmd":"prefs","op":"set","key":"k","value":5})");
    server.Handle(R"({"cmd":"get","component":"Transform","field":"position","path":"w"})");  // only looks
    host.Step(10);
    ASSERT_TRUE(recorder.Finish(dir.path() / "run.replay", 1, nullptr));
    file = recorder.file();
    g_log = nullptr;
  }
  std::vector<ReplayEvent::Kind> kinds;
  for (const ReplayEvent& e : file.events) kinds.push_back(e.kind);
  using K = ReplayEvent::Kind;
  EXPECT_EQ(kinds, (std::vector<K>{K::Pin, K::Move, K::Down, K::Up, K::Back, K::Focus, K::Pause, K::Pause,
                                   K::Size, K::Command}));
  EXPECT_EQ(file.events.back().frame, 9);
  EXPECT_EQ(file.endFrame, 19);
  ASSERT_EQ(file.header.saved.size(), 1u);
  EXPECT_EQ(file.header.saved[0], (ReplaySavedValue{"start", std::int32_t{9}}));

  // Read back from its bytes, and played a wall-clock while later on a fresh folder.
  auto parsed = ParseReplay(WriteReplay(file));
  ASSERT_TRUE(std::holds_alternative<ReplayFile>(parsed));
  const ReplayFile& back = std::get<ReplayFile>(parsed);
  {
    g_log = &replayed;
    Host host(ReplayPlayer::HostOptionsFor(back, dir.path() / "b"));
    ReplayPlayer player(host, back);
    host.Start(Scene);
    EXPECT_TRUE(player.Play([&] {
      host.Step(1);
      return true;
    })) << player.error();
    EXPECT_EQ(host.framesRun(), 19);
    EXPECT_EQ(host.windowSize(), glm::ivec2(800, 600));
    g_log = nullptr;
  }
  EXPECT_EQ(replayed, recorded);
  const auto has = [&](const std::string& s) {
    for (const std::string& l : recorded)
      if (l.find(s) != std::string::npos) return true;
    return false;
  };
  // The witness saw each input, so the comparison above compares them.
  for (const char* s : {"up 120.5", "back", "blur", "pause", "resume", "start 9", "k 5", "clock"})
    EXPECT_TRUE(has(s)) << s;
}

namespace {

// Shows an interstitial as soon as one is ready, and writes down each frame it plays.
class AdWitness : public Behaviour<AdWitness> {
 public:
  static constexpr const char* kTypeName = "AdWitness";
  static void Describe(TypeBuilder<AdWitness>&) {}
  void Update() override {
    World& w = gameObject().world();
    AdNetwork* net = w.GetSystem<AdSystem>()->network();
    const std::string unit = w.GetSystem<AdSystem>()->settings().interstitialUnit;
    if (w.time.frameCount == 1) {
      net->SetSdkKey(w.GetSystem<AdSystem>()->settings().sdkKey);
      net->InitializeSdk();
    }
    if (!shown_) net->LoadInterstitial(unit);  // refused until the network has started
    if (!shown_ && net->IsInterstitialReady(unit)) {
      shown_ = true;
      net->ShowInterstitial(unit);
    }
    if (g_log) g_log->push_back(std::to_string(w.time.frameCount) + " " + std::to_string(w.time.realtime));
  }

 private:
  bool shown_ = false;
};

void AdScene(World& w) {
  w.RegisterScene({0, "Ad", [](World& world) { world.CreateObject("w")->AddComponent<AdWitness>(); }});
}

}  // namespace

TEST(ReplayRoundTrip, ATapOnAFullScreenAdComesBackOnTheHeldFrameItWasMadeOn) {
  // While the ad covers the game the world's frames stand still, and the ad's Close only takes a
  // tap once its wait is over: placed by the world's frame count the tap would come back too
  // early, be refused, and the ad would never close.
  TempDir dir;
  AdSettings ads = AdSettingsFrom(ReplayAds{.on = true, .loadDelay = 0.0f, .interstitialCloseAfter = 0.25f});
  std::vector<std::string> recorded, replayed;
  ReplayFile file;
  {
    g_log = &recorded;
    HostOptions o = Options(dir.path() / "a");
    o.adSettings = std::make_shared<const AdSettings>(ads);
    Host host(o);
    ReplayRecorder recorder(host, {{"rules", "0000000000000001"}});
    host.Start(AdScene);
    AutomationServer server(host, MakeHostHooks(host, nullptr));
    server.requestHeard = [&](const Request& r, std::string_view line) { recorder.BeforeRequest(r, line); };
    for (int i = 0; i < 120 && !host.ads().FullScreenShowing(); ++i) host.Step(1);
    ASSERT_TRUE(host.ads().FullScreenShowing());
    host.Step(30);  // half a second on the ad: its wait is over
    const std::int64_t worldFrame = host.world().time.frameCount;
    const Json hit = server.Handle(R"({"cmd":"tap","path":"AdNetwork/Interstitial/Close"})");
    ASSERT_TRUE(hit.value("ok", false)) << hit.dump();
    host.Step(1);
    EXPECT_FALSE(host.ads().FullScreenShowing()) << "the tap closed the ad";
    EXPECT_EQ(host.world().time.frameCount, worldFrame) << "the world stood still under the ad";
    host.Step(5);
    ASSERT_TRUE(recorder.Finish(dir.path() / "ad.replay", 1, nullptr));
    file = recorder.file();
    g_log = nullptr;
  }
  {
    g_log = &replayed;
    Host host(ReplayPlayer::HostOptionsFor(file, dir.path() / "b"));
    ReplayPlayer player(host, file);
    host.Start(AdScene);
    EXPECT_TRUE(player.Play([&] {
      host.Step(1);
      return true;
    })) << player.error();
    EXPECT_FALSE(host.ads().FullScreenShowing());
    g_log = nullptr;
  }
  EXPECT_EQ(replayed, recorded);
}
