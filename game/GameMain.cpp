#include "game/GameMain.h"

#include <CLI/CLI.hpp>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <exception>
#include <functional>
#include <future>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/app/Host.h"
#include "engine/app/HostAutomation.h"
#include "engine/app/StartTrace.h"
#include "engine/app/WindowHost.h"
#include "engine/automation/AutomationServer.h"
#include "engine/automation/LineReader.h"
#include "engine/automation/Request.h"
#include "engine/core/Log.h"
#include "engine/core/Version.h"
#include "engine/core/World.h"
#include "engine/render/FontLocator.h"
#include "engine/system/DataDir.h"
#include "engine/replay/ReplayRecorder.h"
#include "game/GameTypes.h"
#include "game/ReplayRun.h"
#include "game/match/MatchStateHash.h"
#include "game/bot/Autoplay.h"
#include "game/bot/Soak.h"
#include "game/bot/WindowAutoplay.h"
#include "game/content/GameData.h"
#include "game/content/MediaCache.h"
#include "game/economy/WheelData.h"
#include "game/economy/WheelFace.h"
#include "game/scenes/Scenes.h"
#include "game/screens/LeavesScreen.h"

namespace {

struct CommandLine {
  bool automation = false;
  bool headless = false;
  std::uint64_t seed = 1;
  std::string dataDir;
  float dt = 1.0f / 60.0f;
  int scene = 0;
  bool demo = false;
  std::string levels;
  bool inspect = false;
  std::string autoplay;
  std::string seeds = "1";
  std::string shots;
  int soak = 0;
  bool soakUntimed = false;
  std::string record;
  std::string replay;
  bool stats = false;
  std::string antialias = "auto";
};

// The game's scenes, and the demo's when the binary was given one.
std::function<void(wh::World&)> SceneRegistration(const wh::SceneDef* demo,
                                                  const std::shared_ptr<const GameContent>& content) {
  return [demo, content](wh::World& w) {
    RegisterGameScenes(w, content);
    if (demo) w.RegisterScene(*demo);
  };
}

// Exit code of a copy started on a data folder another running copy holds.
constexpr int kExitFolderInUse = 3;

int FolderInUse(const wh::DataFolderInUse& e) {
  std::fprintf(stderr,
               "wordheap: %s; only one copy of the game can play on a data folder. Close the other one, "
               "or start this one with --inspect to look at the saved progress without changing it.\n",
               e.what());
  return kExitFolderInUse;
}

// The sounds and sprites are kept in the data folder between runs. A look at another copy's
// save reads them but writes nothing there, and neither does the level bot, which plays in
// folders of its own and leaves the player's alone.
MediaCache MediaCacheFor(const CommandLine& cl) {
  const std::filesystem::path dir =
      wh::ResolveDataDir(cl.dataDir.empty() ? std::nullopt : std::optional<std::filesystem::path>(cl.dataDir));
  const bool mayWrite = !cl.inspect && cl.autoplay.empty();
  std::error_code ec;
  std::string why;
  // The host makes the folder too and says why when it cannot; here only a missing one is made.
  if (mayWrite && !std::filesystem::exists(std::filesystem::symlink_status(dir, ec))) wh::EnsurePrivateDir(dir, &why);
  return MediaCache(dir, mayWrite);
}

wh::HostOptions HostOptionsFrom(const CommandLine& cl, const wh::SceneDef* demo) {
  wh::HostOptions o;
  if (!cl.dataDir.empty()) o.dataDir = cl.dataDir;
  o.seed = cl.seed;
  o.dt = cl.dt;
  o.firstScene = cl.demo && demo ? demo->index : cl.scene;
  o.inspect = cl.inspect;
  return o;
}

// A recorder on `host` when the command line asks for one; made before the first scene.
std::unique_ptr<wh::ReplayRecorder> MaybeRecorder(const CommandLine& cl, wh::Host& host,
                                                  const std::filesystem::path& levels) {
  if (cl.record.empty()) return nullptr;
  return std::make_unique<wh::ReplayRecorder>(host, ReplayContentHashes(levels));
}

void ListenToRequests(wh::ReplayRecorder* recorder, wh::AutomationServer& server) {
  if (!recorder) return;
  server.requestHeard = [recorder](const wh::Request& r, std::string_view line) { recorder->BeforeRequest(r, line); };
  server.requestDone = [recorder](const wh::Request& r) { recorder->AfterRequest(r); };
}

// Writes the recording when the game quits, with the hash of the state it quit in.
int FinishRecording(const CommandLine& cl, wh::ReplayRecorder* recorder, wh::Host& host, int code) {
  if (!recorder) return code;
  std::string error;
  const std::uint64_t hash = HashGameState(host.world());
  if (!recorder->Finish(cl.record, hash, &error)) {
    std::fprintf(stderr, "wordheap: %s\n", error.c_str());
    return code == 0 ? 1 : code;
  }
  std::fprintf(stderr, "wordheap: recorded %s (frame %lld, state %s)\n", cl.record.c_str(),
               static_cast<long long>(host.framesRun()), wh::Hex64(hash).c_str());
  return code;
}

// Reads standard input on a thread of its own so the window keeps drawing; the main loop takes
// whole lines from it between frames. Lines are capped as in headless mode, and the reader waits
// while the main loop is behind, so a driver that floods the game costs it no memory.
class StdinLines {
 public:
  struct Line {
    wh::LineReader::Result result;
    std::string text;
  };

