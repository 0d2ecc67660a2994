/*
 * Drives a host through a recorded run. Mismatch and HostOptionsFor come first, to decide whether
 * the file can be played and to set up the host; the constructor then loads the saved values. Play
 * alternates between applying the events due at the host's frame count and running one frame
 * through the caller's step. The host and the file are held by reference and must outlive the
 * player.
 */
#include "engine/replay/ReplayPlayer.h"

#include "engine/ads/AdSettings.h"
#include "engine/app/HostAutomation.h"
#include "engine/automation/AutomationServer.h"
#include "engine/input/Input.h"
#include "engine/replay/ReplayClock.h"
#include "engine/replay/ReplayRecorder.h"
#include "engine/storage/Prefs.h"

namespace wh {

// The first loop notes recorded parts that are absent or have another hash now, the second those
// only this game has, so a part is listed once. A part without an entry in `names` appears under
// its own key.
std::optional<std::string> ReplayPlayer::Mismatch(const ReplayFile& file,
                                                  const std::map<std::string, std::string>& now,
                                                  const ContentNames& names) {
  std::string differ;
  const auto name = [&](const std::string& part) {
    const auto n = names.find(part);
    return n == names.end() ? part : n->second;
  };
  const auto note = [&](const std::string& part) { differ += (differ.empty() ? "" : ", ") + name(part); };
  for (const auto& [part, hash] : file.header.content) {
    const auto here = now.find(part);
    if (here == now.end() || here->second != hash) note(part);
  }
  for (const auto& [part, hash] : now)
    if (!file.header.content.count(part)) note(part);
  if (differ.empty()) return std::nullopt;
  return "this replay was recorded with other content than this game has: " + differ +
         " differ; it would not play the same, so it is not played";
}

// The window size and saved values are not options; the constructor applies them to the host.
HostOptions ReplayPlayer::HostOptionsFor(const ReplayFile& file, const std::filesystem::path& dataDir) {
  HostOptions o;
  o.dataDir = dataDir;
  o.seed = file.header.seed;
  o.dt = file.header.dt;
  o.firstScene = file.header.scene;
  o.adSettings = std::make_shared<const AdSettings>(AdSettingsFrom(file.header.ads));
  return o;
}

ReplayPlayer::ReplayPlayer(Host& host, const ReplayFile& file) : host_(host), file_(file) {
  if (auto* store = host.world().GetSystem<StoreSystem>()) {
    KeyValueStore& kv = store->store();
    // Writes over equal keys and leaves the store's other keys as they are.
    for (const ReplaySavedValue& v : file.header.saved) {
      if (const auto* i = std::get_if<std::int32_t>(&v.value))
        kv.SetInt(v.key, *i);
      else if (const auto* f = std::get_if<float>(&v.value))
        kv.SetFloat(v.key, *f);
      else
        kv.SetString(v.key, std::get<std::string>(v.value));
    }
  }
  host.SetWindowSize(file.header.width, file.header.height);
  server_ = std::make_unique<AutomationServer>(host, MakeHostHooks(host, nullptr));
}

ReplayPlayer::~ReplayPlayer() {
  server_.reset();
  // The pinned clock points into the host's world, so it is released while the host still exists.
  ReplayClock::Unpin();
}

// `next_` only moves forward, so an event is applied once. Events at or below the frame count are
// due: at frame 12, two events stamped 12 both run before the next step.
void ReplayPlayer::ApplyEventsOfThisFrame() {
  // The frame is read afresh for each event: a request such as "load" runs frames of its own,
  // and what was recorded after it belongs to the frame it ended on.
  for (; next_ < file_.events.size() && file_.events[next_].frame <= host_.framesRun(); ++next_) {
    const ReplayEvent& e = file_.events[next_];
    const glm::vec2 p(e.x, e.y);
    switch (e.kind) {
      case ReplayEvent::Kind::Pin:
        if (auto at = ParseRoundTrip(e.text))
          ReplayClock::Pin(host_.world(), *at);
        else if (error_.empty())
          error_ = "damaged replay file: a clock time at frame " + std::to_string(e.frame) + " is not a date";
        break;
      case ReplayEvent::Kind::Move:
        host_.input().PointerMove(p);
        break;
      case ReplayEvent::Kind::Down:
        host_.input().PointerDown(p);
        break;
      case ReplayEvent::Kind::Up:
        host_.input().PointerUp(p);
        break;
      case ReplayEvent::Kind::Back:
        host_.input().BackPressed();
        break;
      case ReplayEvent::Kind::Focus:
        host_.SendFocus(e.flag);
        break;
      case ReplayEvent::Kind::Pause:
        host_.SendPause(e.flag);
        break;
      case ReplayEvent::Kind::Size:
        host_.SetWindowSize(static_cast<int>(e.x), static_cast<int>(e.y));
        break;
      case ReplayEvent::Kind::Command:
        server_->Handle(e.text);  // the answer was for the driver, who is not here
        break;
    }
  }
}

// `step` must advance the host's frame count, or the loop would not end.
bool ReplayPlayer::Play(const std::function<bool()>& step) {
  for (;;) {
    ApplyEventsOfThisFrame();
    if (!error_.empty()) return false;
    // Tested after the events, so input recorded after the last frame is still applied. With an
    // end frame of 0, the events of frame 0 run and `step` is not called.
    if (host_.framesRun() >= file_.endFrame) return true;
    if (!step()) {
      error_ =
          "stopped at frame " + std::to_string(host_.framesRun()) + " of " + std::to_string(file_.endFrame);
      return false;
    }
  }
}

}  // namespace wh
