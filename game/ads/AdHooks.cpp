#include "game/ads/AdHooks.h"

void ShowInterstitialIfAny() {}