  // The reading thread may still be blocked on stdin when the game quits, so what it touches is
  // shared with it rather than owned by this object.
  StdinLines() : state_(std::make_shared<State>()) {
    std::thread([state = state_] {
      wh::LineReader reader(std::cin, wh::kMaxRequestBytes);
      Line line;
      while ((line.result = reader.Next(line.text)) != wh::LineReader::Result::End) {
        std::unique_lock lock(state->mutex);
        state->room.wait(lock, [&] { return state->lines.size() < kMaxQueued; });
        state->lines.push_back(std::move(line));
      }
      std::lock_guard lock(state->mutex);
      state->ended = true;
    }).detach();
  }
  bool Next(Line* line, bool* ended) {
    std::lock_guard lock(state_->mutex);
    *ended = state_->ended && state_->lines.empty();
    if (state_->lines.empty()) return false;
    *line = std::move(state_->lines.front());
    state_->lines.pop_front();
    state_->room.notify_one();
    return true;
  }

 private:
  static constexpr std::size_t kMaxQueued = 64;
  struct State {
    std::mutex mutex;
    std::condition_variable room;
    std::deque<Line> lines;
    bool ended = false;
  };
  std::shared_ptr<State> state_;
};

// `media` is being made on a worker; the first scene waits for it.
int RunWindowed(const CommandLine& cl, const wh::SceneDef* demo, const std::shared_ptr<const GameContent>& content,
                const std::filesystem::path& levels, std::future<void>& media) {
  wh::HostOptions options = HostOptionsFrom(cl, demo);
  options.realAudio = true;
  wh::WindowHost host(options);
  wh::StartTrace::Mark("host made (data folder, store)");
  if (!host.Open("Wordheap", wh::ParseAntialiasing(cl.antialias).value_or(wh::Antialiasing::Auto))) {
    std::fprintf(
        stderr,
        "wordheap: no window can be opened here (is there a display?); try --automation --headless\n");
    return 1;
  }
  auto recorder = MaybeRecorder(cl, host, levels);
  if (recorder) host.UseFixedStep(true);  // frames as headless, so the replay steps alike
  host.ShowStats(cl.stats);
  media.get();
  wh::StartTrace::Mark("media joined");
  host.Start(SceneRegistration(demo, content));
  wh::StartTrace::Mark("first scene built");
  if (!cl.automation) {
    host.Run();
    return FinishRecording(cl, recorder.get(), host, 0);
  }
  std::signal(SIGPIPE, SIG_IGN);
  host.IgnoreDevicePointer(true);  // the driver's taps and moves are the pointer
  wh::AutomationServer server(host, wh::MakeHostHooks(host, &host));
  ListenToRequests(recorder.get(), server);
  StdinLines input;
  int code = 0;
  host.Run([&] {
    StdinLines::Line line;
    bool ended = false;
    while (input.Next(&line, &ended)) {
      const wh::Json answer =
          line.result == wh::LineReader::Result::TooLong
              ? wh::AutomationServer::ErrorAnswer(wh::LineReader::TooLongReason(wh::kMaxRequestBytes))
              : server.Handle(line.text);
      std::cout << wh::AutomationServer::AnswerLine(answer) << std::endl;
      if (server.quitRequested()) {
        host.Quit();
        return;
      }
    }
    if (ended) host.Quit();
  });
  return FinishRecording(cl, recorder.get(), host, code);
}

// Answers go to standard output and nothing else does; the log goes to stderr and the log file.
int RunHeadlessAutomation(const CommandLine& cl, const wh::SceneDef* demo,
                          const std::shared_ptr<const GameContent>& content, const std::filesystem::path& levels) {
  // A driver that goes away mid-answer must not kill the game with SIGPIPE; the loop sees the
  // closed stream and ends.
  std::signal(SIGPIPE, SIG_IGN);
  try {
    wh::Host host(HostOptionsFrom(cl, demo));
    auto recorder = MaybeRecorder(cl, host, levels);
    host.Start(SceneRegistration(demo, content));
    const int code = wh::RunAutomation(host, wh::MakeHostHooks(host, nullptr), std::cin, std::cout,
                                       [&](wh::AutomationServer& server) { ListenToRequests(recorder.get(), server); });
    return FinishRecording(cl, recorder.get(), host, code);
  } catch (const wh::DataFolderInUse& e) {
    return FolderInUse(e);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "wordheap: cannot start: %s\n", e.what());
    return 1;
  }
}

}  // namespace

