/*
 * Forwards to the live AdManager; does nothing while Instance is null.
 */
#include "game/ads/AdHooks.h"

#include "game/ads/AdManager.h"

void ShowInterstitialIfAny() {
  if (AdManager* ads = AdManager::Instance) ads->ShowInterstitial();
}
