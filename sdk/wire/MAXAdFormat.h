/*
 * Numbers ad formats separately from AdmobAdFormat: Banner is 1 here, 2 there.
 */
#pragma once

namespace jambry {

enum class MAXAdFormat { Banner = 1, Interstitial = 2, MREC = 3, Native = 4, Rewarded = 5, CollapsibleBanner = 6, AppOpen = 7 };

}  // namespace jambry
