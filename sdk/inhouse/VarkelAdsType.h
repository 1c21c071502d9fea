#pragma once
// The seven house-ad slots (the number travels on the wire as "type") and the ads service's
// choice of source.
#include <string>

namespace jambry {

enum class VarkelAdsType : int {
    Icon = 1,
    Banner = 2,
    Square = 3,
    AdFullPortrait = 4,
    AdFullLandscape = 5,
    VideoAdPortrait = 6,
    VideoAdLandscape = 7,
};

enum class AdSourceType : int { InHouse = 0, OutHouse = 1 };

// The enumerator's name, or the decimal number for one outside the enumeration.
std::string ToName(VarkelAdsType type);

}  // namespace jambry
