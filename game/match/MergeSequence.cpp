#include "game/match/MergeSequence.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/match/CopyRules.h"
#include "game/match/ItemId.h"

namespace {
// The burst rises a little above and in front of the merged copy.
constexpr glm::vec3 kBurstOffset{0.0f, 0.36f, -0.39f};

wh::TweenSystem& Tweens(wh::GameObject& o) {
  return *o.world().GetSystem<wh::TweenSystem>();
}
// The merged letter's flight to the word: it rises in an arc over the heap, leaves the bar at the
// bar's size and, once clear of it, grows to the word's size; in the last part of the same glide
// it swells past that and settles (the pop that says "placed").
constexpr float kArcHeight = 1.6f, kGrowFrom = 0.2f, kPopFrom = 0.7f, kPopSwell = 0.3f;

void ArcTo(wh::GameObject& o, const glm::vec3& to) {
  const glm::vec3 from = o.transform().position();
  const float start = o.transform().localScale(), size = MergeSequence::kWordLetterScale;
  wh::Ref<wh::GameObject> ref = o.ref();
  o.world().GetSystem<wh::TweenSystem>()->Value(&o, 0.0f, 1.0f, MergeSequence::kPlaceGlide, [=](float k) {
    wh::GameObject* g = ref.get();
    if (!g) return;
    g->transform().SetPosition(glm::mix(from, to, k) + glm::vec3(0.0f, kArcHeight * 4.0f * k * (1.0f - k), 0.0f));
    const float pop = k > kPopFrom && k < 1.0f ? std::sin(3.14159265f * (k - kPopFrom) / (1.0f - kPopFrom)) : 0.0f;
    const float grow = std::clamp((k - kGrowFrom) / (kPopFrom - kGrowFrom), 0.0f, 1.0f);
    const float grown = k >= 1.0f ? size : glm::mix(start, size, grow);
    g->transform().SetLocalScale(grown * (1.0f + kPopSwell * pop));
  });
}

void LeaveBar(wh::GameObject* copy) {
  if (copy)
    if (auto* id = copy->GetComponent<ItemId>()) id->isInTileBar = false;
}
}  // namespace

void MergeSequence::FlyTogether(const Entries& triple, int first) {
  wh::GameObject* a = triple[static_cast<size_t>(first)].get();
  wh::GameObject* mid = triple[static_cast<size_t>(first) + 1].get();
  wh::GameObject* b = triple[static_cast<size_t>(first) + 2].get();
  LeaveBar(a);
  LeaveBar(b);
  if (!mid) return;
  const glm::vec3 target = mid->transform().position();
  if (a) Tweens(*a).MoveTo(a, target, kFlight);
  if (b) Tweens(*b).MoveTo(b, target, kFlight);
}

void MergeSequence::Burst(wh::World& world, const wh::GameObject& burst, const glm::vec3& at) {
  world.Instantiate(&burst, at + kBurstOffset, glm::quat(1, 0, 0, 0));
}

wh::GameObject* MergeSequence::PlacedLetter(wh::World& world, const wh::GameObject& middle) {
  wh::GameObject* copy =
      world.Instantiate(&middle, middle.transform().position(), middle.transform().rotation());
  copy->transform().SetLocalScale(copyrules::kPlacedLetterScale);
  copy->SetActive(true);
  return copy;
}

void MergeSequence::ForgetMerged(Entries& inPlay, const Entries& merged) {
  for (const auto& g : merged) {
    if (!g) continue;
    auto it = std::find(inPlay.begin(), inPlay.end(), g);
    if (it != inPlay.end()) inPlay.erase(it);
  }
}

void MergeSequence::PlaceInWord(wh::GameObject& result, Entries& mapping,
                                const wh::Ref<wh::GameObject>& slots) {
  const std::int32_t k = KindOf(result.ref());
  for (size_t s = 0; s < mapping.size(); ++s) {
    if (!mapping[s] || KindOf(mapping[s]) != k) continue;
    if (slots && static_cast<int>(s) < slots->transform().childCount())
      ArcTo(result, slots->transform().GetChild(static_cast<int>(s))->position());
    mapping[s] = nullptr;
    return;
  }
}
