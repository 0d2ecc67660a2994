/*
 * Collects a live run into a ReplayFile. The constructor copies the starting state into the
 * header, pins the clock and hooks the host's input, lifecycle and window callbacks, each of which
 * ends in Add. Automation requests come in separately, through BeforeRequest and AfterRequest
 * around their handling. Finish stamps the end and writes the file. The callbacks hold `this`, so
 * the recorder must stay in place and be destroyed before the host.
 */
#include "engine/replay/ReplayRecorder.h"

#include <fstream>

#include "engine/ads/AdSettings.h"
#include "engine/ads/AdSystem.h"
#include "engine/app/Host.h"
#include "engine/automation/Request.h"
#include "engine/input/Input.h"
#include "engine/replay/ReplayClock.h"
#include "engine/storage/Prefs.h"

namespace wh {

ReplayAds ReplayAdsFrom(const AdSettings& s) {
  ReplayAds a;
  a.on = s.keysValid;
  a.loadDelay = s.loadDelay;
  a.noFill = s.noFill;
  a.rewardedOutcome = static_cast<int>(s.rewardedOutcome);
  a.rewardLabel = s.rewardLabel;
  a.rewardAmount = s.rewardAmount;
  a.interstitialCloseAfter = s.interstitialCloseAfter;
  a.rewardedLength = s.rewardedLength;
  return a;
}

// The reverse of ReplayAdsFrom, except that the key and units are not in the replay: with `on`
// they get fixed texts, and without it they stay as AdSettings sets them.
AdSettings AdSettingsFrom(const ReplayAds& a) {
  AdSettings s;
  if (a.on) {
    s.sdkKey = std::string(86, 'r');
    s.bannerUnit = "0000000000000001";
    s.interstitialUnit = "0000000000000002";
    s.rewardedUnit = "0000000000000003";
    s.keysValid = true;
  }
  s.loadDelay = a.loadDelay;
  s.noFill = a.noFill;
  // For a parsed file the number is 0 to 2, as ReadHeader checks.
  s.rewardedOutcome = static_cast<RewardedOutcome>(a.rewardedOutcome);
  s.rewardLabel = a.rewardLabel;
  s.rewardAmount = a.rewardAmount;
  s.interstitialCloseAfter = a.interstitialCloseAfter;
  s.rewardedLength = a.rewardedLength;
  return s;
}

ReplayRecorder::ReplayRecorder(Host& host, std::map<std::string, std::string> content) : host_(host) {
  ReplayHeader& h = file_.header;
  h.content = std::move(content);
  h.seed = host.options().seed;
  h.dt = host.options().dt;
  h.width = host.windowSize().x;
  h.height = host.windowSize().y;
  h.scene = host.options().firstScene;
  if (auto* store = host.world().GetSystem<StoreSystem>())
    for (auto& [key, value] : store->store().Entries()) h.saved.push_back({key, value});
  h.ads = ReplayAdsFrom(host.ads().settings());
  // Comes before the callbacks are set, so the pin is the first event and the player has its clock
  // before any other input.
  PinNow();

  host.input().heard = [this](const InputEvent& in) {
    ReplayEvent e;
    // Kinds other than Down, Up and Move are recorded as Back.
    e.kind = in.kind == InputEvent::Down   ? ReplayEvent::Kind::Down
             : in.kind == InputEvent::Up   ? ReplayEvent::Kind::Up
             : in.kind == InputEvent::Move ? ReplayEvent::Kind::Move
                                           : ReplayEvent::Kind::Back;
    e.x = in.screen.x;
    e.y = in.screen.y;
    Add(std::move(e));
  };
  host.lifecycleHeard = [this](bool isPause, bool value) {
    ReplayEvent e;
    e.kind = isPause ? ReplayEvent::Kind::Pause : ReplayEvent::Kind::Focus;
    e.flag = value;
    Add(std::move(e));
  };
  host.windowSizeHeard = [this](glm::ivec2 size) {
    ReplayEvent e;
    e.kind = ReplayEvent::Kind::Size;
    e.x = static_cast<float>(size.x);
    e.y = static_cast<float>(size.y);
    Add(std::move(e));
  };
}

ReplayRecorder::~ReplayRecorder() {
  host_.input().heard = nullptr;
  host_.lifecycleHeard = nullptr;
  host_.windowSizeHeard = nullptr;
  ReplayClock::Unpin();
}

// Pins the live run to the time read back from the written text, so detail the text cannot hold is
// lost here just as in playback and both clocks start equal.
void ReplayRecorder::PinNow() {
  ReplayEvent e;
  e.kind = ReplayEvent::Kind::Pin;
  const LocalDateTime at = ReplayClock::NowAsWritten(&e.text);
  ReplayClock::Pin(host_.world(), at);
  Add(std::move(e));
}

// The stamp is the number of frames already run: 12 means after twelve frames and before the next.
void ReplayRecorder::Add(ReplayEvent e) {
  e.frame = host_.framesRun();
  file_.events.push_back(std::move(e));
}

// A command not listed here is left out of the recording, so a new one that alters the run needs a
// case. Reading a saved value changes nothing; other operations on them are kept.
bool ReplayRecorder::ChangesPlay(const Request& r) {
  switch (r.command) {
    case Command::Load:
    case Command::Set:
    case Command::Call:
    case Command::Start:
    case Command::Invoke:
    case Command::Click:
    case Command::Clock:
    case Command::Lifecycle:
      return true;
    case Command::Prefs:
      return r.prefsOp != PrefsOp::Get;
    default:
      // Taps and moves reach the input system, which records them; the rest only look.
      return false;
  }
}

// Recorded ahead of the request because one such as "load" runs frames itself, and the stamp must
// be the frame it began on.
void ReplayRecorder::BeforeRequest(const Request& r, std::string_view line) {
  if (!ChangesPlay(r)) return;
  ReplayEvent e;
  e.kind = ReplayEvent::Kind::Command;
  e.text = std::string(line);
  Add(std::move(e));
}

// Once the clock request is handled, LocalNow gives its outcome, which is pinned and recorded as
// an event after the command.
void ReplayRecorder::AfterRequest(const Request& r) {
  if (r.command == Command::Clock && !r.clockNow) PinNow();
}

bool ReplayRecorder::Finish(const std::filesystem::path& path, std::uint64_t finalHash, std::string* error) {
  file_.endFrame = host_.framesRun();
  file_.finalHash = Hex64(finalHash);
  const std::string bytes = WriteReplay(file_);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  // Tested after closing, since buffered bytes may only fail to reach the disk then.
  if (!out) {
    if (error) *error = "the replay could not be written to " + path.string();
    return false;
  }
  return true;
}

}  // namespace wh