int RunWordheap(int argc, char** argv, const wh::SceneDef* demo) {
  wh::StartTrace::Mark("main");
  CLI::App app{"Wordheap: tap copies from the heap, match three of a kind, spell the word."};
  app.set_version_flag("--version", std::string("wordheap ") + WH_VERSION);
  CommandLine cl;
  CLI::Option* automation = app.add_flag(
      "--automation", cl.automation,
      "Drive the game with one JSON request per line on standard input; answers go to standard output");
  CLI::Option* headless =
      app.add_flag("--headless", cl.headless, "No window and no GL: with --automation frames advance only when a request asks");
  // CLI11 would wrap "-3" into a huge unsigned seed; a negative seed is a typo, so say so.
  const CLI::Validator notNegative(
      [](std::string& v) {
        return v.rfind('-', 0) == 0 ? std::string("a seed is a whole number from 0") : std::string();
      },
      "", "NotNegative");
  app.add_option("--seed", cl.seed, "Seed of the random source")->check(notNegative)->capture_default_str();
  app.add_option("--data-dir", cl.dataDir, "Folder for saved progress and the log (default: $XDG_DATA_HOME/wordheap)");
  app.add_option("--dt", cl.dt, "Fixed frame step in seconds")->check(CLI::Range(0.0001f, 1.0f))->capture_default_str();
  app.add_option("--scene", cl.scene, "Index of the first scene")->check(CLI::NonNegativeNumber)->capture_default_str();
  if (demo) app.add_flag("--demo", cl.demo, "Start the platform demo scene instead of the game");
  app.add_option("--levels", cl.levels, "Level records to play (default: data/levels.json)");
  app.add_flag("--inspect", cl.inspect,
               "Open the saved progress read-only (also while another copy plays); nothing is saved");
  CLI::Option* autoplay =
      app.add_option("--autoplay", cl.autoplay,
                     "Let the level bot play these levels headless (e.g. 0-59,75) and print a table; exits 1 "
                     "if it loses an authored level")
          ->excludes(automation);
  app.add_option("--seeds", cl.seeds, "Seeds for --autoplay, each level is played once per seed (e.g. 1-5)")
      ->needs(autoplay)
      ->capture_default_str();
  app.add_option("--shots", cl.shots,
                 "Play the --autoplay levels in a window instead, one after another, writing pictures and "
                 "report.txt into this folder (with the first of --seeds)")
      ->needs(autoplay);
  CLI::Option* soak =
      app.add_option("--soak", cl.soak,
                     "Let the level bot play this many levels in a row in one headless game, with power-ups, the "
                     "shop, the wheel and the calendar, and print memory and frame-time figures")
          ->check(CLI::Range(1, 100000))
          ->excludes(automation)
          ->excludes(autoplay);
  app.add_flag("--soak-untimed", cl.soakUntimed,
               "Print the soak's frame time as a figure only; crashes, error lines and memory still fail it")
      ->needs(soak);
  CLI::Option* record =
      app.add_option("--record", cl.record,
                     "Record the run into this file: the seed, the settings and saved progress it starts from, "
                     "every input with its frame, and the final state's hash when the game quits")
          ->excludes(autoplay)
          ->excludes(soak);
  app.add_option("--replay", cl.replay,
                 "Play a recorded run back (with --headless: without a window) on a throw-away data folder "
                 "and say whether its final state matches the recording; exits 1 when it differs")
      ->excludes(automation)
      ->excludes(autoplay)
      ->excludes(soak)
      ->excludes(record);
  app.add_flag("--stats", cl.stats,
               "Show frame time, draw calls and triangles in a corner (F3 switches them)");
  app.add_option("--antialias", cl.antialias,
                 "Edge smoothing: auto (multisampling on a GPU, a post pass on software GL), msaa, fxaa "
                 "or off; the environment variable WORDHEAP_ANTIALIAS sets it too")
      ->check(CLI::IsMember({"auto", "msaa", "fxaa", "off"}))
      ->capture_default_str();
  try {
    app.parse(argc, argv);
    if (cl.headless && !cl.automation && cl.replay.empty())
      throw CLI::RequiresError(headless->get_name(), "--automation or --replay");
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    app.exit(e);
    std::fputs(app.help().c_str(), stderr);
    return 2;
  }
  // The level records are checked before anything is written: a bad file stops the game here.
  const std::filesystem::path levels = cl.levels.empty() ? DefaultLevelsFile() : std::filesystem::path(cl.levels);
  auto content = std::make_shared<GameContent>();
  if (auto err = LoadGameContent(levels, *content)) {
    std::fprintf(stderr, "%s\n", err->c_str());
    return 1;
  }
  wh::StartTrace::Mark("command line and level records read");
  // The window's heap settings must come before the first thread (the media are made on several).
  if (cl.autoplay.empty() && !cl.headless && cl.soak == 0) wh::WindowHost::PrepareHeap();
  const bool windowed = cl.autoplay.empty() && cl.soak == 0 && cl.replay.empty() && !(cl.automation && cl.headless);
  // The fonts are looked for while the rest starts; the window's first texts are drawn with them.
  if (windowed) wh::FontLocator::StartDefault();
  // The leaves and the wheel's face are read back or painted on threads of their own while the
  // rest starts.
  const MediaCache cache = MediaCacheFor(cl);
  const int wheelSize = ShippedWheel().pictureSize, wheelPieces = static_cast<int>(ShippedWheel().pieces.size());
  LeavesScreen::StartPainting(&cache);
  StartPaintingWheelFace(wheelSize, wheelPieces, &cache);
  // A return before the first scene (a folder in use, say) must not leave the painters and the
  // font search running while the process ends: they may log, and the log goes with the other
  // statics.
  struct PaintersDone {
    int size, pieces;
    ~PaintersDone() {
      try {
        LeavesScreen::Sprites();
        WheelFaceSprite(size, pieces);
        wh::FontLocator::FinishStarted();
      } catch (const std::exception&) {
      }
    }
  } paintersDone{wheelSize, wheelPieces};
  wh::StartTrace::Mark("painters started");
  // Drawn and made once for the run (or read back from the data folder's cache); every scene and
  // every reload shares this one copy. A window makes them on a worker while it opens, which is
  // most of a first launch's start; the other runs need them at once.
  std::future<void> media = std::async(windowed ? std::launch::async : std::launch::deferred, [&content, &cache] {
    MakeGameMedia(*content, cache);
    wh::StartTrace::Mark("sprites and sounds ready");
  });
  if (!windowed) media.get();
  RegisterGameTypes();
  wh::StartTrace::Mark("types registered");
  if (!cl.autoplay.empty()) {
    std::string error;
    const auto levels = ParseNumberList(cl.autoplay, 0, 1'000'000, &error);
    const auto seeds = levels ? ParseNumberList(cl.seeds, 0, std::int64_t{1} << 62, &error) : std::nullopt;
    if (!levels || !seeds) {
      std::fprintf(stderr, "wordheap: %s\n", error.c_str());
      return 2;
    }
    // The pictures go where the player asked, from where the game was started (the game's own
    // screenshot request puts a relative path in the data folder).
    if (!cl.shots.empty())
      return RunWindowAutoplay(*levels, static_cast<std::uint64_t>(seeds->front()), content,
                               std::filesystem::absolute(cl.shots).string(),
                               std::cout);
    return RunAutoplay(*levels, *seeds, content, std::cout);
  }
  if (cl.soak > 0) return RunSoak(cl.soak, cl.seed, !cl.soakUntimed, content, std::cout);
  if (!cl.replay.empty())
    return RunReplay(cl.replay, cl.headless, levels, SceneRegistration(demo, content), std::cout, std::cerr);
  if (cl.automation && cl.headless) return RunHeadlessAutomation(cl, demo, content, levels);
  try {
    return RunWindowed(cl, demo, content, levels, media);
  } catch (const wh::DataFolderInUse& e) {
    return FolderInUse(e);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "wordheap: %s\n", e.what());
    return 1;
  }
}
