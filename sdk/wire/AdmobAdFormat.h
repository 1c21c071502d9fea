/*
 * Numbers the ad formats from 1, so zero matches no named format.
 */
#pragma once

namespace jambry {

enum class AdmobAdFormat {
    AppOpen = 1,
    Banner = 2,
    Interstitial = 3,
    NativeAd = 4,
    Rewarded = 5,
    RewardedIntersitial = 6,
    CollapsibleBanner = 7,
    Banner300x250 = 8,
};

}  // namespace jambry
