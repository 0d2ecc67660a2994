/*
 * Folds integers, texts, rounded reals and saved values into one running FNV-1a hash. Each step
 * continues from h_, so feeding order matters. Everything ends in the two Add overloads, which fix
 * the byte layout.
 */
#include "engine/replay/StateHash.h"

#include <cmath>
#include <variant>

#include "engine/core/World.h"
#include "engine/replay/ReplayFile.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"

namespace wh {

void StateHash::Add(std::int64_t value) {
  unsigned char bytes[8];
  // Shifting takes the lowest byte first, so the hash does not depend on the machine's byte order.
  for (int i = 0; i < 8; ++i)
    bytes[i] = static_cast<unsigned char>(static_cast<std::uint64_t>(value) >> (8 * i));
  h_ = Fnv1a(std::string_view(reinterpret_cast<const char*>(bytes), 8), h_);
}

void StateHash::Add(std::string_view text) {
  Add(static_cast<std::int64_t>(text.size()));  // so that "ab","c" and "a","bc" differ
  h_ = Fnv1a(text, h_);
}

void StateHash::AddRounded(double value, double grid) {
  if (std::isnan(value)) return Add(std::string_view("nan"));
  if (std::isinf(value)) return Add(std::string_view(value > 0 ? "+inf" : "-inf"));
  const double q = std::round(value / grid);
  // Staying below 2^63, about 9.22e18, keeps the integer cast at the end defined.
  if (std::fabs(q) > 9.0e18) {
    // Past what the grid can count in 64 bits: the binary exponent and 30 bits of the mantissa,
    // the same rounding made relative.
    int exponent = 0;
    const double mantissa = std::frexp(value, &exponent);
    Add(std::string_view("huge"));
    Add(exponent);
    Add(static_cast<std::int64_t>(std::round(mantissa * 1073741824.0)));
    return;
  }
  Add(static_cast<std::int64_t>(q));
}

void StateHash::AddSavedValues(const KeyValueStore& store) {
  // Entries() sorts by key, so the cache's own order cannot reach the hash.
  for (const auto& [key, value] : store.Entries()) {
    Add(key);
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
      // The type tag keeps int 1 apart from float 0.0001, which also rounds to 1.
      Add(std::string_view("i"));
      Add(*i);
    } else if (const auto* f = std::get_if<float>(&value)) {
      Add(std::string_view("f"));
      AddRounded(*f, 1e-4);
    } else {
      Add(std::string_view("s"));
      Add(std::get<std::string>(value));
    }
  }
}

void StateHash::AddEngineState(World& world) {
  Add(world.activeSceneIndex());
  Add(world.time.frameCount);
  // Without a StoreSystem only the scene and frame are added.
  if (auto* store = world.GetSystem<StoreSystem>()) AddSavedValues(store->store());
}

}  // namespace wh
