// Plays a recorded run back on a fresh host through the same entry points the inputs came in by:
// pointer and back key into the input system, focus and background changes and the layout size
// through the host, automation requests through an automation server of its own. Each event is
// applied between the same two frames as when it was recorded.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/Host.h"
#include "engine/replay/ReplayFile.h"

namespace wh {

class AutomationServer;

class ReplayPlayer {
 public:
  using ContentNames = std::map<std::string, std::string>;  // content part -> what to call it

  // Why this game cannot play `file` (content parts recorded that differ from `now`, or are
  // missing on either side, each named by `names`); nullopt when it can.
  static std::optional<std::string> Mismatch(const ReplayFile& file,
                                             const std::map<std::string, std::string>& now,
                                             const ContentNames& names);
  // The options of a host that plays `file` on the data folder `dataDir`.
  static HostOptions HostOptionsFor(const ReplayFile& file, const std::filesystem::path& dataDir);

  // Puts the recorded saved progress into the host's store and its layout size in place; call
  // before the host builds its first scene.
  ReplayPlayer(Host& host, const ReplayFile& file);
  ~ReplayPlayer();
  ReplayPlayer(const ReplayPlayer&) = delete;
  ReplayPlayer& operator=(const ReplayPlayer&) = delete;

  // Plays to the recorded end: applies each frame's events, then runs the frame with `step`
  // (which returns false when the player stopped it, a closed window). False when the run did
  // not reach its end; `error()` says why.
  bool Play(const std::function<bool()>& step);
  const std::string& error() const { return error_; }

 private:
  void ApplyEventsOfThisFrame();

  Host& host_;
  const ReplayFile& file_;
  std::unique_ptr<AutomationServer> server_;
  std::size_t next_ = 0;
  std::string error_;
};

}  // namespace wh
