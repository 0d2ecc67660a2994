// What the match flow asks of the ad service. Until the ad service exists in a scene these do
// nothing, as the flow expects when there is no ad service.
#pragma once

void ShowInterstitialIfAny();
