/*
 * Plays a recorded run back and says whether it ends in the state the recording ended in. The
 * recording is read, parsed and checked against hashes of the present game data; the same hash
 * function serves the recorder, so both sides compare like with like. A host is then made on a
 * throw-away data folder, with or without a window, and a player feeds it frame by frame. The
 * final state's hash decides the result.
 */
#include "game/ReplayRun.h"

#include <stdlib.h>

#include <chrono>
#include <memory>
#include <optional>
#include <ostream>
#include <system_error>
#include <thread>

#include "engine/app/Host.h"
#include "engine/app/WindowHost.h"
#include "engine/system/DataFile.h"
#include "engine/replay/ReplayFile.h"
#include "engine/replay/ReplayPlayer.h"
#include "game/economy/DailyRewardsFile.h"
#include "game/economy/WheelData.h"
#include "game/match/MatchStateHash.h"

namespace {

// An unreadable file hashes as the word "missing" instead of failing, so its absence is a stable
// value too: a recording made without the file agrees with a replay without it.
std::string HashOfFile(const std::filesystem::path& path) {
  std::string error;
  const std::optional<std::string> bytes = wh::DataFile::Read(path, "data file", &error);
  return wh::Hex64(wh::Fnv1a(bytes ? *bytes : std::string("missing")));
}

// The keys must be those of ReplayContentHashes; the texts are for people.
const wh::ReplayPlayer::ContentNames& ContentNames() {
  static const wh::ReplayPlayer::ContentNames names{
      {"levels", "the level records"},
      {"dailyrewards", "the daily rewards data"},
      {"wheel", "the prize wheel data"},
      {"rules", "the game's rules version (the game changed how it plays)"},
  };
  return names;
}

// A private folder of its own under the temporary directory, removed when the replay is over.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "wordheap-replay-XXXXXX").string();
    // mkdtemp replaces the six X in place and creates the folder. On failure path_ stays empty,
    // which RunReplay tests for.
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    // The error_code form reports failure without a filesystem exception, which must not leave a
    // destructor.
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace

std::map<std::string, std::string> ReplayContentHashes(const std::filesystem::path& levelsFile) {
  return {
      {"levels", HashOfFile(levelsFile)},
      {"dailyrewards", HashOfFile(DefaultDailyRewardsFile())},
      {"wheel", HashOfFile(DefaultWheelFile())},
      {"rules", wh::Hex64(static_cast<std::uint64_t>(kPlayRulesVersion))},
  };
}

// Returns 0 for a match, 1 when the run differs or stops early, and 2 when it cannot be played at
// all.
int RunReplay(const std::filesystem::path& path, bool headless, const std::filesystem::path& levelsFile,
              const std::function<void(wh::World&)>& registerScenes, std::ostream& out, std::ostream& err) {
  const auto refuse = [&](const std::string& why) {
    err << "wordheap: cannot replay " << path.string() << ": " << why << "\n";
    return 2;
  };
  std::string readError;
  const std::optional<std::string> bytes = wh::DataFile::Read(path, "replay file", &readError, wh::kMaxReplayBytes);
  if (!bytes) {
    const std::string named = path.string() + ": ";
    // refuse already names the file, so a leading path is cut: for run.rec, "run.rec: no access"
    // becomes "no access".
    const bool prefixed = readError.rfind(named, 0) == 0;
    return refuse("it cannot be read (" + (prefixed ? readError.substr(named.size()) : readError) + ")");
  }
  auto parsed = wh::ParseReplay(*bytes);
  if (auto* why = std::get_if<std::string>(&parsed)) return refuse(*why);
  // Refers into parsed, which must outlive it.
  const wh::ReplayFile& file = std::get<wh::ReplayFile>(parsed);
  if (auto why = wh::ReplayPlayer::Mismatch(file, ReplayContentHashes(levelsFile), ContentNames()))
    return refuse(*why);

  // Declared outside the blocks that hold the host, so the host is gone before its folder is
  // removed.
  ScratchFolder scratch;
  if (scratch.path().empty()) return refuse("no temporary folder can be made to play it in");
  wh::HostOptions options = wh::ReplayPlayer::HostOptionsFor(file, scratch.path() / "data");
  std::uint64_t hash = 0;
  std::int64_t frame = 0;
  std::string error;
  bool reached = false;
  if (headless) {
    wh::Host host(options);
    wh::ReplayPlayer player(host, file);
    host.Start(registerScenes);
    reached = player.Play([&] {
      host.Step(1);
      return true;
    });
    // Copied out here because the player and the world end with this block.
    error = player.error();
    hash = HashGameState(host.world());
    frame = host.framesRun();
  } else {
    options.realAudio = true;
    wh::WindowHost host(options);
    if (!host.Open("Wordheap replay"))
      return refuse("no window can be opened here (is there a display?); try --headless");
    host.Replaying(true);
    host.RequestWindowSize(file.header.width, file.header.height);
    wh::ReplayPlayer player(host, file);
    host.Start(registerScenes);
    // Played at the speed it was recorded at, each frame the recorded step.
    using Clock = std::chrono::steady_clock;
    const auto step =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(file.header.dt));
    auto due = Clock::now();
    reached = player.Play([&] {
      host.Frame(file.header.dt);
      if (host.quitRequested()) return false;
      // The due time moves by the fixed step, not from now, so lost time is made up. With a step
      // of 16.7 ms, a frame of 25 ms is followed by no sleep, and frames of 10 ms then run back to
      // back until the third, done at 45 ms, waits for 50.
      due += step;
      if (due > Clock::now()) std::this_thread::sleep_until(due);
      return true;
    });
    error = player.error();
    hash = HashGameState(host.world());
    frame = host.framesRun();
  }
  if (!reached) {
    err << "wordheap: the replay did not reach its end: " << error << "\n";
    out << "replay: differs (stopped at frame " << frame << " of " << file.endFrame << ")\n";
    return 1;
  }
  const std::string got = wh::Hex64(hash);
  if (got == file.finalHash) {
    out << "replay: match (frame " << frame << ", state " << got << ")\n";
    return 0;
  }
  out << "replay: differs (frame " << frame << ": recorded state " << file.finalHash << ", replayed state "
      << got << ")\n";
  return 1;
}
