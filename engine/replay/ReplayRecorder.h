// Records a run as it is played: made on a host before its first scene is built, it takes the
// starting point (seed, frame step, layout size, saved progress, ad behaviour, the content's
// hashes) and from then on hears every input where it enters the game: the pointer and the back
// key at the input system, focus and background changes and the layout size at the host, and the
// automation requests that change play. The local clock is pinned to the moment recording began
// and runs on with game time, so the replay sees the same dates.
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/replay/ReplayFile.h"

namespace wh {

class Host;
struct Request;
struct AdSettings;

class ReplayRecorder {
 public:
  ReplayRecorder(Host& host, std::map<std::string, std::string> content);
  ~ReplayRecorder();
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  // Around each automation request: the ones that change play are kept (taps and moves come in
  // through the input system and are heard there); a clock handed back to the device is pinned
  // again, at the device's time, and that is kept too.
  void BeforeRequest(const Request& request, std::string_view line);
  void AfterRequest(const Request& request);

  // Whether an automation request changes play (and so belongs in a recording).
  static bool ChangesPlay(const Request& request);

  // Ends the recording at the current frame with the final state's hash and writes the file;
  // false with the reason when it cannot be written.
  bool Finish(const std::filesystem::path& file, std::uint64_t finalHash, std::string* error);

  const ReplayFile& file() const { return file_; }

 private:
  void Add(ReplayEvent e);
  void PinNow();

  Host& host_;
  ReplayFile file_;
};

// The header fields of ad settings, and settings made from them for a replay (placeholder key and
// units of the right form when the recorded run had ads on: the built-in network only compares
// them).
ReplayAds ReplayAdsFrom(const AdSettings& s);
AdSettings AdSettingsFrom(const ReplayAds& a);

}  // namespace wh
