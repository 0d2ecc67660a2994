// A recorded run as a file: what the run started from and every input with the frame it came
// before, so that the same build with the same content plays it again to the same end.
//
//   wordheap-replay 1                     format version; a reader of another version refuses
//   {"content":{...},"seed":1,...}        the header (see ReplayHeader)
//   [0,"pin","2026-12-24T10:00:00.0000000+00:00"]
//   [12,"move",270.5,480],[12,"down",...] one event per line: frame, kind, its values
//   {"end":1234,"hash":"0123456789abcdef"} the frame the run ended on and its state's hash
//   check 0123456789abcdef                FNV-1a of every byte after the first line up to here
//
// The reader takes any bytes: a foreign, cut or changed file gives a sentence saying what is
// wrong with it, never an exception or a crash.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace wh {

inline constexpr int kReplayFormatVersion = 1;
// Larger files are refused unread: an hour of play at a tap a second is well under a megabyte.
inline constexpr std::size_t kMaxReplayBytes = std::size_t{64} << 20;
// A run longer than this (a year at 60 frames a second) is no recording of ours.
inline constexpr std::int64_t kMaxReplayFrames = std::int64_t{1} << 31;

struct ReplaySavedValue {
  std::string key;
  std::variant<std::int32_t, float, std::string> value;
  friend bool operator==(const ReplaySavedValue&, const ReplaySavedValue&) = default;
};

// The ad network's behaviour that the run saw (the key and units themselves are never written:
// only whether they were there).
struct ReplayAds {
  bool on = false;
  float loadDelay = 2.0f;
  bool noFill = false;
  int rewardedOutcome = 0;
  std::string rewardLabel = "Pencils";
  int rewardAmount = 2;
  float interstitialCloseAfter = 3.0f;
  float rewardedLength = 5.0f;
  friend bool operator==(const ReplayAds&, const ReplayAds&) = default;
};

struct ReplayHeader {
  // Named hashes of what shapes play besides the inputs (level records, data files, the rules).
  std::map<std::string, std::string> content;
  std::uint64_t seed = 1;
  float dt = 1.0f / 60.0f;
  int width = 540, height = 960;  // the layout size taps are given in
  int scene = 0;
  std::vector<ReplaySavedValue> saved;  // the saved progress the run started from
  ReplayAds ads;
  friend bool operator==(const ReplayHeader&, const ReplayHeader&) = default;
};

struct ReplayEvent {
  enum class Kind { Pin, Move, Down, Up, Back, Focus, Pause, Size, Command };
  std::int64_t frame = 0;
  Kind kind = Kind::Move;
  float x = 0.0f, y = 0.0f;  // Move, Down, Up: window pixels; Size: width, height
  bool flag = false;         // Focus: focused; Pause: paused
  std::string text;          // Pin: the local time; Command: the automation request line
  friend bool operator==(const ReplayEvent&, const ReplayEvent&) = default;
};

struct ReplayFile {
  ReplayHeader header;
  std::vector<ReplayEvent> events;  // in the order they happened, frames never going back
  std::int64_t endFrame = 0;
  std::string finalHash;  // 16 lower-case hex digits
  friend bool operator==(const ReplayFile&, const ReplayFile&) = default;
};

std::string WriteReplay(const ReplayFile& file);
// The file, or why it cannot be played ("not a replay file", "recorded in replay format 2 ...",
// "damaged: ...").
std::variant<ReplayFile, std::string> ParseReplay(std::string_view bytes);

// 64-bit FNV-1a, as 16 lower-case hex digits where it is written.
std::uint64_t Fnv1a(std::string_view bytes, std::uint64_t seed = 14695981039346656037ull);
std::string Hex64(std::uint64_t value);

}  // namespace wh
