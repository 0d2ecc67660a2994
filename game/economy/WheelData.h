// The prize wheel's pieces (data/wheel.json), loaded and checked once.
//
// File format:
//   {
//     "spinDuration": 4.5,          seconds the turn takes, above 0 and at most 60
//     "pictureSize": 768,           pixels of the painted wheel face, 1 to 2048
//     "pieces": [                   1 to 10 pieces, clockwise from the pointer
//       {"icon": "restore", "label": "x1", "amount": 1, "chance": 12}
//     ]
//   }
//   - "icon": hint, restore, timer or airblow (the picture; what a piece pays follows its place).
//   - "amount": a whole number, 0 or more. "chance": a finite weight, 0 or more.
//   - Fields whose name starts with "_" are notes and are ignored; any other unknown field is an
//     error. At most ten pieces, because the payout knows ten places.
// Problems are reported as "file:line:column: what is wrong", one per line.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

enum class WheelIcon { Hint, Restore, Timer, AirBlow };

struct WheelPieceDef {
  WheelIcon icon = WheelIcon::Hint;
  std::string label;
  int amount = 0;
  float chance = 0.0f;
};

struct WheelData {
  float spinDuration = 4.5f;
  int pictureSize = 768;
  std::vector<WheelPieceDef> pieces;
};

inline constexpr int kMaxWheelPieces = 10;
inline constexpr int kMaxWheelPicture = 2048;

struct WheelLoadResult {
  bool ok = false;
  WheelData wheel;
  std::string error;  // when not ok
};

WheelLoadResult LoadWheel(const std::filesystem::path& file);
// As LoadWheel, for text already in memory; `fileName` is used only in the messages.
WheelLoadResult LoadWheelFromText(std::string_view text, std::string_view fileName);

// data/wheel.json beside the level records.
std::filesystem::path DefaultWheelFile();
// The shipped wheel, loaded once; a file that does not load leaves a wheel with no pieces and a
// log line.
const WheelData& ShippedWheel();
