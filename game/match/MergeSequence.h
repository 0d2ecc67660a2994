// The pieces of a triple's merge that the match controller's three timed steps run: the outer
// copies fly onto the middle one, a burst goes off, and the merged result takes its place (a
// letter in the word, an item gone).
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/GameObject.h"

class MergeSequence {
 public:
  using Entries = std::vector<wh::Ref<wh::GameObject>>;

  // The waits of the three steps: before the outer copies fly, their flight, then the burst and
  // the placing of the result after it.
  static constexpr float kMergeWait = 0.3f, kFlight = 0.1f, kBurstWait = 0.1f, kPlaceWait = 0.1f;
  static constexpr float kPlaceGlide = 0.2f;
  // A placed letter grows on its way from the bar's size to fill its slot on the word board.
  static constexpr float kWordLetterScale = 0.4f;

  // The outer two copies of `triple` leave the bar and fly onto the middle one.
  static void FlyTogether(const Entries& triple, int first);
  // The burst template's copy, a little above and in front of `at`.
  static void Burst(wh::World& world, const wh::GameObject& burst, const glm::vec3& at);
  // A merged letter's copy, at the middle copy's place and sized for the word.
  static wh::GameObject* PlacedLetter(wh::World& world, const wh::GameObject& middle);
  // Takes the merged copies out of the play-area list (those the pencil moved are still in it);
  // other copies of their kind still lie in the tray and stay listed.
  static void ForgetMerged(Entries& inPlay, const Entries& merged);
  // Glides the merged result to the first word slot that waits for its kind and empties that
  // slot's mapping.
  static void PlaceInWord(wh::GameObject& result, Entries& mapping, const wh::Ref<wh::GameObject>& slots);
};
