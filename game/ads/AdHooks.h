// What the match flow asks of the ad service: an interstitial when there is a service at all
// (there is none when a scene was built without one, as in some tests).
#pragma once

void ShowInterstitialIfAny();
