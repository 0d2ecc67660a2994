// Every key of the saved progress, with its default. Keys are case-sensitive and are stored
// exactly as written here; changing one loses the players' saved values.
#pragma once
#include <cstdint>

namespace keys {
inline constexpr const char* kSavedLevel = "SavedLevel";          // int, 0
inline constexpr const char* kStars = "starvalue";                // int, 0
inline constexpr const char* kCoins = "coinspref";                // int, 0
inline constexpr const char* kHint = "hintpref";                  // int, 0 (pencil)
inline constexpr const char* kRestore = "restorepref";            // int, 0 (eraser)
inline constexpr const char* kTimer = "timerpref";                // int, 0 (clock)
inline constexpr const char* kBlow = "blowpref";                  // int, 0 (shuffle)
inline constexpr const char* kSpinIndex = "spinindexpref";        // int, 0
inline constexpr const char* kSpinReward = "spinRewardpref";      // int, 0
inline constexpr const char* kSound = "soundvalue";               // int, 1
inline constexpr const char* kMusic = "musicvalue";               // int, 1
inline constexpr const char* kVibration = "vibrationvalue";       // int, 1
inline constexpr const char* kUnlock = "unlock";                  // int, 1
inline constexpr const char* kFirstPlay = "FirstPlay";            // int, 0
inline constexpr const char* kSoundStatus = "SoundStatus";        // int, written only
inline constexpr const char* kMusicStatus = "MusicStatus";        // int, written only
inline constexpr const char* kTimeSetting = "TimeSetting";        // float, 300
inline constexpr const char* kLastReward = "LastReward";          // int, 0
inline constexpr const char* kLastRewardTime = "LastRewardTime";  // text, empty
inline constexpr const char* kDebugTime = "DebugTime";            // int, 0
inline constexpr const char* kMyReward = "MY_REWARD_KEY";         // int, 0

inline constexpr float kDefaultTimeSetting = 300.0f;
}  // namespace keys
