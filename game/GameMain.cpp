#include "game/GameMain.h"

#include <CLI/CLI.hpp>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <exception>
#include <functional>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/app/Host.h"
#include "engine/app/HostAutomation.h"
#include "engine/app/WindowHost.h"
#include "engine/automation/AutomationServer.h"
#include "engine/automation/LineReader.h"
#include "engine/automation/Request.h"
#include "engine/core/Log.h"
#include "engine/core/Version.h"
#include "engine/core/World.h"
#include "game/GameTypes.h"
#include "game/bot/Autoplay.h"
#include "game/content/GameData.h"
#include "game/scenes/Scenes.h"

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

wh::HostOptions HostOptionsFrom(const CommandLine& cl, const wh::SceneDef* demo) {
  wh::HostOptions o;
  if (!cl.dataDir.empty()) o.dataDir = cl.dataDir;
  o.seed = cl.seed;
  o.dt = cl.dt;
  o.firstScene = cl.demo && demo ? demo->index : cl.scene;
  o.inspect = cl.inspect;
  return o;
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

int RunWindowed(const CommandLine& cl, const wh::SceneDef* demo, const std::shared_ptr<const GameContent>& content) {
  wh::HostOptions options = HostOptionsFrom(cl, demo);
  options.realAudio = true;
  wh::WindowHost host(options);
  if (!host.Open("Wordheap", wh::ParseAntialiasing(cl.antialias).value_or(wh::Antialiasing::Auto))) {
    std::fprintf(
        stderr,
        "wordheap: no window can be opened here (is there a display?); try --automation --headless\n");
    return 1;
  }
  host.ShowStats(cl.stats);
  host.Start(SceneRegistration(demo, content));
  if (!cl.automation) {
    host.Run();
    return 0;
  }
  std::signal(SIGPIPE, SIG_IGN);
  host.IgnoreDevicePointer(true);  // the driver's taps and moves are the pointer
  wh::AutomationServer server(host, wh::MakeHostHooks(host, &host));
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
  return code;
}

// Answers go to standard output and nothing else does; the log goes to stderr and the log file.
int RunHeadlessAutomation(const CommandLine& cl, const wh::SceneDef* demo,
                          const std::shared_ptr<const GameContent>& content) {
  // A driver that goes away mid-answer must not kill the game with SIGPIPE; the loop sees the
  // closed stream and ends.
  std::signal(SIGPIPE, SIG_IGN);
  try {
    wh::Host host(HostOptionsFrom(cl, demo));
    host.Start(SceneRegistration(demo, content));
    return wh::RunAutomation(host, wh::MakeHostHooks(host, nullptr), std::cin, std::cout);
  } catch (const wh::DataFolderInUse& e) {
    return FolderInUse(e);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "wordheap: cannot start: %s\n", e.what());
    return 1;
  }
}

}  // namespace

int RunWordheap(int argc, char** argv, const wh::SceneDef* demo) {
  CLI::App app{"Wordheap: tap copies from the heap, match three of a kind, spell the word."};
  app.set_version_flag("--version", std::string("wordheap ") + WH_VERSION);
  CommandLine cl;
  CLI::Option* automation = app.add_flag(
      "--automation", cl.automation,
      "Drive the game with one JSON request per line on standard input; answers go to standard output");
  app.add_flag("--headless", cl.headless, "No window and no GL; frames advance only when a request asks")
      ->needs(automation);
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
  app.add_flag("--stats", cl.stats,
               "Show frame time, draw calls and triangles in a corner (F3 switches them)");
  app.add_option("--antialias", cl.antialias,
                 "Edge smoothing: auto (multisampling on a GPU, a post pass on software GL), msaa, fxaa "
                 "or off; the environment variable WORDHEAP_ANTIALIAS sets it too")
      ->check(CLI::IsMember({"auto", "msaa", "fxaa", "off"}))
      ->capture_default_str();
  try {
    app.parse(argc, argv);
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
  // The window's heap settings must come before the first thread (the media are made on several).
  if (cl.autoplay.empty() && !cl.headless) wh::WindowHost::PrepareHeap();
  // Drawn and made once for the run; every scene and every reload shares this one copy.
  MakeGameMedia(*content);
  RegisterGameTypes();
  if (!cl.autoplay.empty()) {
    std::string error;
    const auto levels = ParseNumberList(cl.autoplay, 0, 1'000'000, &error);
    const auto seeds = levels ? ParseNumberList(cl.seeds, 0, std::int64_t{1} << 62, &error) : std::nullopt;
    if (!levels || !seeds) {
      std::fprintf(stderr, "wordheap: %s\n", error.c_str());
      return 2;
    }
    return RunAutoplay(*levels, *seeds, content, std::cout);
  }
  if (cl.automation && cl.headless) return RunHeadlessAutomation(cl, demo, content);
  try {
    return RunWindowed(cl, demo, content);
  } catch (const wh::DataFolderInUse& e) {
    return FolderInUse(e);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "wordheap: %s\n", e.what());
    return 1;
  }
}
