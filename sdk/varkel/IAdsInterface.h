#pragma once
// The SDK's full-screen ad source: rewarded videos and interstitials. This is what the SDK's ad
// manager looks for; the game's own ad interface of the same name (in the ad code) is another type.
#include "sdk/varkel/IInterstitialAd.h"
#include "sdk/varkel/IVideoRewardAd.h"

namespace jambry::varkel {

class IAdsInterface : public IVideoRewardAd, public IInterstitialAd {};

}  // namespace jambry::varkel
