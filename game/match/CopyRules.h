// How copies of letters and items are sized, tagged, counted and put into play. Every class
// that makes, moves or returns a copy reads these, so a letter and an item differ in one place.
#pragma once
#include <cstdint>

#include "engine/core/GameObject.h"

namespace copyrules {

inline constexpr const char* kLetterTag = "Letters";
inline constexpr const char* kItemTag = "Items";

// Letters take kinds 1..36 in template order; items start after them.
inline constexpr std::int32_t kFirstLetterKind = 1;
inline constexpr std::int32_t kFirstItemKind = 37;

// The tile bar's slots: a full bar with no triple loses the match.
inline constexpr int kBarSlots = 7;

// Scales of a copy in the tray, in the bar, and of a merged letter placed in the word.
inline constexpr float kLetterTrayScale = 0.5f;
inline constexpr float kItemTrayScale = 0.7f;
inline constexpr float kLetterBarScale = 0.2f;
inline constexpr float kItemBarScale = 0.4f;
inline constexpr float kPlacedLetterScale = 0.2f;
// A highlighted copy in the tray swells a little.
inline constexpr float kLetterHighlightScale = 0.55f;
inline constexpr float kItemHighlightScale = 0.75f;

// A new copy's collider wakes after this much real time, so a heap that is still falling
// cannot be tapped; a copy a continue returns wakes sooner.
inline constexpr float kSpawnColliderDelay = 0.5f;
inline constexpr float kReturnColliderDelay = 0.2f;

inline bool IsLetter(const wh::GameObject& copy) {
  return copy.CompareTag(kLetterTag);
}
inline float TrayScale(const wh::GameObject& copy) {
  return IsLetter(copy) ? kLetterTrayScale : kItemTrayScale;
}
inline float BarScale(const wh::GameObject& copy) {
  return IsLetter(copy) ? kLetterBarScale : kItemBarScale;
}
inline float HighlightScale(const wh::GameObject& copy) {
  return IsLetter(copy) ? kLetterHighlightScale : kItemHighlightScale;
}

// A new copy of `templ` dropped at a random place and turn above the tray, as the level's heap
// is spawned. Its collider stays off until the spawn delay has passed.
wh::GameObject* SpawnIntoTray(wh::World& world, const wh::GameObject& templ);
// A copy of a bar entry thrown back into the tray (a continue): live, at its tray size, moved
// by physics again. The caller wakes its collider after the return delay.
wh::GameObject* ScatterIntoTray(wh::World& world, const wh::GameObject& entry);

}  // namespace copyrules
