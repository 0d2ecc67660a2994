/*
 * Decides whether an ad network exists: one constructor builds it only from valid keys, the other
 * takes the one it is given.
 */
#include "engine/ads/AdSystem.h"

#include "engine/ads/HouseAdNetwork.h"
#include "engine/core/Log.h"

namespace wh {

AdSystem::AdSystem(World& world, AdSettings settings) : settings_(std::move(settings)) {
  // Reads the member, because the parameter has already been moved from.
  if (const std::string line = settings_.ProblemLine(); !line.empty()) Log(line);
  if (settings_.keysValid) network_ = std::make_unique<HouseAdNetwork>(world, settings_);
}

AdSystem::AdSystem(std::unique_ptr<AdNetwork> network, AdSettings settings)
    : settings_(std::move(settings)), network_(std::move(network)) {}

}  // namespace wh
